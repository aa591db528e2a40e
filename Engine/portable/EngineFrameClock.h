// The frame clock: one millisecond time for everything that happens in one frame.
#pragma once

#include <cstdint>

extern uint32_t gFrameClock;  // 0 until first sampled

// Takes the platform's tick count into gFrameClock and returns it.
uint32_t SampleFrameClock();

// gFrameClock, sampled first when it is still 0.
uint32_t FrameClock();
