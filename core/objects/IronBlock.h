// A block no ball and no shot can break; even fire balls rebound from it.
#pragma once

#include "Block.h"

class IronBlock : public Block {
 public:
  explicit IronBlock(GameMap* map) : Block(map) {}
  GAME_MAP_OBJECT_KIND(IronBlock, Block)

  bool Think() override;
  void StartMirrorMove() override {}
};
