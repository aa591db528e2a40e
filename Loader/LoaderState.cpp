// The loader's process-wide state.
#include "LoaderState.h"

// Start values of the shared state; isActive begins true, so Forward doesn't wait for an
// activation.
uint32_t gMainWindow = 0;
bool isInitialized = false;
bool isActive = true;
bool isCaptured = false;
bool isLButtonDown = false;
bool isRButtonDown = false;
bool isCursorShown = false;
uint16_t pendingKeyDown = 0;
int gExitCode = 0;
