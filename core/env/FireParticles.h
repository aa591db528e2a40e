// Fire and dust: an emitter that sends its particles on its first think and fades them by its settings.
#pragma once

#include "ParticleSystem.h"

class FireParticles : public ParticleSystem {
 public:
  static constexpr const char* kDefaultFolder = "Data\\Images\\Particles\\Fire1\\";

  // Emits nothing yet: the creator may still set the layer (front) before the first think.
  explicit FireParticles(const EmitterSettings& settings);
  void Think() override;

  EmitterSettings settings;
};
