// oggtone: a sine tone as an Ogg Vorbis file, for test fixtures (the encoder cannot share a process
// with the game's decoder: both libraries use the same symbol names).
//   oggtone OUT.ogg FRAMES CHANNELS HZ [SERIAL] [QUALITY]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "OggEncoder.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: oggtone OUT.ogg FRAMES CHANNELS HZ [SERIAL] [QUALITY]\n");
    return 2;
  }
  unsigned long frames = std::strtoul(argv[2], nullptr, 10);
  int channels = std::atoi(argv[3]);
  double hz = std::atof(argv[4]);
  int serial = argc > 5 ? std::atoi(argv[5]) : 7;
  float quality = argc > 6 ? static_cast<float>(std::atof(argv[6])) : 0.6f;
  std::vector<int16_t> pcm;
  for (unsigned long i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm.push_back(static_cast<int16_t>(std::lround(10000.0 * std::sin(2.0 * M_PI * hz * i / 44100.0))));
  std::string error;
  if (!EncodeOgg(argv[1], pcm, channels, 44100, quality, serial, &error)) {
    std::fprintf(stderr, "oggtone: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
