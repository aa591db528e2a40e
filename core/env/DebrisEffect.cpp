// Debris: 2n pieces at equal angles for a skin of n frames, each at one of three speeds.
#include "DebrisEffect.h"

#include <cmath>

#include "EngineRandom.h"
#include "GameUiServices.h"

namespace {
// Throws a skin's frames outward in a ring and fades them until none is left. The constructor
// creates every piece, Think moves and ages them, and the particle base removes the dead ones.
ParticleSettings AsParticleSettings(const AnimSpawnInfo& info) {
  ParticleSettings s;
  s.x = info.x;
  s.y = info.y;
  s.argument = info.argument;
  s.count = info.count;
  return s;
}
}  // namespace

DebrisEffect::DebrisEffect(const AnimSpawnInfo& info) : ParticleSystem(AsParticleSettings(info), std::string()) {
  anim.Bind(info.name);
  front = UiServices().DisplayUsesD3D();
  const uint32_t n = anim.GetFrameCount();
  particles.reserve(2 * static_cast<size_t>(n));
  for (uint32_t i = 0; i < 2 * n; ++i) {
    Particle p = NewParticle();
    // With 4 frames, 8 pieces fly 45 degrees apart, and pieces i and i + 4 show the same frame in
    // opposite directions.
    const double a = i * 6.28318530718 / (2 * n);
    const double speed = 3.0 / RandomBetween(1, 3);
    p.vx = std::cos(a) * speed;
    p.vy = std::sin(a) * speed;
    p.image = anim.skin->frames[i % n];
    p.alpha = 255;
    p.life = 255.0;
    particles.push_back(std::move(p));
  }
}

void DebrisEffect::Think() {
  for (size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.x += p.vx;
    p.y += p.vy;
    p.life -= 10.0;
    // Life runs 255, 245 and so on to 5, then would be -5, which as a byte would flash up as alpha
    // 251.
    if (p.life < 0.0) p.life = 0.0;
    p.alpha = static_cast<uint8_t>(static_cast<int32_t>(p.life));
    // After a removal another piece may sit at i, so the index stays.
    if (!RemoveIfDead(i)) ++i;
  }
  FinishWhenEmpty();
}
