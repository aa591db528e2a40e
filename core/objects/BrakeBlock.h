// A block that never breaks and slows down every ball that touches it.
#pragma once

#include "Block.h"

class BrakeBlock : public Block {
 public:
  explicit BrakeBlock(GameMap* map) : Block(map) {}
  GAME_MAP_OBJECT_KIND(BrakeBlock, Block)

  bool Think() override;
  void StartMirrorMove() override {}
  void OnBallContact(Ball* ball, int32_t px, int32_t py) override;
};
