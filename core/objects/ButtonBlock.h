// A button on the field: hit by its picture's pixels, it keeps its first frame.
#pragma once

#include "Block.h"

class ButtonBlock : public Block {
 public:
  explicit ButtonBlock(GameMap* map) : Block(map) { pixelTest = true; }
  GAME_MAP_OBJECT_KIND(ButtonBlock, Block)

  bool Think() override;
};
