// The animated clock that a second thread draws while the main thread is busy with a long load.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WorkerThread.h"

// What the clock needs of the display: the locked frame operations, the sprite, the
// paint-enable flag and the screen size. The game's display stands behind the default
// one; tests put a recorder in its place.
class ClockDisplay {
 public:
  virtual ~ClockDisplay() = default;
  virtual void EraseLocked(bool erase) = 0;
  virtual void DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                          int32_t alpha) = 0;
  virtual void FlipLocked() = 0;
  virtual void SetPaintEnabled(bool enabled) = 0;
  virtual int32_t ScreenWidth() const = 0;
  virtual int32_t ScreenHeight() const = 0;
};

// The display the clock draws on: the one set here, or the game's display (nothing while
// there is none). Set it only while no clock runs.
void SetClockDisplay(ClockDisplay* display);
ClockDisplay* CurrentClockDisplay();

// Loads under way that asked for the clock (main thread only).
extern int32_t gClockNesting;

class LoadingClock {
 public:
  static constexpr uint32_t kPeriod = 300;
  static constexpr uint32_t kDelay = 1000;
  static constexpr int32_t kFrameCount = 13;

  // Counts the load; only the outermost one makes a clock (into HANDLE, which owns it
  // until Stop) and starts its thread. Loads use LoadingClockHandle, which pairs the two.
  static void Start(LoadingClock*& handle, uint32_t period, uint32_t delay);
  // Ends the load: stops and joins the clock's thread, then lets the game paint again
  // and deletes the clock.
  static void Stop(LoadingClock*& handle);
  // The thread's callback; one call per period.
  static void Tick(void* clock);

  LoadingClock(int32_t frameCount, uint32_t delay);
  virtual ~LoadingClock();
  LoadingClock(const LoadingClock&) = delete;
  LoadingClock& operator=(const LoadingClock&) = delete;

  // The frame file of INDEX: the folder, then 00000.rgb to 00012.rgb.
  static std::string FrameName(const std::string& folder, int32_t index);

  const std::vector<std::string>& Frames() const { return frames_; }
  int32_t CurrentFrame() const { return currentFrame_; }
  bool HasDrawn() const { return !firstDrawPending_.load(); }
  WorkerThread* Thread() const { return thread_.get(); }

 private:
  void DoTick();

  std::string folder_ = "Data\\Images\\Anim\\Clock\\";
  std::vector<std::string> frames_;
  int32_t frameCount_;
  int32_t currentFrame_ = 0;
  std::unique_ptr<WorkerThread> thread_;  // the clock's own thread: ticks DoTick, joined before the clock goes
  std::atomic<bool> firstDrawPending_{true};
  uint32_t delay_;
  uint32_t startTime_ = 0;
  bool started_ = false;  // startTime_ holds the first tick (0 is a valid tick count too)
};

// The scope of a long load: keep one on the stack for the whole load, so the clock
// stops and painting comes back however the load ends (a return, an exception).
class LoadingClockHandle {
 public:
  LoadingClockHandle() { LoadingClock::Start(clock_, LoadingClock::kPeriod, LoadingClock::kDelay); }
  ~LoadingClockHandle() { LoadingClock::Stop(clock_); }
  LoadingClockHandle(const LoadingClockHandle&) = delete;
  LoadingClockHandle& operator=(const LoadingClockHandle&) = delete;
  LoadingClock* Clock() const { return clock_; }

 private:
  LoadingClock* clock_ = nullptr;
};
