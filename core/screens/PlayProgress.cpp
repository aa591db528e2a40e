// The progress seam in force, and the do-nothing one used while nobody installed theirs.
#include "PlayProgress.h"

namespace {
PlayProgress gDefaultProgress;
PlayProgress* gProgress = nullptr;
}  // namespace

PlayProgress& Progress() { return gProgress ? *gProgress : gDefaultProgress; }

PlayProgress* InstallPlayProgress(PlayProgress* progress) {
  PlayProgress* previous = gProgress;
  gProgress = progress;
  return previous;
}
