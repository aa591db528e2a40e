// The instruments: every tone is a few sine partials read from a table, each partial with
// a decay of its own (the upper ones fade first, as on struck and plucked instruments),
// and none reaching the cap. Drums are pitched sweeps and filtered noise.
#include "Instruments.h"

#include <array>
#include <cmath>
#include <mutex>

namespace music {
namespace {

using synth::Biquad;
using synth::Envelope;
using synth::Partial;

// The phase is a 32-bit counter whose full range is one cycle: the top 12 bits pick one of 4096
// table steps and the low 20 bits say how far to blend towards the next.
constexpr int kTableBits = 12;
constexpr uint32_t kTableSize = 1u << kTableBits;

// The extra last entry closes the cycle, so reading idx + 1 stays in bounds at idx 4095. The
// static is built once even when several song threads arrive together.
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (uint32_t i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(synth::kTau * i / kTableSize));
    return t;
  }();
  return table;
}

// Unsigned overflow of the phase is the wrap to the next cycle. A phase of 0x40000000 gives idx
// 1024 and frac 0, a quarter turn, where the sine is 1.
inline double TableSin(uint32_t phase) {
  const auto& t = SineTable();
  const uint32_t idx = phase >> (32 - kTableBits);
  const double frac = static_cast<double>(phase & ((1u << (32 - kTableBits)) - 1)) / (1u << (32 - kTableBits));
  return t[idx] + (t[idx + 1] - t[idx]) * frac;
}

struct Patch {
  std::vector<Partial> partials;
  Envelope env;
  double release = 0.05;  // seconds after the gate
  double vibrato = 0.0, vibratoRate = 5.0, vibratoDelay = 0.3;
  double drop = 0.0;      // the pitch starts DROP times higher and falls to it
  double dropTime = 0.04;
};

// One tone of PATCH at HZ: SECONDS of gate and the patch's release.
Samples RenderTone(const Patch& p, double hz, double seconds) {
  const double length = seconds + p.release;
  const size_t n = static_cast<size_t>(length * kRate);
  Samples out(n, 0.0);
  const size_t k = p.partials.size();
  std::vector<uint32_t> phase(k, 0);
  std::vector<double> inc(k), amp(k), dec(k, 1.0), mul(k);
  // Taking the peak pitch, with drop and vibrato in full, lets one fixed gain per partial hold for
  // the whole tone.
  const double topHz = hz * (1.0 + p.drop) * (1.0 + p.vibrato);  // the highest any partial reaches
  for (size_t j = 0; j < k; ++j) {
    const double f = hz * p.partials[j].ratio;
    // Phase steps per sample: 440 Hz gives about 42.85 million of the 2^32 in a cycle.
    inc[j] = f / kRate * 4294967296.0;
    amp[j] = p.partials[j].amp * synth::CapGain(topHz * p.partials[j].ratio, kCap);
    // A per-sample factor, so the loop gets its exponential decay by multiplying instead of
    // calling exp. The bass's fifth partial falls at 2.5 * 4 = 10 per second, down to 37% after
    // 0.1 s.
    mul[j] = std::exp(-p.env.decay * p.partials[j].decayScale / kRate);
  }
  const double sustain = p.env.sustain;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A raised cosine from 0 to 1, which avoids a click at the start. An attack of 0 never enters
    // the division.
    double shape = t < p.env.attack ? 0.5 - 0.5 * std::cos(synth::kPi * t / p.env.attack) : 1.0;
    // The release multiplies the attack curve instead of replacing it, so a gate shorter than the
    // attack fades from the level reached, without a jump.
    if (t > seconds) {
      const double r = (t - seconds) / p.release;
      shape *= r >= 1.0 ? 0.0 : 0.5 + 0.5 * std::cos(synth::kPi * r);
    }
    double fm = 1.0;
    // The kick, at 48 Hz with a drop of 2.2, starts at 3.2 times its pitch, 153.6 Hz, and is near
    // 87 Hz after 25 ms.
    if (p.drop > 0) fm += p.drop * std::exp(-t / p.dropTime);
    // Vibrato deepens over 0.4 s once its delay is past, so it does not set in abruptly.
    if (p.vibrato > 0 && t > p.vibratoDelay)
      fm *= 1.0 + p.vibrato * std::min(1.0, (t - p.vibratoDelay) / 0.4) * std::sin(synth::kTau * p.vibratoRate * t);
    double s = 0;
    for (size_t j = 0; j < k; ++j) {
      // As dec runs from 1 towards 0, a partial sinks from its full amplitude to the sustain share
      // of it; a sustain of 0 lets the tone die even while the gate is held.
      s += amp[j] * (sustain + (1.0 - sustain) * dec[j]) * TableSin(phase[j]);
      phase[j] += static_cast<uint32_t>(inc[j] * fm);
      dec[j] *= mul[j];
    }
    out[i] = s * shape;
  }
  return out;
}

