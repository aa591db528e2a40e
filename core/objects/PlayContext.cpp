// The play context in force, and the do-nothing one used while nobody installed theirs.
#include "PlayContext.h"

namespace {
PlayContext gDefaultContext;
PlayContext* gContext = nullptr;
}  // namespace

PlayContext& Play() { return gContext ? *gContext : gDefaultContext; }

PlayContext* InstallPlayContext(PlayContext* context) {
  PlayContext* previous = gContext;
  gContext = context;
  return previous;
}
