// A block that takes hits through its damage states and breaks, freeing the bonus it holds.
#pragma once

#include "Block.h"

class Breakable : public Block {
 public:
  explicit Breakable(GameMap* map);
  GAME_MAP_OBJECT_KIND(Breakable, Block)

  bool Think() override;
  void Save(EngineStream& stream) override;
  bool Load(EngineStream& stream) override;
  void DrawOnScreen() override;
  void LoadProperties(SettingsFile& file) override;
  void OnBallContact(Ball* ball, int32_t px, int32_t py) override;
  void OnBulletHit() override;
  // Breaks the block; BALL is the ball that broke it, or null (a shot, an explosion).
  virtual void Break(Ball* ball);

  int32_t hits = 0;
  std::string heldBonus;
  std::string parts;
  bool protectionRow = false;
  uint32_t shineTicks = 0;
  // The held bonus's picture for the spy view.
  std::string bonusImage;
  bool bonusImageKeyed = false;
  int32_t bonusImageWidth = 0;
  int32_t bonusImageHeight = 0;
  std::string breakSound;

 protected:
  // Runs "objcreate" for the held bonus at the block's position.
  void ReleaseHeldBonus(Ball* ball);
  // The score for breaking: the ball's count and the block score, or 50 without a ball.
  void ScoreBreak(Ball* ball);
  // The damage part shared by the kinds: one hit more, then the skin decides.
  void TakeHit(Ball* ball);

 private:
  void CacheBonusImage();
};

// Loads a skin at once with its frame images, for effects that need it ready.
void PreloadSkin(const std::string& path);
