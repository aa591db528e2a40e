// sfxgen: synthesises the interface sounds and writes them as plain PCM WAV files.
//   sfxgen OUTPUT_FOLDER    writes click1.wav and move.wav there
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/wav_pcm.h"

namespace {

constexpr uint32_t kRate = 22050;

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  const std::vector<uint8_t> b = platform::PcmWavBytes(samples, 1, kRate);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

std::vector<int16_t> ToPcm(const std::vector<double>& s) {
  std::vector<int16_t> out;
  for (double v : s) out.push_back(static_cast<int16_t>(std::lround(std::tanh(v) * 28000.0)));
  return out;
}

// A short bright click: a high tone struck hard with a breath of noise, gone in 35 ms.
std::vector<int16_t> Click() {
  std::vector<double> s(static_cast<size_t>(kRate * 0.035));
  uint32_t noise = 0xC11C4u;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    noise = noise * 1664525u + 1013904223u;
    double n = (noise >> 8) / 8388608.0 - 1.0;
    s[i] = (0.8 * std::sin(2 * M_PI * 2400.0 * t) + 0.3 * std::sin(2 * M_PI * 1200.0 * t)) * std::exp(-t * 160.0) +
           0.25 * n * std::exp(-t * 400.0);
  }
  return ToPcm(s);
}

// A soft blip that rises, for the pointer moving onto something: 70 ms.
std::vector<int16_t> Move() {
  std::vector<double> s(static_cast<size_t>(kRate * 0.07));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double hz = 700.0 + 500.0 * (t / 0.07);
    phase += 2 * M_PI * hz / kRate;
    double env = std::min(1.0, t / 0.005) * std::exp(-t * 45.0);
    s[i] = 0.45 * std::sin(phase) * env;
  }
  return ToPcm(s);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen OUTPUT_FOLDER\n");
    return 2;
  }
  std::string folder = argv[1];
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!WriteWav(folder + "click1.wav", Click()) || !WriteWav(folder + "move.wav", Move())) {
    std::fprintf(stderr, "sfxgen: cannot write to %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
