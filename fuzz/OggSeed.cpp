// oggseed: the game's sound effects as Ogg Vorbis files, seeds for the Ogg target. The effects come
// from the game's own synthesiser as PCM WAV; each is encoded at its own rate and channel count.
// (The encoder cannot share a process with the game's decoder: both libraries use the same names.)
//   oggseed OUT_FOLDER IN.wav...    writes OUT_FOLDER/<n>.ogg for the n-th input
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OggEncoder.h"

namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The 16-bit samples of a plain PCM WAV file, with its channel count and rate.
bool ReadWav(const std::string& path, std::vector<int16_t>& samples, int& channels, long& rate) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return false;
  bool format = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = U32(b, at + 4);
    const size_t body = at + 8;
    if (size > b.size() - body) return false;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      channels = b[body + 2] | b[body + 3] << 8;
      rate = static_cast<long>(U32(b, body + 4));
      format = (b[body] | b[body + 1] << 8) == 1 && (b[body + 14] | b[body + 15] << 8) == 16;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (!format || channels < 1) return false;
      samples.resize(size / 2);
      std::memcpy(samples.data(), b.data() + body, samples.size() * 2);
      return true;
    }
    at = body + size;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: oggseed OUT_FOLDER IN.wav...\n");
    return 2;
  }
  int failed = 0;
  for (int i = 2; i < argc; ++i) {
    std::vector<int16_t> samples;
    int channels = 0;
    long rate = 0;
    std::string error;
    const std::string out = std::string(argv[1]) + "/" + std::to_string(i - 2) + ".ogg";
    if (!ReadWav(argv[i], samples, channels, rate) || !EncodeOgg(out, samples, channels, rate, 0.4f, 0x5345 + i, &error)) {
      std::fprintf(stderr, "oggseed: %s: %s\n", argv[i], error.empty() ? "not a 16-bit PCM WAV file" : error.c_str());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
