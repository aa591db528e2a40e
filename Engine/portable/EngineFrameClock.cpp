// The frame clock, on the platform's one clock.
#include "EngineFrameClock.h"

#include "platform/clock.h"

std::atomic<uint32_t> gFrameClock{0};

uint32_t SampleFrameClock() {
  const uint32_t now = platform::TickCount();
  gFrameClock.store(now);
  return now;
}

uint32_t FrameClock() {
  const uint32_t now = gFrameClock.load();
  return now == 0 ? SampleFrameClock() : now;
}
