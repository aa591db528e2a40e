// Smoke and sparks: a puff that grows by further particles as it fades.
#pragma once

#include "ParticleSystem.h"

class SmokeParticles : public ParticleSystem {
 public:
  static constexpr const char* kDefaultFolder = "Data\\Images\\Particles\\Smoke1\\";

  // Emits COUNT particles at once; as they fade, COUNT (COUNT - 1) / 2 more follow.
  explicit SmokeParticles(const SmokeSettings& settings);
  void Think() override;

  SmokeSettings settings;

 private:
  void Emit();

  int32_t budget_;
  int32_t reserve_;
};
