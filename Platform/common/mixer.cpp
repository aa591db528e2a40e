// The mixer: every playing voice, converted, resampled and weighted, summed into 16-bit stereo.
#include "common/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// Hundredths of a decibel to a linear factor that never exceeds 1: -600 gives 10^(-0.3), about
// 0.501. The floor is cut to exact silence, which the power alone would never reach.
double GainOfHundredthsDb(int32_t hundredthsDb) {
  if (hundredthsDb <= kVolumeMin) return 0.0;
  if (hundredthsDb >= 0) return 1.0;
  return std::pow(10.0, hundredthsDb / 2000.0);
}

namespace detail {
namespace {

constexpr uint32_t kStreamChunk = 4096;  // frames pulled from a source at a time

// Gains are fixed point with 65536 as 1.0, so a product is shifted right by 16 to return to sample
// scale; 0.5 becomes 32768.
int32_t ToQ16(double g) { return static_cast<int32_t>(std::lround(g * 65536.0)); }

// One frame of V at BASE + idx frames, as two 16-bit values.
inline void ReadFrame(const Voice& v, const uint8_t* base, uint64_t idx, int32_t& l, int32_t& r) {
  const uint8_t* p = base + idx * v.format.blockAlign;
  if (v.format.bitsPerSample == 8) {
    // Eight-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    l = (static_cast<int32_t>(p[0]) - 128) * 256;
    r = v.format.channels == 2 ? (static_cast<int32_t>(p[1]) - 128) * 256 : l;
  } else {
    int16_t a;
    std::memcpy(&a, p, 2);
    l = a;
    if (v.format.channels == 2) {
      int16_t b;
      std::memcpy(&b, p + 2, 2);
      r = b;
    } else {
      r = l;
    }
  }
}

// FRAC16 runs from 0 to 65535, so B itself is never quite reached: from 100 to 200 at 32768 gives
// 150. The product needs 64 bits, as two samples can lie 65535 apart.
inline int32_t Lerp(int32_t a, int32_t b, uint32_t frac16) {
  return a + static_cast<int32_t>((static_cast<int64_t>(b - a) * frac16) >> 16);
}

inline void Accumulate(const Voice& v, int32_t* acc, int32_t l, int32_t r) {
  acc[0] += static_cast<int32_t>((static_cast<int64_t>(l) * v.gainLeft) >> 16);
  acc[1] += static_cast<int32_t>((static_cast<int64_t>(r) * v.gainRight) >> 16);
}

}  // namespace

// Pan only attenuates the far side: a negative pan lowers the right, a positive one the left, and
// the near side keeps the volume's gain. Must run again after volume or pan changes, because
// mixing reads only the stored gains.
void UpdateGains(Voice& v) {
  double g = GainOfHundredthsDb(v.volume);
  double left = g, right = g;
  if (v.pan < 0) right *= GainOfHundredthsDb(v.pan);
  if (v.pan > 0) left *= GainOfHundredthsDb(-v.pan);
  v.gainLeft = ToQ16(left);
  v.gainRight = ToQ16(right);
}

void Mixer::Remove(Voice* v) {
  // Only the pointer leaves the list; the voice itself is not deleted, and one that is not listed
  // changes nothing.
  voices_.erase(std::remove(voices_.begin(), voices_.end(), v), voices_.end());
}

int Mixer::Playing() const {
  int n = 0;
  for (const Voice* v : voices_)
    if (v->playing) ++n;
  return n;
}

namespace {

template <int Bits, int Channels>
inline void ReadFrameT(const uint8_t* base, uint64_t idx, int32_t& l, int32_t& r) {
  // The frame size comes from the template arguments, not from blockAlign as in ReadFrame, so the
  // samples must be tightly packed.
  const uint8_t* p = base + idx * (Bits / 8 * Channels);
  if constexpr (Bits == 8) {
    l = (static_cast<int32_t>(p[0]) - 128) * 256;
    r = Channels == 2 ? (static_cast<int32_t>(p[1]) - 128) * 256 : l;
  } else {
    int16_t a;
    std::memcpy(&a, p, 2);
    l = a;
    if constexpr (Channels == 2) {
      int16_t b;
      std::memcpy(&b, p + 2, 2);
      r = b;
    } else {
      r = l;
    }
  }
}

// One buffer voice of a fixed format: the position wraps or ends at the last frame.
template <int Bits, int Channels>
void MixBuffer(Voice& v, int32_t* acc, uint32_t frames) {
  const uint64_t step = v.Step();
  // Positions are 32.32 fixed point: the whole frame in the high half, the fraction in the low
  // half. Frame 2.5 is 0x0000000280000000.
  const uint64_t end = static_cast<uint64_t>(v.frames) << 32;
  const uint8_t* base = v.data.data();
  const int64_t gl = v.gainLeft, gr = v.gainRight;
  for (uint32_t k = 0; k < frames; ++k) {
    uint64_t idx = v.pos >> 32;
    int32_t l0, r0;
    ReadFrameT<Bits, Channels>(base, idx, l0, r0);
    // The top 16 bits of the fraction are enough for Lerp; at zero the second read is skipped.
    uint32_t frac = static_cast<uint32_t>(v.pos >> 16) & 0xFFFF;
    if (frac) {
      uint64_t next = idx + 1;
      // Past the last frame a loop blends into frame 0, so its seam is smooth, while a one-shot
      // voice holds its last frame.
      if (next >= v.frames) next = v.looping ? 0 : idx;
      int32_t l1, r1;
      ReadFrameT<Bits, Channels>(base, next, l1, r1);
      l0 = Lerp(l0, l1, frac);
      r0 = Lerp(r0, r1, frac);
    }
    acc[2 * k] += static_cast<int32_t>((l0 * gl) >> 16);
    acc[2 * k + 1] += static_cast<int32_t>((r0 * gr) >> 16);
    v.pos += step;
    if (v.pos >= end) {
      if (v.looping) {
        // The remainder keeps the overshoot and its fraction, so the loop does not drift, and it
        // copes with a step longer than the whole buffer.
        v.pos %= end;
      } else {
        v.playing = false;
        // Rewound, so that playing it again begins at the first frame; the rest of the accumulator
        // keeps what other voices added.
        v.pos = 0;
        return;
      }
    }
  }
}

}  // namespace

// A buffer voice: its samples are all there, so the loop is made for its format.
void Mixer::MixVoice(Voice& v, int32_t* acc, uint32_t frames) {
  // An empty buffer must stop here: MixBuffer would read a frame that does not exist and, when
  // looping, divide by zero.
  if (v.frames == 0) {
    v.playing = false;
    v.pos = 0;
    return;
  }
  const bool eight = v.format.bitsPerSample == 8, stereo = v.format.channels == 2;
  if (eight)
    stereo ? MixBuffer<8, 2>(v, acc, frames) : MixBuffer<8, 1>(v, acc, frames);
  else
    stereo ? MixBuffer<16, 2>(v, acc, frames) : MixBuffer<16, 1>(v, acc, frames);
}

// A stream voice: the window of samples grows from its source as the position needs.
void Mixer::MixStream(Voice& v, int32_t* acc, uint32_t frames) {
  const uint64_t step = v.Step();
  const uint32_t align = v.format.blockAlign;
  for (uint32_t k = 0; k < frames; ++k) {
    uint64_t idx = v.pos >> 32;
    uint64_t have = v.data.size() / align;
    // Interpolation needs the frame after the current one, hence idx + 1. A short pull simply goes
    // round again; only a pull of zero frames marks the source dry.
    while (idx + 1 >= have && !v.sourceDry) {
      if (idx > kStreamChunk) {  // drop what was played, keep the frame in hand
        uint64_t drop = idx;
        v.data.erase(v.data.begin(), v.data.begin() + static_cast<ptrdiff_t>(drop * align));
        // windowStart, pos, idx and have must all move by the same amount, or framesPlayed would
        // jump. With idx 8191 and have 8192, one frame stays, now at index 0, and the fraction in
        // pos is untouched.
        v.windowStart += drop;
        v.pos -= drop << 32;
        idx = 0;
        have -= drop;
      }
      size_t old = v.data.size();
      v.data.resize(old + static_cast<size_t>(kStreamChunk) * align);
      size_t got = v.source->Pull(v.data.data() + old, kStreamChunk);
      v.data.resize(old + got * align);
      if (got == 0) v.sourceDry = true;
      have = v.data.size() / align;
    }
    if (idx >= have) {
      v.framesPlayed = v.windowStart + have;
      v.ended = true;
      v.playing = false;
      return;
    }
    // Taken only after the window has grown, since the resize may move the samples.
    const uint8_t* base = v.data.data();
    uint64_t next = idx + 1 < have ? idx + 1 : idx;
    int32_t l0, r0, l1, r1;
    ReadFrame(v, base, idx, l0, r0);
    uint32_t frac = static_cast<uint32_t>(v.pos >> 16) & 0xFFFF;
    if (frac) {
      ReadFrame(v, base, next, l1, r1);
      l0 = Lerp(l0, l1, frac);
      r0 = Lerp(r0, r1, frac);
    }
    // Without an accumulator the voice still pulls and advances, which is how Advance uses it.
    if (acc) Accumulate(v, acc + 2 * k, l0, r0);
    v.pos += step;
    v.framesPlayed = v.windowStart + (v.pos >> 32);
  }
}

void Mixer::Mix(int16_t* out, uint32_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Sums are kept in 32 bits: a voice adds at most 32768 in magnitude, so tens of thousands at
  // full scale fit.
  acc_.assign(static_cast<size_t>(frames) * 2, 0);
  for (Voice* v : voices_) {
    if (!v->playing || v->lost) continue;
    if (v->source)
      MixStream(*v, acc_.data(), frames);
    else
      MixVoice(*v, acc_.data(), frames);
  }
  int32_t master = ToQ16(GainOfHundredthsDb(masterVolume));
  for (size_t i = 0; i < acc_.size(); ++i) {
    // The master gain is applied before clamping, so a loud sum can still come out undistorted:
    // 30000 + 30000 at half volume gives 30000.
    int64_t s = (static_cast<int64_t>(acc_[i]) * master) >> 16;
    out[i] = static_cast<int16_t>(std::clamp<int64_t>(s, -32768, 32767));
  }
}

// Moves every playing voice on by FRAMES without producing samples (nobody listens).
void Mixer::Advance(uint32_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice* v : voices_) {
    if (!v->playing || v->lost) continue;
    if (v->source) {
      // Streams go through the full loop, because only pulling from the source shows where it
      // ends.
      MixStream(*v, nullptr, frames);
      continue;
    }
    if (v->frames == 0) {
      v->playing = false;
      v->pos = 0;
      continue;
    }
    const uint64_t end = static_cast<uint64_t>(v->frames) << 32;
    uint64_t left = frames;
    while (left > 0 && v->playing) {
      // Large advances are split so that the product with the step stays within 64 bits: at one
      // source frame per output frame it is 2^24 * 2^32 = 2^56.
      uint64_t n = std::min<uint64_t>(left, 1u << 24);
      left -= n;
      v->pos += n * v->Step();
      if (v->pos >= end) {
        if (v->looping) {
          v->pos %= end;
        } else {
          v->playing = false;
          v->pos = 0;
        }
      }
    }
  }
}

}  // namespace detail
}  // namespace platform
