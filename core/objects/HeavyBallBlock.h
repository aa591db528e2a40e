// A breakable block that turns the ball that breaks it into a heavy ball.
#pragma once

#include "Breakable.h"

class HeavyBallBlock : public Breakable {
 public:
  explicit HeavyBallBlock(GameMap* map) : Breakable(map) {}
  GAME_MAP_OBJECT_KIND(HeavyBallBlock, Breakable)

  void Break(Ball* ball) override;
};
