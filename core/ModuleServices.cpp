// The engine as the entry points see it; each call is quiet while its singleton is absent.
#include "ModuleServices.h"

#include "platform/clock.h"

namespace {
uint32_t gLatchedClock = 0;  // 0 until first sampled
}  // namespace

void UpdateSoundAndMusic() {}
void MuteSoundAndMusic() {}
void UnmuteSoundAndMusic() {}

uint32_t CurrentFrameClock() {
  if (gLatchedClock == 0) gLatchedClock = platform::TickCount();
  return gLatchedClock;
}

void LatchFrameClock() { gLatchedClock = platform::TickCount(); }

bool DisplayMayPaint() { return false; }
void EraseFrame() {}
void FlipFrame() {}
void DrawFrameText(int, int, int, const std::string&) {}
int DisplayFrameRate() { return 0; }
void HideDrawnCursor() {}

std::string MessageText(int) { return std::string(); }

bool AskYesNo(uint32_t, const std::string&, const std::string&) { return false; }
