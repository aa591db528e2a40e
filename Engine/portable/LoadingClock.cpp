// The loading clock: nesting, its worker thread, and one clock frame per tick once the load has lasted.
#include "LoadingClock.h"

#include "platform/clock.h"

int32_t gClockNesting = 0;

namespace {

ClockDisplay* gClockDisplay = nullptr;

}  // namespace

// The game's display, when it exists (defined beside the display's adapter).
ClockDisplay* GameClockDisplay();

void SetClockDisplay(ClockDisplay* display) { gClockDisplay = display; }

ClockDisplay* CurrentClockDisplay() { return gClockDisplay ? gClockDisplay : GameClockDisplay(); }

std::string LoadingClock::FrameName(const std::string& folder, int32_t index) {
  return folder + (index < 10 ? "0000" : "000") + std::to_string(index) + ".rgb";
}

LoadingClock::LoadingClock(int32_t frameCount, uint32_t delay) : frameCount_(frameCount), delay_(delay) {
  for (int32_t i = 0; i < frameCount_; ++i) frames_.push_back(FrameName(folder_, i));
}

LoadingClock::~LoadingClock() {
  thread_.reset();  // stops and joins before the names go
}

void LoadingClock::Start(LoadingClock*& handle, uint32_t period, uint32_t delay) {
  handle = nullptr;
  ++gClockNesting;
  if (gClockNesting > 1) return;
  LoadingClock* clock = new LoadingClock(kFrameCount, delay);
  clock->thread_ = std::make_unique<WorkerThread>(&LoadingClock::Tick, clock, true, period);
  handle = clock;
  clock->thread_->Start();
}

void LoadingClock::Stop(LoadingClock*& handle) {
  if (handle) {
    // Stop and join first: a first drawing that falls between a test of the flag
    // and the join would otherwise leave painting off for good.
    handle->thread_.reset();
    if (handle->HasDrawn()) {
      if (ClockDisplay* display = CurrentClockDisplay()) display->SetPaintEnabled(true);
    }
    delete handle;
    handle = nullptr;
  }
  --gClockNesting;
}

void LoadingClock::Tick(void* clock) { static_cast<LoadingClock*>(clock)->DoTick(); }

void LoadingClock::DoTick() {
  const uint32_t now = platform::TickCount();
  if (!started_) {
    started_ = true;
    startTime_ = now;
    return;
  }
  if (now - startTime_ < delay_) return;  // wrap-safe: the tick count wraps after 49 days
  ClockDisplay* display = CurrentClockDisplay();
  if (!display) return;
  if (firstDrawPending_.load()) {
    firstDrawPending_.store(false);
    display->SetPaintEnabled(false);
  }
  ++currentFrame_;
  if (currentFrame_ >= frameCount_) currentFrame_ = 0;
  display->EraseLocked(false);
  display->DrawSprite(display->ScreenWidth() / 2 - 15, display->ScreenHeight() / 2 - 15,
                      frames_[currentFrame_], true, false, 0);
  display->FlipLocked();
}
