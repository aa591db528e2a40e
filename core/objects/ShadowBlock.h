// A block that holds the ball back until a key reveals it; then it fades out and is gone.
#pragma once

#include "Block.h"

class ShadowBlock : public Block {
 public:
  explicit ShadowBlock(GameMap* map) : Block(map) {}
  GAME_MAP_OBJECT_KIND(ShadowBlock, Block)

  bool Think() override;
  void OnBallContact(Ball* ball, int32_t px, int32_t py) override;

  // Alpha lost per step while it fades.
  static constexpr int32_t kFadeStep = 25;

  bool revealed = false;
  int32_t alpha = 255;

 protected:
  // The caption a touching ball shows.
  virtual int32_t ContactMessage() const { return 1; }
};
