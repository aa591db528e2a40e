// What the tools that run the game headless share: the headless backend and the loader's window.
#pragma once

#include <cstdint>

namespace toolgame {

// Puts the game's own code on the headless backend: no window on screen, no sound device.
void UseHeadlessBackend();

// A window of the loader's class and title, WIDTH x HEIGHT, for the module to start on;
// it answers every message with 0. 0 when none could be made.
uint32_t CreateLoaderWindow(int width, int height);

}  // namespace toolgame
