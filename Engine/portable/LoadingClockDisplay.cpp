// The loading clock's view of the game's display.
#include "LoadingClock.h"

// The display does not exist yet in this build: the clock draws nothing.
ClockDisplay* GameClockDisplay() { return nullptr; }
