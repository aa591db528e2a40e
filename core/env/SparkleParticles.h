// Sparkles where a ball touches something: a quick spray that fades in 26 steps.
#pragma once

#include "ParticleSystem.h"

class SparkleParticles : public ParticleSystem {
 public:
  static constexpr const char* kDefaultFolder = "Data\\Images\\Particles\\Sparkle\\";

  // Emits every particle at once.
  explicit SparkleParticles(const ParticleSettings& settings);
  void Think() override;
};
