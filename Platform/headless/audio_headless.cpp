// The clock-driven output: the mixer run on the program clock, with a capture of what it mixed.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

#include "common/mixer.h"
#include "platform/clock.h"
#include "platform/wav_pcm.h"

namespace platform {
namespace {

std::mutex& CaptureLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
bool gCapturing = false;
std::vector<int16_t> gCapture;

// The capture as a 16-bit stereo WAV file, for looking at a whole run afterwards.
void WriteCaptureFile(const char* path, const std::vector<int16_t>& samples) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return;
  const std::vector<uint8_t> bytes = PcmWavBytes(samples, 2, kMixRate);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

class ClockOutput : public detail::SoundOutput {
 public:
  explicit ClockOutput(bool headless) : headless_(headless), last_(TickCount()) {
    const char* file = headless ? std::getenv("PLINKAR_SOUND_CAPTURE") : nullptr;
    if (file && *file) {
      captureFile_ = file;
      // Not StartSoundCapture: the output is being made under the output lock.
      std::lock_guard<std::mutex> c(CaptureLock());
      gCapturing = true;
      gCapture.clear();
    }
  }

  ~ClockOutput() override {
    if (captureFile_.empty()) return;
    Sync();
    std::vector<int16_t> samples;
    {
      std::lock_guard<std::mutex> c(CaptureLock());
      samples.swap(gCapture);
      gCapturing = false;
    }
    WriteCaptureFile(captureFile_.c_str(), samples);
  }

  void Sync() override {
    std::lock_guard<std::mutex> lock(syncMutex_);
    uint32_t now = TickCount();
    uint32_t delta = now - last_;
    last_ = now;
    if (delta >= 0x80000000u) return;  // the clock was set back: nothing to mix
    uint64_t scaled = static_cast<uint64_t>(delta) * kMixRate + remainder_;
    uint64_t frames = scaled / 1000;
    remainder_ = scaled % 1000;
    bool capturing;
    {
      std::lock_guard<std::mutex> c(CaptureLock());
      capturing = headless_ && gCapturing;
    }
    // Past ten minutes at once nobody listens to the detail: move on without capturing.
    const uint64_t kMaxCaptured = static_cast<uint64_t>(kMixRate) * 600;
    if (capturing && frames > kMaxCaptured) {
      uint64_t skip = frames - kMaxCaptured;
      while (skip > 0) {
        uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(skip, 1u << 24));
        mixer.Advance(n);
        skip -= n;
      }
      frames = kMaxCaptured;
    }
    while (frames > 0) {
      uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(frames, 1u << 16));
      frames -= n;
      if (capturing) {
        chunk_.resize(static_cast<size_t>(n) * 2);
        mixer.Mix(chunk_.data(), n);
        std::lock_guard<std::mutex> c(CaptureLock());
        gCapture.insert(gCapture.end(), chunk_.begin(), chunk_.end());
      } else {
        mixer.Advance(n);
      }
    }
  }

 private:
  bool headless_;
  std::mutex syncMutex_;
  uint32_t last_;
  uint64_t remainder_ = 0;
  std::vector<int16_t> chunk_;
  std::string captureFile_;
};

}  // namespace

namespace detail {
SoundOutput* OpenClockOutput(bool headless) { return new ClockOutput(headless); }
}  // namespace detail

void StartSoundCapture() {
  SyncSound();  // what played before the start is not part of the capture
  std::lock_guard<std::mutex> c(CaptureLock());
  gCapturing = true;
  gCapture.clear();
}

void StopSoundCapture() {
  SyncSound();
  std::lock_guard<std::mutex> c(CaptureLock());
  gCapturing = false;
}

std::vector<int16_t> TakeSoundCapture() {
  SyncSound();
  std::lock_guard<std::mutex> c(CaptureLock());
  std::vector<int16_t> out;
  out.swap(gCapture);
  return out;
}

}  // namespace platform
