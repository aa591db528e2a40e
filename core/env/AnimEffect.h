// A one-shot animation on the field (contact flash, shine, explosions): plays once, fading, then ends.
#pragma once

#include <cstdint>

#include "GameMapEffect.h"
#include "GameSkin.h"
#include "ParticleSettings.h"

class AnimEffect : public GameMapEffect {
 public:
  explicit AnimEffect(const AnimSpawnInfo& info);

  void Think() override;
  void Draw(GameMap* map) override;

  // True when ANIM's first sequence has at least two frames, so that it can run
  // through and come back to its start. Anything else would never end.
  static bool CanPlayThrough(const GameAnim& anim);

  GameAnim anim;
  int32_t x, y;
  uint8_t fadeStep = 0;  // alpha lost at each new frame
};
