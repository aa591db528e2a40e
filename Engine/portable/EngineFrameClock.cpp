// The frame clock, on the platform's one clock.
#include "EngineFrameClock.h"

#include "platform/clock.h"

uint32_t gFrameClock = 0;

uint32_t SampleFrameClock() {
  gFrameClock = platform::TickCount();
  return gFrameClock;
}

uint32_t FrameClock() {
  if (gFrameClock == 0) return SampleFrameClock();
  return gFrameClock;
}
