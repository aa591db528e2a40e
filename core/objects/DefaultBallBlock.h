// A breakable block that gives the ball that breaks it back its plain kind and speed.
#pragma once

#include "Breakable.h"

class DefaultBallBlock : public Breakable {
 public:
  explicit DefaultBallBlock(GameMap* map) : Breakable(map) {}
  GAME_MAP_OBJECT_KIND(DefaultBallBlock, Breakable)

  void Break(Ball* ball) override;
};
