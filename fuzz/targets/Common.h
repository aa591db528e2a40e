// What the targets share: running a loader with the engine's own failures allowed.
#pragma once

#include "EngineErrors.h"
#include "EngineException.h"

namespace fuzz {

// A loader may end the game on a damaged file (the designed fatal line): that is an
// answer, not a fault. Anything else escaping is.
template <typename F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const FatalExitSignal&) {
  } catch (const EngineException&) {
  }
}

}  // namespace fuzz