// Leaves the envelope's release alone: RenderTone takes it from the patch, and Noise sets its own.
Envelope Env(double attack, double decay, double sustain) {
  Envelope e;
  e.attack = attack;
  e.decay = decay;
  e.sustain = sustain;
  return e;
}

// Partials are written as frequency ratio, amplitude and decay scale. Instruments without a case
// get no partials, which RenderTone turns into silence of the usual length.
Patch PatchOf(Inst inst) {
  Patch p;
  switch (inst) {
    case Inst::kBass:
      p.partials = {{1, 1.0, 1.0}, {2, 0.45, 1.6}, {3, 0.16, 2.4}, {4, 0.07, 3.2}, {5, 0.03, 4.0}};
      p.env = Env(0.006, 2.5, 0.45);
      p.release = 0.04;
      break;
    case Inst::kPad:
      p.partials = synth::Harmonics(10, 1.7, false, 0.0);
      p.env = Env(0.35, 0.6, 0.75);
      p.release = 0.7;
      p.vibrato = 0.002;
      p.vibratoRate = 0.7;
      p.vibratoDelay = 0.0;
      break;
    case Inst::kKeys:
      p.partials = {{1, 1.0, 1.0}, {2, 0.4, 2.5}, {3, 0.1, 3.5}, {4, 0.12, 6.0}, {7, 0.03, 9.0}};
      p.env = Env(0.003, 2.2, 0.0);
      p.release = 0.12;
      break;
    case Inst::kMallet:
      // Ratios that are not whole numbers keep the overtones out of the harmonic series, as in a
      // struck bar; the bell, toms, snare body and rim do the same.
      p.partials = {{1, 1.0, 1.0}, {3.99, 0.16, 2.5}, {9.2, 0.03, 4.0}};
      p.env = Env(0.002, 5.0, 0.0);
      p.release = 0.05;
      break;
    case Inst::kLead:
      p.partials = {{1, 1.0, 1.0}, {2, 0.18, 1.2}, {3, 0.28, 1.3}, {4, 0.06, 1.5}, {5, 0.1, 1.8}, {7, 0.04, 2.0}};
      p.env = Env(0.025, 1.2, 0.7);
      p.release = 0.09;
      p.vibrato = 0.004;
      p.vibratoRate = 5.3;
      p.vibratoDelay = 0.25;
      break;
    case Inst::kFlute:
      p.partials = {{1, 1.0, 1.0}, {2, 0.22, 1.0}, {3, 0.07, 1.0}, {4, 0.02, 1.0}};
      p.env = Env(0.06, 0.8, 0.8);
      p.release = 0.15;
      p.vibrato = 0.005;
      p.vibratoRate = 4.8;
      p.vibratoDelay = 0.3;
      break;
    case Inst::kBell:
      p.partials = {{1, 1.0, 1.0}, {2.0, 0.4, 1.4}, {2.76, 0.22, 2.0}, {4.07, 0.1, 2.6}, {5.43, 0.05, 3.2}};
      p.env = Env(0.002, 2.2, 0.0);
      p.release = 0.4;
      break;
    case Inst::kKick:
      p.partials = {{1, 1.0, 1.0}, {2, 0.08, 2.0}};
      p.env = Env(0.001, 9.0, 0.0);
      p.release = 0.02;
      p.drop = 2.2;
      p.dropTime = 0.025;
      break;
    case Inst::kTomHigh:
    case Inst::kTomLow:
      p.partials = {{1, 1.0, 1.0}, {1.6, 0.25, 2.0}};
      p.env = Env(0.001, 9.0, 0.0);
      p.release = 0.03;
      p.drop = 0.5;
      p.dropTime = 0.06;
      break;
    default:
      break;
  }
  return p;
}

