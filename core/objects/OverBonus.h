// Ring, weight and bomb: things that fall, come to rest on blocks and vanish at the ship.
#pragma once

#include "Bonus.h"

class OverBonus : public Bonus {
 public:
  explicit OverBonus(GameMap* map) : Bonus(map) {}
  GAME_MAP_OBJECT_KIND(OverBonus, Bonus)

  bool Think() override;

  // The first ship or block of the map, in its order, under any contact point; null for none.
  GameMapObject* FindHit();
};
