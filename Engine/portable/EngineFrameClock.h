// The frame clock: one millisecond time for everything that happens in one frame.
#pragma once

#include <atomic>
#include <cstdint>

// 0 until first sampled. Atomic: the loading clock's thread flips frames (and samples it
// when still 0) while the main thread loads and reads it.
extern std::atomic<uint32_t> gFrameClock;

// Takes the platform's tick count into gFrameClock and returns it.
uint32_t SampleFrameClock();

// gFrameClock, sampled first when it is still 0.
uint32_t FrameClock();
