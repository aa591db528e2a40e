// A blast of the ship's blaster: rises steadily and takes up to three hits before it is spent.
#pragma once

#include "Bullet.h"

class Blast : public Bullet {
 public:
  explicit Blast(GameMap* map) : Bullet(map) {}
  GAME_MAP_OBJECT_KIND(Blast, Bullet)

  bool Think() override;

  static constexpr double kSpeed = 6.0;

  uint32_t maxHits = 3;
  uint32_t blastHits = 0;
};
