// A block that makes a new, inactive ball now and then, while few enough balls wait for the ship.
#pragma once

#include "Block.h"

class BallGen : public Block {
 public:
  explicit BallGen(GameMap* map) : Block(map) {}
  GAME_MAP_OBJECT_KIND(BallGen, Block)

  bool Think() override;
  // Starts a release when fewer balls wait than there are generators and at most
  // five balls play.
  void ReleaseCheck();
  // A new inactive ball at the generator.
  void SpawnBall();

  static constexpr int32_t kMaxActiveBalls = 5;

  uint32_t releaseTicks = 0;
  bool releasing = false;
  // The ball of the release under way is still to come.
  bool ballDue = false;
};
