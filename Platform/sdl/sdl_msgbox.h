// The message box the SDL backend draws itself.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace platform::sdl {

// Shows TEXT under CAPTION with the buttons of FLAGS (mb::) in a window of its own in the middle
// of OWNER's screen (the first screen without one), and waits for the answer: Enter or Space
// the focused button (the first, at the start), Esc or closing the window the Escape button,
// or a click. -1 when no box can be shown here (no display, or not the video thread).
int ShowDrawnMessageBox(SDL_Window* owner, const std::string& text, const std::string& caption, uint32_t flags);

}  // namespace platform::sdl
