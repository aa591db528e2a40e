// The base of every block.
#include "Block.h"

#include <cstdlib>

#include "EngineRandom.h"
#include "PlayContext.h"
#include "PlayField.h"
#include "SettingsFile.h"

Block::Block(GameMap* owner) : GameMapObject(owner) {
  // Blocks are hit by their frame rectangle, and cover no cells of the path map.
  pixelTest = false;
  cellWidth = 0;
  cellHeight = 0;
}

bool Block::Think() {
  if (!visible) return false;
  if (mirrorMoving) MirrorStep();
  const bool advanced = anim->Advance();
  JiggleTick();
  Play().CountBlock(this);
  return advanced;
}

bool Block::Load(EngineStream& stream) {
  const bool ok = GameMapObject::Load(stream);
  // A block saved outside the field comes back on its nearest edge.
  if (x < gFieldMinX) x = gFieldMinX;
  if (x > gFieldMaxX) x = gFieldMaxX;
  if (y < gFieldMinY) y = gFieldMinY;
  if (y > gFieldMaxY) y = gFieldMaxY;
  return ok;
}

void Block::LoadProperties(SettingsFile& file) {
  contactSound = file.GetString("contact_snd", "");
  bulletSound = file.GetString("bullet_snd", "");
}

void Block::StartMirrorMove() {
  if (mirrorMoving) return;
  mirrorX = ((gFieldMaxX - gFieldMinX) / 2 + gFieldMinX) * 2 - x;
  mirrorY = y;
  mirrorMoving = true;
}

void Block::Jiggle() {
  if (jiggleIndex == -1) jiggleIndex = RandomBetween(0, 3);
  if (jiggleIndex < 0 || jiggleIndex > 3) jiggleIndex = 0;
  const Vector2D& offset = jiggleOffsets[static_cast<size_t>(jiggleIndex)];
  MoveBy(static_cast<int32_t>(offset.x), static_cast<int32_t>(offset.y));
  jiggleIndex = (jiggleIndex + 1) % 4;
}

void Block::OnBallContact(Ball*, int32_t, int32_t) { PlayObjectSound(contactSound); }

void Block::OnBulletHit() { PlayObjectSound(bulletSound); }

void Block::MirrorStep() {
  // The move is horizontal: a block that drifted off its row by a jiggle still
  // ends its move once it stands over the target.
  if (std::abs(x - mirrorX) > 1) {
    MoveBy(x < mirrorX ? 1 : -1, 0);
    return;
  }
  mirrorMoving = false;
}

void Block::JiggleTick() {
  if (jiggleTicks == 18) {
    jiggleTicks = 0;
    Jiggle();
  } else if (jiggleTicks < 18) {
    ++jiggleTicks;
  } else {
    jiggleTicks = 0;
  }
}

bool Block::FrameContains(int32_t px, int32_t py) const {
  const int32_t hw = anim->frameWidth / 2, hh = anim->frameHeight / 2;
  return px >= x - hw && px <= x + hw && py >= y - hh && py <= y + hh;
}

void Block::MoveBy(int32_t dx, int32_t dy) { PlaceInPlay(this, x + dx, y + dy); }
