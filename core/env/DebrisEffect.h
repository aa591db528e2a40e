// Debris of a broken block or rocket: every frame of a skin flies off twice, in a ring.
#pragma once

#include "GameSkin.h"
#include "ParticleSystem.h"

class DebrisEffect : public ParticleSystem {
 public:
  // Emits all its pieces at once; drawn with alpha only on the Direct3D path.
  explicit DebrisEffect(const AnimSpawnInfo& info);
  void Think() override;

  GameAnim anim;
};
