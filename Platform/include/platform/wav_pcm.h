// The bytes of a plain 16-bit PCM WAV file: what the sound capture and the sound tools write.
#pragma once

#include <cstdint>
#include <vector>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// RIFF, "fmt " and "data" only, no pad bytes between chunks; samples interleaved by channel.
// Header-only, so the data tools can write sounds without linking the platform library.
inline std::vector<uint8_t> PcmWavBytes(const std::vector<int16_t>& samples, uint16_t channels,
                                        uint32_t rate) {
  std::vector<uint8_t> b;
  auto putLe = [&b](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const uint32_t blockAlign = channels * 2u;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  putLe(36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLe(16, 4);
  putLe(1, 2);
  putLe(channels, 2);
  putLe(rate, 4);
  putLe(rate * blockAlign, 4);
  putLe(blockAlign, 2);
  putLe(16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  putLe(dataBytes, 4);
  for (int16_t s : samples) putLe(static_cast<uint16_t>(s), 2);
  return b;
}

}  // namespace platform

#pragma GCC visibility pop
