// Start-up and shutdown of the module: every singleton, created and released in one fixed order.
#pragma once

#include <cstdint>

// The body of ModuleInit: builds the singletons, reads "game.cfg", asks the
// full-screen question on the first start, sets up the display and starts the game.
void ModuleStartUp(uint32_t window);

// The body of ModuleFree: writes the display mode back, ends the game and releases
// the singletons, the log last. A second call does nothing.
void ModuleShutDown();
