// A block that holds the ball back until a key reveals it.
#include "ShadowBlock.h"

#include "GameMap.h"
#include "GameSkin.h"
#include "PlayContext.h"
#include "PlayField.h"

// Runs the block's step and its answer to a touching ball; picture and jiggle need a visible
// block, the fade just the revealed flag.
bool ShadowBlock::Think() {
  bool advanced = false;
  if (visible) {
    advanced = anim->Advance();
    if (mirrorMoving) MirrorStep();
    JiggleTick();
  }
  if (revealed) {
    alpha -= kFadeStep;
    // From 255, the tenth step leaves 5 and the eleventh removes the block.
    if (alpha > 0) {
      anim->useAlpha = true;
      anim->alpha = static_cast<uint8_t>(alpha);
    } else if (map) {
      map->RecycleObject(this);
    }
  }
  return advanced;
}

void ShadowBlock::OnBallContact(Ball*, int32_t, int32_t) {
  PlayObjectSound(contactSound);
  Play().ShowCaption(MessageText(ContactMessage()));
}