Samples Noise(double length, Biquad::Kind kind, double hz, double hzEnd, double q, double attack, double decay,
              double gain, uint32_t seed) {
  Envelope e = Env(attack, decay, 0.0);
  // The fade is at most a quarter of the sound, so the kick's 12 ms click gets 3 ms, not 20.
  e.release = std::min(0.02, length / 4);
  return synth::FilteredNoise(length, kRate, kind, hz, hzEnd, q, e, gain, seed);
}

// Lengths and pitches are fixed here, which is why Note can keep a single copy of each of these
// drums.
Samples Drum(Inst inst) {
  using K = Biquad::Kind;
  switch (inst) {
    case Inst::kKick: {
      Samples s = RenderTone(PatchOf(inst), 48.0, 0.32);
      synth::MixAt(s, Noise(0.012, K::kBandPass, 2500, 1500, 0.8, 0.0005, 250, 0.25, 101), 0, kRate);
      return s;
    }
    case Inst::kSnare: {
      Patch body;
      body.partials = {{1, 1.0, 1.0}, {1.72, 0.5, 1.5}};
      body.env = Env(0.001, 22, 0.0);
      body.release = 0.02;
      Samples s = RenderTone(body, 185.0, 0.15);
      // Scaled before the noise is mixed in, so that only the tonal body is turned down.
      for (double& v : s) v *= 0.55;
      Samples n = Noise(0.22, K::kBandPass, 3200, 2200, 0.6, 0.001, 17, 1.0, 102);
      synth::MixAt(s, n, 0, kRate);
      return s;
    }
    case Inst::kRim: {
      Patch rim;
      rim.partials = {{1, 1.0, 1.0}, {2.76, 0.3, 2.0}};
      rim.env = Env(0.0008, 60, 0.0);
      rim.release = 0.01;
      Samples s = RenderTone(rim, 820.0, 0.05);
      synth::MixAt(s, Noise(0.02, K::kBandPass, 3000, 3000, 1.5, 0.0005, 200, 0.4, 103), 0, kRate);
      return s;
    }
    case Inst::kHat: return Noise(0.06, K::kHighPass, 7500, 7500, 0.7, 0.0008, 70, 0.8, 104);
    case Inst::kOpenHat: return Noise(0.3, K::kHighPass, 7000, 7000, 0.7, 0.001, 10, 0.7, 105);
    case Inst::kShaker: return Noise(0.09, K::kBandPass, 6500, 6500, 1.2, 0.012, 35, 0.9, 106);
    case Inst::kCrash: {
      Samples s = Noise(1.6, K::kHighPass, 4500, 3500, 0.6, 0.002, 2.6, 0.8, 107);
      synth::MixAt(s, Noise(0.6, K::kBandPass, 2200, 1600, 0.8, 0.002, 6, 0.4, 108), 0, kRate);
      return s;
    }
    case Inst::kRiser: {  // a bar of noise that opens up into the next section
      Samples s = Noise(1.9, K::kBandPass, 400, 6000, 1.5, 1.5, 0.0, 0.5, 109);
      return s;
    }
    default: return {};
  }
}

}  // namespace

// The default gain of 0 mutes kCount, the value a Section uses for no lead or harmony.
Seat SeatOf(Inst inst) {
  switch (inst) {
    case Inst::kBass: return {0.23, 0.0, 0.0};
    case Inst::kPad: return {0.053, 0.0, 0.35};
    case Inst::kKeys: return {0.18, -0.35, 0.25};
    case Inst::kMallet: return {0.6, 0.4, 0.22};
    case Inst::kLead: return {0.28, 0.1, 0.22};
    case Inst::kFlute: return {0.24, -0.1, 0.3};
    case Inst::kBell: return {0.42, -0.25, 0.4};
    case Inst::kKick: return {0.55, 0.0, 0.02};
    case Inst::kSnare: return {1.0, 0.05, 0.18};
    case Inst::kRim: return {0.8, -0.2, 0.15};
    case Inst::kHat: return {0.55, 0.3, 0.03};
    case Inst::kOpenHat: return {0.22, 0.3, 0.05};
    case Inst::kShaker: return {0.6, -0.3, 0.05};
    case Inst::kTomHigh: return {0.45, -0.2, 0.12};
    case Inst::kTomLow: return {0.50, 0.2, 0.12};
    case Inst::kCrash: return {0.25, -0.15, 0.15};
    case Inst::kRiser: return {0.10, 0.0, 0.3};
    default: return {0.0, 0.0, 0.0};
  }
}

