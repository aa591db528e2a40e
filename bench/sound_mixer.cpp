// The mixer: eight looping voices of mixed formats, 23 ms at a time, beside a plain floating-point mix.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace {

// Two benchmarks put a price on mixing by sending the same formats and the same noise bytes down
// two paths. BM_Mixer builds looping buffers on a headless sound device, then times a clock step,
// a sync and the collection of the captured samples. BM_PlainMix times a hand-written loop over
// 1014 output frames. Volume, pan and pass length are written out in both, so a change to one
// needs the same change in the other.
struct VoiceSpec {
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
};
const VoiceSpec kVoices[] = {{1, 22050, 16}, {2, 44100, 16}, {1, 11025, 8}, {2, 22050, 16},
                             {1, 44100, 16}, {2, 44100, 8},  {1, 22050, 8}, {2, 32000, 16}};
// 44100 * 0.023 is 1014.3, cut to whole frames; keep it in step with the 23 passed to
// AdvanceVirtualClock.
constexpr uint32_t kFramesPerPass = 1014;  // 23 ms at 44100

// The fixed seed gives the same bytes on every run, so timings compare. The top byte is taken
// because the low bits of such a generator repeat quickly.
std::vector<uint8_t> Noise(size_t bytes) {
  std::vector<uint8_t> v(bytes);
  uint32_t x = 12345;
  for (uint8_t& b : v) b = static_cast<uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
  return v;
}

void BM_Mixer(benchmark::State& state) {
  using namespace platform;
  ForceBackend(Backend::Headless);
  UseVirtualClock(true);
  SoundDevice* device = nullptr;
  CreateSoundDevice(&device);
  device->Initialize();
  device->SetCooperativeLevel(0, coop::Priority);
  for (const VoiceSpec& s : kVoices) {
    WaveFormat f{kWaveFormatPcm, s.channels, s.rate, 0, static_cast<uint16_t>(s.channels * s.bits / 8), s.bits};
    // Filled in afterwards because it needs blockAlign: 44100 stereo 16-bit gives 4 * 44100 =
    // 176400 bytes, which also makes each buffer one second long.
    f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
    SoundBufferDesc d{bufcaps::CtrlVolume | bufcaps::CtrlPan, f.avgBytesPerSec, &f};
    SoundBuffer* b = nullptr;
    device->CreateSoundBuffer(d, &b);
    std::vector<uint8_t> bytes = Noise(f.avgBytesPerSec);
    void *p1, *p2;
    uint32_t n1, n2;
    b->Lock(0, 0, &p1, &n1, &p2, &n2, buflock::EntireBuffer);
    std::memcpy(p1, bytes.data(), n1);
    b->Unlock(p1, n1, p2, n2);
    b->SetVolume(-600);
    b->SetPan(-1000);
    b->Play(true);
  }
  StartSoundCapture();
  for (auto _ : state) {
    AdvanceVirtualClock(23);
    SyncSound();
    std::vector<int16_t> c = TakeSoundCapture();
    benchmark::DoNotOptimize(c.data());
  }
  StopSoundCapture();
  device->Release();
}
BENCHMARK(BM_Mixer);

// The reference: the same voices mixed the obvious way, in doubles, nearest sample.
void BM_PlainMix(benchmark::State& state) {
  struct V {
    VoiceSpec s;
    std::vector<uint8_t> data;
    double pos = 0;
  };
  std::vector<V> voices;
  for (const VoiceSpec& s : kVoices) voices.push_back({s, Noise(s.rate * s.channels * s.bits / 8), 0});
  std::vector<int16_t> out(kFramesPerPass * 2);
  // Hundredths of a decibel become factors: -600 is about 0.501 on both sides, and the pan of
  // -1000 lowers the right by a further 0.316, to about 0.158.
  const double gl = std::pow(10.0, -600 / 2000.0), gr = gl * std::pow(10.0, -1000 / 2000.0);
  for (auto _ : state) {
    std::vector<double> acc(kFramesPerPass * 2, 0.0);
    for (V& v : voices) {
      size_t frames = v.data.size() / (v.s.channels * v.s.bits / 8);
      for (uint32_t k = 0; k < kFramesPerPass; ++k) {
        // The position grows without being wrapped; the remainder makes the voice loop.
        size_t i = static_cast<size_t>(v.pos) % frames;
        double l, r;
        if (v.s.bits == 8) {
          // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512.
          l = (v.data[i * v.s.channels] - 128) * 256.0;
          r = v.s.channels == 2 ? (v.data[i * 2 + 1] - 128) * 256.0 : l;
        } else {
          int16_t a, b;
          std::memcpy(&a, &v.data[i * v.s.channels * 2], 2);
          b = a;
          if (v.s.channels == 2) std::memcpy(&b, &v.data[i * 4 + 2], 2);
          l = a;
          r = b;
        }
        acc[2 * k] += l * gl;
        acc[2 * k + 1] += r * gr;
        v.pos += static_cast<double>(v.s.rate) / 44100.0;
      }
    }
    // Eight voices can add up past 16 bits, and converting an out-of-range double is undefined, so
    // the clamp comes first.
    for (size_t i = 0; i < acc.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768.0, 32767.0));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainMix);

}  // namespace

BENCHMARK_MAIN();
