// The mixer inside the sound layer: voices, their mixing, and the one output they go to.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/sound.h"

namespace platform::detail {

// Feeds a streaming voice: writes up to FRAMES frames in the voice's format and
// returns how many it wrote; 0 means the stream has ended.
class VoiceSource {
 public:
  virtual ~VoiceSource() = default;
  virtual size_t Pull(uint8_t* dst, size_t frames) = 0;
};

struct Voice {
  WaveFormat format;
  uint32_t caps = 0;
  std::vector<uint8_t> data;  // buffer voices: the samples; stream voices: a window of them
  uint32_t frames = 0;        // buffer voices: frames in data
  bool playing = false;
  bool looping = false;
  bool lost = false;
  uint64_t pos = 0;  // 32.32 fixed-point frame position
  int32_t volume = 0;
  int32_t pan = 0;
  uint32_t frequency = 0;  // 0 = the format's own rate
  int32_t gainLeft = 65536;  // Q16, from volume and pan
  int32_t gainRight = 65536;

  // Streaming voices only.
  VoiceSource* source = nullptr;
  uint64_t windowStart = 0;  // frame number of data[0]
  uint64_t framesPlayed = 0;
  bool ended = false;  // the source has no more frames and all were played
  bool sourceDry = false;

  uint32_t Rate() const { return frequency ? frequency : format.samplesPerSec; }
  uint64_t Step() const { return (static_cast<uint64_t>(Rate()) << 32) / kMixRate; }
};

void UpdateGains(Voice& v);

class Mixer {
 public:
  std::mutex& Lock() { return mutex_; }
  // Both take the lock.
  void Mix(int16_t* out, uint32_t frames);
  void Advance(uint32_t frames);
  // Under the lock.
  void Add(Voice* v) { voices_.push_back(v); }
  void Remove(Voice* v);
  int Playing() const;
  bool AnyPlaying() const { return Playing() > 0; }
  int32_t masterVolume = 0;

 private:
  void MixVoice(Voice& v, int32_t* acc, uint32_t frames);
  void MixStream(Voice& v, int32_t* acc, uint32_t frames);
  std::mutex mutex_;
  std::vector<Voice*> voices_;
  std::vector<int32_t> acc_;
};

// Where the mix goes: a device that pulls it, or a clock that pushes it (headless,
// and the silent stand-in for a machine without an audio device).
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Brings the mix up to now. Devices that pull need nothing.
  virtual void Sync() {}
  Mixer mixer;
};

// The process's one output, shared by every device and media graph; made at the
// first acquire and closed at the last release.
SoundOutput* AcquireOutput();
void ReleaseOutput();
SoundOutput* CurrentOutput();  // null when none is open

// Backends.
SoundOutput* OpenSdlOutput();             // null when SDL has no audio device
SoundOutput* OpenClockOutput(bool capture);  // mixes on the program clock

// Bytes and frames of a voice in its own format.
inline uint32_t FramesToBytes(const Voice& v, uint64_t frames) {
  return static_cast<uint32_t>(frames * v.format.blockAlign);
}

}  // namespace platform::detail
