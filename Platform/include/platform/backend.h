// Which backend serves windows, display, input and sound: SDL2, or headless.
#pragma once

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

enum class Backend { Sdl, Headless };

// Chosen once, at the first call: the environment variable PLINKAR_BACKEND
// ("sdl" or "headless"), SDL otherwise. Tests may force it before first use.
Backend CurrentBackend();
void ForceBackend(Backend backend);
inline bool IsHeadless() { return CurrentBackend() == Backend::Headless; }

}  // namespace platform

#pragma GCC visibility pop
