// Makes small MP3 fixtures at test time: a synthesised tone encoded by the system's lame encoder.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace mediatest {

inline bool HaveEncoder() { return std::system("command -v lame >/dev/null 2>&1") == 0; }

// Writes MS milliseconds of a HZ sine tone, mono 44100 Hz, as an MP3 file at PATH.
inline bool MakeMp3(const std::string& path, uint32_t ms, double hz = 440.0) {
  std::string raw = path + ".raw";
  std::FILE* f = std::fopen(raw.c_str(), "wb");
  if (!f) return false;
  uint32_t frames = 44100u * ms / 1000u;
  for (uint32_t i = 0; i < frames; ++i) {
    auto s = static_cast<int16_t>(std::lround(12000.0 * std::sin(2.0 * M_PI * hz * i / 44100.0)));
    std::fputc(s & 0xFF, f);
    std::fputc((s >> 8) & 0xFF, f);
  }
  std::fclose(f);
  std::string cmd = "lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -m m -b 64 '" + raw + "' '" +
                    path + "' 2>/dev/null";
  int rc = std::system(cmd.c_str());
  std::remove(raw.c_str());
  return rc == 0;
}

}  // namespace mediatest
