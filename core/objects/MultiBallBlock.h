// A breakable block that turns the ball that breaks it into a multi ball.
#pragma once

#include "Breakable.h"

class MultiBallBlock : public Breakable {
 public:
  explicit MultiBallBlock(GameMap* map) : Breakable(map) {}
  GAME_MAP_OBJECT_KIND(MultiBallBlock, Breakable)

  void Break(Ball* ball) override;
};
