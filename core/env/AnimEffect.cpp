// A one-shot animation: its fade per frame, and its end when the sequence comes round again.
#include "AnimEffect.h"

#include "GameMap.h"

AnimEffect::AnimEffect(const AnimSpawnInfo& info) : GameMapEffect(info.argument), x(info.x), y(info.y) {
  anim.Bind(info.name);
  // A missing skin, a single frame, or a sequence that holds one frame would never
  // wrap: such an effect ends at its first think instead of piling up for the level.
  if (!CanPlayThrough(anim)) finished = true;
}

bool AnimEffect::CanPlayThrough(const GameAnim& anim) {
  return anim.skin != nullptr && anim.firstFrame < anim.skin->FrameCount() && anim.lastFrame > anim.firstFrame;
}

void AnimEffect::Think() {
  if (finished) return;
  if (!anim.Advance()) return;
  if (anim.alpha >= fadeStep) anim.alpha = static_cast<uint8_t>(anim.alpha - fadeStep);
  // Back at the sequence's first frame: it has run through once. (The first frame,
  // not frame 0, so a sequence that starts later ends too.)
  if (anim.frame == anim.firstFrame) finished = true;
}

void AnimEffect::Draw(GameMap* map) {
  if (!map) return;
  anim.Draw(map->MapToScreenX(x), map->MapToScreenY(y));
}
