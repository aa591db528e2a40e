// A button on the field.
#include "ButtonBlock.h"

// The animation is never advanced: the button shows the first frame of sequence 0.
bool ButtonBlock::Think() {
  if (!visible) return false;
  if (mirrorMoving) MirrorStep();
  JiggleTick();
  return false;
}
