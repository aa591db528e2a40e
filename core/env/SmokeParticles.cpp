// Smoke: each particle scaled first, then turned up to 10 degrees; more follow while a spawn budget lasts.
#include "SmokeParticles.h"

#include "EngineRandom.h"

SmokeParticles::SmokeParticles(const SmokeSettings& s)
    : ParticleSystem(s, kDefaultFolder), settings(s), budget_(s.count - 1), reserve_(s.count - 1) {
  for (int32_t i = 0; i < s.count; ++i) Emit();
}

void SmokeParticles::Emit() {
  Particle p = NewParticle();
  p.alpha = 255;
  p.vx = settings.directionX;
  p.vy = settings.directionY;
  Scale(p.vx, p.vy, 2.0 / RandomBetween(2, 5));
  Turn(p.vx, p.vy, RandomBetween(-10, 10));
  p.life = 255.0;
  particles.push_back(std::move(p));
}

void SmokeParticles::Think() {
  // By index, re-reading the size: a particle emitted here thinks in this pass too,
  // and the list may grow under the loop.
  for (size_t i = 0; i < particles.size();) {
    particles[i].x += particles[i].vx;
    particles[i].y += particles[i].vy;
    const uint8_t alpha = static_cast<uint8_t>(static_cast<int32_t>(particles[i].life));
    particles[i].alpha = alpha;
    if (alpha < 180) particles[i].image = Stage(1);
    if (alpha < 130) {
      particles[i].image = Stage(2);
      if (budget_ > 0) {
        Emit();
        if (--budget_ == 0 && reserve_ > 0) budget_ = --reserve_;
      }
    }
    if (alpha < 80) particles[i].image = Stage(3);
    particles[i].life -= settings.decay;
    if (!RemoveIfDead(i)) ++i;
  }
  FinishWhenEmpty();
}
