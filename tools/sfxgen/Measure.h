// Level and spectrum measures of 16-bit sound, for the tools' reports and the tests.
// Levels are in dB relative to full scale (32768): a full-scale square is 0 dBFS RMS,
// a full-scale sine -3 dBFS RMS and 0 dBFS peak.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace measure {

inline double Db(double ratio) { return ratio > 0 ? 20.0 * std::log10(ratio) : -200.0; }

// Values in -1 .. 1, from every CHANNELS-th sample of INTERLEAVED starting at CHANNEL;
// CHANNEL -1 averages the channels.
inline std::vector<double> Channel(const std::vector<int16_t>& interleaved, int channels, int channel) {
  std::vector<double> out(interleaved.size() / static_cast<size_t>(channels));
  for (size_t i = 0; i < out.size(); ++i) {
    double s = 0;
    if (channel >= 0) {
      s = interleaved[i * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    } else {
      for (int c = 0; c < channels; ++c) s += interleaved[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      s /= channels;
    }
    out[i] = s / 32768.0;
  }
  return out;
}

inline double RmsDb(const std::vector<double>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  if (to <= from) return -200.0;
  double e = 0;
  for (size_t i = from; i < to; ++i) e += s[i] * s[i];
  return Db(std::sqrt(e / static_cast<double>(to - from)));
}

inline double PeakDb(const std::vector<double>& s) {
  double p = 0;
  for (double v : s) p = std::max(p, std::fabs(v));
  return Db(p);
}

// The loudest stretch of WINDOW samples (stepping by a quarter window), as RMS dBFS:
// what the ear takes as a short sound's loudness.
inline double LoudestWindowDb(const std::vector<double>& s, size_t window) {
  if (s.size() <= window) return RmsDb(s);
  double best = -200.0;
  for (size_t at = 0; at + window <= s.size(); at += std::max<size_t>(1, window / 4))
    best = std::max(best, RmsDb(s, at, at + window));
  return best;
}

// In-place radix-2 FFT; the size must be a power of two.
inline void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2.0 * 3.14159265358979323846 / static_cast<double>(len);
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

// The power spectrum of S averaged over Hann-windowed frames of SIZE samples, half
// overlapping. SIZE / 2 + 1 bins.
inline std::vector<double> PowerSpectrum(const std::vector<double>& s, size_t size = 4096) {
  std::vector<double> power(size / 2 + 1, 0.0);
  std::vector<std::complex<double>> frame(size);
  size_t frames = 0;
  // Whole frames only, so no frame ends in a cut; a sound shorter than one frame fills one.
  for (size_t at = 0; at == 0 || at + size <= s.size(); at += size / 2) {
    for (size_t i = 0; i < size; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * static_cast<double>(i) / static_cast<double>(size));
      frame[i] = at + i < s.size() ? s[at + i] * w : 0.0;
    }
    Fft(frame);
    for (size_t k = 0; k < power.size(); ++k) power[k] += std::norm(frame[k]);
    ++frames;
  }
  for (double& p : power) p /= static_cast<double>(frames);
  return power;
}

// The share of S's energy above HZ, in dB (0 dB: all of it; -200 when none).
inline double EnergyAboveDb(const std::vector<double>& s, double rate, double hz, size_t size = 4096) {
  const std::vector<double> power = PowerSpectrum(s, size);
  double all = 0, above = 0;
  for (size_t k = 1; k < power.size(); ++k) {  // bin 0 (DC) is no partial
    all += power[k];
    if (static_cast<double>(k) * rate / static_cast<double>(size) >= hz) above += power[k];
  }
  return all > 0 && above > 0 ? 10.0 * std::log10(above / all) : -200.0;
}

// The spectrum's centre of gravity in Hz: low for warm sounds, high for bright ones.
inline double CentroidHz(const std::vector<double>& s, double rate, size_t size = 4096) {
  const std::vector<double> power = PowerSpectrum(s, size);
  double all = 0, moment = 0;
  for (size_t k = 1; k < power.size(); ++k) {
    all += power[k];
    moment += power[k] * static_cast<double>(k) * rate / static_cast<double>(size);
  }
  return all > 0 ? moment / all : 0.0;
}

}  // namespace measure
