// A block that never breaks and slows down every ball that touches it.
#include "BrakeBlock.h"

#include "Ball.h"
#include "PlayContext.h"
#include "PlayField.h"

bool BrakeBlock::Think() {
  if (!visible) return false;
  const bool advanced = anim->Advance();
  if (mirrorMoving) MirrorStep();
  JiggleTick();
  return advanced;
}

void BrakeBlock::OnBallContact(Ball* ball, int32_t, int32_t) {
  if (ball) ball->SetSpeed(Play().DefaultBallSpeed() + (-1.0));
  PlayObjectSound(contactSound);
}
