// Band-limited synthesis shared by sfxgen and musicgen.
//
// Every tone is a sum of sine partials whose frequencies are known at each sample, and a
// partial is faded out before it reaches the cap (below half the sample rate), so nothing
// folds back into the audible band. Noise is drawn white and then passes a windowed-sinc
// low-pass with the same cap. Nothing here clips or saturates: a nonlinearity would make
// partials of its own above the cap.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

using Samples = std::vector<double>;

// One partial of a tone: its frequency as a multiple of the fundamental, its amplitude,
// and how much faster than the fundamental it dies away (1 = as fast).
struct Partial {
  double ratio;
  double amp;
  double decayScale = 1.0;
};

// Harmonic spectra. Triangle: odd harmonics falling as 1/n^2; soft square: odd as
// 1/n^1.5; saw: all as 1/n^1.3 (gentler than the raw waveforms, warmer to hear).
inline std::vector<Partial> Harmonics(int count, double slope, bool oddOnly, double decayGrowth = 0.0) {
  std::vector<Partial> out;
  for (int n = 1, k = 0; k < count; ++n) {
    if (oddOnly && n % 2 == 0) continue;
    double sign = (oddOnly && slope >= 2.0 && (k % 2 == 1)) ? -1.0 : 1.0;  // triangle phase
    out.push_back({static_cast<double>(n), sign / std::pow(static_cast<double>(n), slope), 1.0 + decayGrowth * (n - 1)});
    ++k;
  }
  return out;
}
inline std::vector<Partial> Sine() { return {{1.0, 1.0, 1.0}}; }
inline std::vector<Partial> Triangle(int count = 6, double decayGrowth = 0.0) {
  return Harmonics(count, 2.0, true, decayGrowth);
}
inline std::vector<Partial> SoftSquare(int count = 6, double decayGrowth = 0.0) {
  return Harmonics(count, 1.5, true, decayGrowth);
}
inline std::vector<Partial> SoftSaw(int count = 8, double decayGrowth = 0.0) {
  return Harmonics(count, 1.3, false, decayGrowth);
}

// The gain of a partial at HZ: full up to 80 % of the cap, a raised cosine down to 0 at the cap.
inline double CapGain(double hz, double cap) {
  const double knee = 0.8 * cap;
  if (hz <= knee) return 1.0;
  if (hz >= cap) return 0.0;
  return 0.5 + 0.5 * std::cos(kPi * (hz - knee) / (cap - knee));
}

// A fixed-seed noise source, so every build makes the same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  double Next() {  // -1 .. 1
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }
  uint32_t NextInt() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }

 private:
  uint32_t state_;
};

// The amplitude shape of one sound: a raised-cosine attack, an exponential decay toward
// SUSTAIN, and a raised-cosine release over the last RELEASE seconds of LENGTH.
struct Envelope {
  double attack = 0.003;
  double decay = 10.0;  // per second
  double sustain = 0.0;
  double release = 0.01;

  double At(double t, double length, double decayScale = 1.0) const {
    if (t < 0 || t >= length) return 0.0;
    double a = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
    double d = sustain + (1.0 - sustain) * std::exp(-t * decay * decayScale);
    double left = length - t;
    double r = left < release ? 0.5 - 0.5 * std::cos(kPi * left / release) : 1.0;
    return a * d * r;
  }
};

// An additive tone of LENGTH seconds at RATE: the fundamental moves exponentially from
// F0 to F1 over GLIDE seconds (then stays), VIBRATO (relative depth) at VIBRATORATE Hz.
struct Tone {
  std::vector<Partial> partials = Sine();
  double f0 = 440.0;
  double f1 = 440.0;
  double glide = 0.0;  // 0: over the whole length
  Envelope env;
  double gain = 1.0;
  double vibrato = 0.0;
  double vibratoRate = 5.0;
  double vibratoDelay = 0.0;
};

