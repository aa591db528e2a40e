// Fire and dust: emitted on the first think, each particle turned within the spread.
#include "FireParticles.h"

#include "EngineRandom.h"

// The first think emits the particles and already moves and fades them; later thinks only age the
// list. The effect finishes in the think that empties it, at once for a count of 0.
FireParticles::FireParticles(const EmitterSettings& s) : ParticleSystem(s, kDefaultFolder), settings(s) {}

void FireParticles::Think() {
  if (!settings.emitted) {
    for (int32_t i = 0; i < settings.count; ++i) {
      Particle p = NewParticle();
      p.alpha = static_cast<uint8_t>(settings.startLife & 0xFF);
      p.vx = settings.directionX;
      p.vy = settings.directionY;
      Turn(p.vx, p.vy, RandomBetween(-settings.spread, settings.spread));
      Scale(p.vx, p.vy, 2.0 / RandomBetween(2, 5));
      p.life = settings.startLife;
      particles.push_back(std::move(p));
    }
    settings.emitted = 1;
  }
  for (size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.x += p.vx;
    p.y += p.vy;
    // Alpha shows the life before this step's decay: from 255 with decay 15, the first think shows
    // 255 and the seventeenth removes the particle.
    p.alpha = static_cast<uint8_t>(static_cast<int32_t>(p.life));
    p.life -= settings.decay;
    if (p.alpha < settings.threshold1) p.image = Stage(1);
    if (p.alpha < settings.threshold2) p.image = Stage(2);
    if (p.alpha < settings.threshold3) p.image = Stage(3);
    if (!RemoveIfDead(i)) ++i;
  }
  FinishWhenEmpty();
}
