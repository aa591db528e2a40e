// A shadow block that stands for a lock: touching it tells the player a button opens it.
#pragma once

#include "ShadowBlock.h"

class ButtonLockBlock : public ShadowBlock {
 public:
  explicit ButtonLockBlock(GameMap* map) : ShadowBlock(map) {}
  GAME_MAP_OBJECT_KIND(ButtonLockBlock, ShadowBlock)

 protected:
  int32_t ContactMessage() const override { return 87; }
};
