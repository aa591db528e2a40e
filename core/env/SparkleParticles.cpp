// Sparkles: each turned up to 45 degrees off the direction, at one of four speeds.
#include "SparkleParticles.h"

#include "EngineRandom.h"

SparkleParticles::SparkleParticles(const ParticleSettings& settings) : ParticleSystem(settings, kDefaultFolder) {
  for (int32_t i = 0; i < settings.count; ++i) {
    Particle p = NewParticle();
    p.alpha = 255;
    p.vx = settings.directionX;
    p.vy = settings.directionY;
    // The order of the two draws is part of every demo.
    Turn(p.vx, p.vy, RandomBetween(-45, 45));
    Scale(p.vx, p.vy, 2.0 / RandomBetween(2, 5));
    p.life = 255.0;
    particles.push_back(std::move(p));
  }
}

void SparkleParticles::Think() {
  for (size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.x += p.vx;
    p.y += p.vy;
    p.alpha = static_cast<uint8_t>(static_cast<int32_t>(p.life));
    if (p.alpha < 220) p.image = Stage(1);
    if (p.alpha < 150) p.image = Stage(2);
    if (p.alpha < 100) p.image = Stage(3);
    p.life -= 10.0;
    if (!RemoveIfDead(i)) ++i;
  }
  FinishWhenEmpty();
}
