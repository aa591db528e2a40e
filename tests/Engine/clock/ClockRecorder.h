// A display for the loading clock that records what the clock asks of it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "LoadingClock.h"

// Stands in for the display and turns each drawing request into a line of text, in order, so a
// test can compare whole sequences. The clock's thread writes while the test's thread reads, so
// one mutex guards both lists and the paint flag.
class ClockRecorder : public ClockDisplay {
 public:
  void EraseLocked(bool erase) override { Add("erase " + std::to_string(erase)); }
  void DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                  int32_t) override {
    // Both lists grow under one lock. Add would take the same mutex again, which a std::mutex does
    // not allow.
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back("sprite " + std::to_string(x) + "," + std::to_string(y) + " " + file + " key " +
                     std::to_string(useKey) + " alpha " + std::to_string(useAlpha));
    frames_.push_back(file);
  }
  void FlipLocked() override { Add("flip"); }
  void SetPaintEnabled(bool enabled) override {
    std::lock_guard<std::mutex> lock(mutex_);
    paintEnabled_ = enabled;
    calls_.push_back(std::string("paint ") + (enabled ? "on" : "off"));
  }
  // A 30-pixel frame centred on 800 x 600 lands at 385,285.
  int32_t ScreenWidth() const override { return 800; }
  int32_t ScreenHeight() const override { return 600; }

  // The copy is made under the lock, so the caller can examine it while the clock goes on drawing.
  std::vector<std::string> Calls() const { std::lock_guard<std::mutex> l(mutex_); return calls_; }
  std::vector<std::string> Frames() const { std::lock_guard<std::mutex> l(mutex_); return frames_; }
  size_t FrameCount() const { std::lock_guard<std::mutex> l(mutex_); return frames_.size(); }
  bool PaintEnabled() const { std::lock_guard<std::mutex> l(mutex_); return paintEnabled_; }
  // The paint flag keeps its value.
  void Clear() { std::lock_guard<std::mutex> l(mutex_); calls_.clear(); frames_.clear(); }

 private:
  void Add(const std::string& s) { std::lock_guard<std::mutex> l(mutex_); calls_.push_back(s); }
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<std::string> frames_;
  bool paintEnabled_ = true;
};