const Samples& Note(Inst inst, double midi, double seconds) {
  static std::mutex mutex;
  static std::map<std::tuple<int, int, int>, Samples> cache;
  // Depends on the enum's order: a pitched instrument added after kKick would be taken for a drum
  // and lose its pitch and length.
  const bool drum = inst >= Inst::kKick && inst != Inst::kTomHigh && inst != Inst::kTomLow;
  // Pitch is rounded to a cent and length to a millisecond, so 69.004 shares the entry of 69. The
  // first request's exact values shape the stored samples.
  const auto key = std::make_tuple(static_cast<int>(inst), drum ? 0 : static_cast<int>(std::lround(midi * 100)),
                                   drum ? 0 : static_cast<int>(std::lround(seconds * 1000)));
  {
    // The lock is dropped before rendering, so one thread's slow tone does not hold up the others.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
  }
  Samples s;
  // Toms sound at fixed notes, 50 and 43 (about 147 and 98 Hz), whatever MIDI and length were
  // asked for.
  if (inst == Inst::kTomHigh || inst == Inst::kTomLow)
    s = RenderTone(PatchOf(inst), synth::MidiHz(inst == Inst::kTomHigh ? 50 : 43), 0.28);
  else if (drum)
    s = Drum(inst);
  else
    s = RenderTone(PatchOf(inst), synth::MidiHz(midi), seconds);
  std::lock_guard<std::mutex> lock(mutex);
  // If two threads rendered the same key, emplace keeps the first and both get a reference to it.
  // Nothing is ever erased, so references stay valid until the program exits.
  return cache.emplace(key, std::move(s)).first->second;  // map nodes do not move
}

// Adds to what the outputs already hold and stops at the shorter of input and output, so the
// caller must pad IN with silence for the tail to ring out. SIZE is the combs' feedback and must
// stay below 1 for the echoes to die away.
void Room(const std::vector<float>& in, std::vector<float>& outL, std::vector<float>& outR, double size,
          double damping, double wet) {
  struct Comb {
    std::vector<float> buf;
    size_t at = 0;
    float store = 0;
    float Step(float x, float fb, float damp) {
      const float y = buf[at];
      // A low-pass inside the feedback loop: high frequencies lose more on each pass, so the tail
      // grows duller. A damp of 0 leaves the echoes unfiltered.
      store = y * (1 - damp) + store * damp;
      buf[at] = x + store * fb;
      if (++at == buf.size()) at = 0;
      return y;
    }
  };
  // Thickens the echoes. A single 1 going in comes out as -1 at once, then 1, 0.5, 0.25 and so on,
  // one buffer length apart.
  struct Allpass {
    std::vector<float> buf;
    size_t at = 0;
    float Step(float x) {
      const float b = buf[at];
      buf[at] = x + b * 0.5f;
      if (++at == buf.size()) at = 0;
      return b - x;
    }
  };
  // Delays in samples at 44100 Hz, 1116 being about 25 ms. Their unequal lengths keep the echoes
  // from piling up on the same instants.
  const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int passes[4] = {556, 441, 341, 225};
  for (int side = 0; side < 2; ++side) {
    // Delays 23 samples longer on the right make the two sides differ, which gives a mono input
    // its stereo width.
    const int spread = side ? 23 : 0;
    std::vector<Comb> c(8);
    std::vector<Allpass> a(4);
    for (int i = 0; i < 8; ++i) c[i].buf.assign(static_cast<size_t>(combs[i] + spread), 0.0f);
    for (int i = 0; i < 4; ++i) a[i].buf.assign(static_cast<size_t>(passes[i] + spread), 0.0f);
    std::vector<float>& out = side ? outR : outL;
    const float fb = static_cast<float>(size), damp = static_cast<float>(damping);
    for (size_t i = 0; i < in.size() && i < out.size(); ++i) {
      // Scaled down first because eight combs with feedback are summed.
      const float x = in[i] * 0.015f;
      float y = 0;
      for (Comb& comb : c) y += comb.Step(x, fb, damp);
      for (Allpass& pass : a) y = pass.Step(y);
      out[i] += static_cast<float>(wet) * y;
    }
  }
}

}  // namespace music
