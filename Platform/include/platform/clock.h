// The one clock of the program: real milliseconds, or a virtual clock for tests.
#pragma once

#include <cstdint>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// Milliseconds since an arbitrary start; wraps after 2^32 like the system tick count.
uint32_t TickCount();

// Real sleep, or on the virtual clock an advance of the clock by MS.
void SleepMs(uint32_t ms);

// The virtual clock is on by default on the headless backend. It moves only when
// somebody sleeps or advances it, so tests control time exactly.
bool IsVirtualClock();
void UseVirtualClock(bool on);
void AdvanceVirtualClock(uint32_t ms);
void SetVirtualClock(uint32_t now);

}  // namespace platform

#pragma GCC visibility pop
