// The headless presenter: keeps copies of the last frames shown, for tests and recorded runs.
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/backend.h"
#include "platform/display.h"

namespace platform {
namespace {

constexpr size_t kKeptFrames = 8;

class HeadlessPresenter : public Presenter {
 public:
  bool Present(uint32_t window, const FrameView& frame) override {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return false;
    int row = frame.width * BytesPerPixel(frame.format);
    if (frame.pitch < row) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // The oldest kept frame lends its memory to the newest: no allocation per frame.
    RecordedFrame f;
    if (frames_.size() >= kKeptFrames) {
      f = std::move(frames_.front());
      frames_.pop_front();
    }
    f.window = window;
    f.width = frame.width;
    f.height = frame.height;
    f.format = frame.format;
    f.pixels.resize(static_cast<size_t>(row) * frame.height);
    const uint8_t* src = static_cast<const uint8_t*>(frame.pixels);
    if (frame.pitch == row)
      std::memcpy(f.pixels.data(), src, f.pixels.size());
    else
      for (int y = 0; y < frame.height; ++y)
        std::memcpy(&f.pixels[static_cast<size_t>(y) * row], src + static_cast<size_t>(y) * frame.pitch, row);
    frames_.push_back(std::move(f));
    ++count_;
    ++shown_;
    return true;
  }

  uint64_t FramesShown() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
  }
  std::string Path() override { return "headless record"; }

  mutable std::mutex mutex_;
  std::deque<RecordedFrame> frames_;
  size_t count_ = 0;
  uint64_t shown_ = 0;  // every frame since the start; clearing the record keeps it
};

HeadlessPresenter& P() {
  static HeadlessPresenter* p = new HeadlessPresenter;
  return *p;
}

// Runs on the headless backend present frames here from the start.
const bool gInstalledAtLoad = [] {
  if (IsHeadless()) InstallPresenter(&P());
  return true;
}();

}  // namespace

void InstallHeadlessPresenter() { InstallPresenter(&P()); }

size_t HeadlessFrameCount() {
  std::lock_guard<std::mutex> lock(P().mutex_);
  return P().count_;
}

bool HeadlessFrame(size_t back, RecordedFrame* out) {
  std::lock_guard<std::mutex> lock(P().mutex_);
  if (back >= P().frames_.size()) return false;
  if (out) *out = P().frames_[P().frames_.size() - 1 - back];
  return true;
}

void ClearHeadlessFrames() {
  std::lock_guard<std::mutex> lock(P().mutex_);
  P().frames_.clear();
  P().count_ = 0;
}

}  // namespace platform
