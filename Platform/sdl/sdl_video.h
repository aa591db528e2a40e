// SDL's video side: started once on the main thread, and the lock that keeps
// the render thread and the main thread out of each other's way.
#pragma once

#include <SDL.h>

#include <mutex>

namespace platform::sdl {

// Every SDL video call (events, window changes, rendering) is made holding this.
std::recursive_mutex& VideoLock();

// Starts SDL's video on first use; false when there is no display.
bool EnsureVideo();
// True on the thread that started SDL's video (the main thread).
bool IsVideoThread();

// The virtual-key code for an SDL key (0 when the game has no code for it).
int VirtualKeyFor(const SDL_Keysym& sym);

// The character a key-down makes by itself, for the keys SDL reports no text for
// (Enter, Esc, Backspace, Tab, Ctrl with a letter); 0 otherwise.
int ControlCharFor(const SDL_Keysym& sym, int vk);

}  // namespace platform::sdl
