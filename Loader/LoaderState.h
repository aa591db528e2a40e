// The loader's process-wide state, shared by start-up, the window procedure and the loop.
#pragma once

#include <cstdint>

extern uint32_t gMainWindow;
extern bool isInitialized;  // ModuleInit has returned: the plate is no longer painted
extern bool isActive;       // follows activation
extern bool isCaptured;     // the loader holds the mouse capture
extern bool isLButtonDown;
extern bool isRButtonDown;
extern bool isCursorShown;  // shown over the frame, still to be hidden
extern uint16_t pendingKeyDown;

// The process's exit code, for the failures that end it without a module.
extern int gExitCode;
