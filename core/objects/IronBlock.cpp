// A block no ball and no shot can break.
#include "IronBlock.h"

bool IronBlock::Think() {
  if (!visible) return false;
  const bool advanced = anim->Advance();
  JiggleTick();
  return advanced;
}
