// A block that never breaks and speeds up every ball that touches it.
#pragma once

#include "Block.h"

class AccBlock : public Block {
 public:
  explicit AccBlock(GameMap* map) : Block(map) {}
  GAME_MAP_OBJECT_KIND(AccBlock, Block)

  bool Think() override;
  void StartMirrorMove() override {}
  void OnBallContact(Ball* ball, int32_t px, int32_t py) override;
};