inline Samples Render(const Tone& tone, double length, double rate, double cap) {
  const size_t count = static_cast<size_t>(length * rate);
  Samples out(count, 0.0);
  const double glide = tone.glide > 0 ? tone.glide : length;
  const double ratio = tone.f1 / tone.f0;
  // The fundamental's frequency at T; its phase is the integral of it, summed by trapezoids
  // so that a tone drawn at any rate has the same phase at the same time.
  auto freq = [&](double t) {
    double f = tone.f0 * std::pow(ratio, std::min(1.0, t / glide));
    if (tone.vibrato > 0 && t > tone.vibratoDelay) {
      double depth = tone.vibrato * std::min(1.0, (t - tone.vibratoDelay) / 0.2);
      f *= 1.0 + depth * std::sin(kTau * tone.vibratoRate * t);
    }
    return f;
  };
  double cycles = 0, f = freq(0.0);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double s = 0;
    for (size_t k = 0; k < tone.partials.size(); ++k) {
      const Partial& p = tone.partials[k];
      const double g = CapGain(f * p.ratio, cap);
      if (g > 0) {
        const double turns = cycles * p.ratio;
        s += p.amp * g * std::sin(kTau * (turns - std::floor(turns))) * tone.env.At(t, length, p.decayScale);
      }
    }
    const double next = freq(static_cast<double>(i + 1) / rate);
    cycles += 0.5 * (f + next) / rate;
    f = next;
    out[i] = tone.gain * s;
  }
  return out;
}

// A linear-phase low-pass: a Blackman-windowed sinc, cut-off CUTOFF Hz, TAPS odd.
// About -74 dB in the stop band, which starts roughly 3 * RATE / TAPS above the cut-off.
inline std::vector<double> LowPassKernel(double cutoff, double rate, int taps) {
  std::vector<double> h(static_cast<size_t>(taps));
  const int mid = taps / 2;
  const double fc = cutoff / rate;
  double sum = 0;
  for (int n = 0; n < taps; ++n) {
    const int m = n - mid;
    const double sinc = m == 0 ? 2.0 * fc : std::sin(kTau * fc * m) / (kPi * m);
    const double w = 0.42 - 0.5 * std::cos(kTau * n / (taps - 1)) + 0.08 * std::cos(2.0 * kTau * n / (taps - 1));
    h[static_cast<size_t>(n)] = sinc * w;
    sum += h[static_cast<size_t>(n)];
  }
  for (double& v : h) v /= sum;
  return h;
}

// IN filtered by KERNEL, same length and no delay (the kernel is centred).
inline Samples Convolve(const Samples& in, const std::vector<double>& kernel) {
  const int mid = static_cast<int>(kernel.size() / 2);
  Samples out(in.size(), 0.0);
  const int n = static_cast<int>(in.size());
  for (int i = 0; i < n; ++i) {
    double acc = 0;
    const int lo = std::max(0, i - mid), hi = std::min(n - 1, i + mid);
    for (int j = lo; j <= hi; ++j) acc += in[static_cast<size_t>(j)] * kernel[static_cast<size_t>(i - j + mid)];
    out[static_cast<size_t>(i)] = acc;
  }
  return out;
}

// A two-pole resonant filter (the usual biquad forms), for colouring noise.
class Biquad {
 public:
  enum class Kind { kLowPass, kHighPass, kBandPass };
  Biquad(Kind kind, double hz, double q, double rate) { Set(kind, hz, q, rate); }
  void Set(Kind kind, double hz, double q, double rate) {
    const double w = kTau * std::min(hz, 0.45 * rate) / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double b0, b1, b2;
    switch (kind) {
      case Kind::kLowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
      case Kind::kHighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
      default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = -2 * c / a0; a2_ = (1 - alpha) / a0;
  }
  double Step(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Noise of LENGTH seconds through a filter of KIND at HZ (which may sweep to HZEND),
// shaped by ENV; white noise is band-limited later with the rest of the sound.
inline Samples FilteredNoise(double length, double rate, Biquad::Kind kind, double hz, double hzEnd, double q,
                             const Envelope& env, double gain, uint32_t seed) {
  const size_t count = static_cast<size_t>(length * rate);
  Samples out(count, 0.0);
  Noise noise(seed);
  Biquad f(kind, hz, q, rate);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    if (hzEnd != hz && i % 32 == 0) f.Set(kind, hz * std::pow(hzEnd / hz, t / length), q, rate);
    out[i] = gain * f.Step(noise.Next()) * env.At(t, length);
  }
  return out;
}

// Adds SRC into DST from AT seconds on, growing DST as needed.
inline void MixAt(Samples& dst, const Samples& src, double at, double rate, double gain = 1.0) {
  const size_t start = static_cast<size_t>(at * rate + 0.5);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

inline double Peak(const Samples& s) {
  double p = 0;
  for (double v : s) p = std::max(p, std::fabs(v));
  return p;
}

inline double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace synth
