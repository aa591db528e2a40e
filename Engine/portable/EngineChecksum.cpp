// The checksum trailer of saved files.
#include "EngineChecksum.h"

#include <array>
#include <vector>

#include "EngineStream.h"

namespace {

// Adds a four-byte checksum to the end of saved data and checks it again on reading. Saving and
// appending both run Crc32 over the content and then let PutTrailer add the result, while the file
// check loads the whole file and hands it to the buffer check. Writer and reader must agree on the
// table, the start value and the byte order, or existing files stop verifying.
constexpr std::array<uint32_t, 256> BuildCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t v = i << 24;
    // Each step shifts one bit out at the top; for i = 1 the bit leaves on the eighth step, so
    // entry 1 is the polynomial itself.
    for (int k = 0; k < 8; ++k) v = (v & 0x80000000u) ? (v << 1) ^ kCrc32Polynomial : v << 1;
    table[i] = v;
  }
  return table;
}

// Built at compile time: no first-use race between threads.
constexpr std::array<uint32_t, 256> kCrc32Table = BuildCrcTable();

void PutTrailer(std::vector<uint8_t>& bytes, uint32_t crc) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
}

}  // namespace

uint32_t Crc32(const void* bytes, int32_t length) {
  uint32_t crc = 0xFFFFFFFFu;
  if (length < 1 || !bytes) return crc;
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  for (int32_t i = 0; i < length; ++i) crc = (crc << 8) ^ kCrc32Table[((crc >> 24) ^ p[i]) & 0xFF];
  return crc;
}

bool SaveWithChecksum(const std::string& fileName, const void* bytes, size_t size) {
  // Crc32 takes a signed 32-bit length, so a larger size could not be passed to it.
  if (size > 0x7FFFFFFFu) return false;
  std::vector<uint8_t> all(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
  PutTrailer(all, Crc32(all.data(), static_cast<int32_t>(size)));
  return WriteWholeFile(fileName, all.data(), all.size());
}

bool AppendFileChecksum(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes) || bytes.size() > 0x7FFFFFFFu) return false;
  // The sum is taken before the trailer is added; a second call would add another trailer covering
  // the first.
  PutTrailer(bytes, Crc32(bytes.data(), static_cast<int32_t>(bytes.size())));
  return WriteWholeFile(fileName, bytes.data(), bytes.size());
}

bool VerifyBufferChecksum(const void* bytes, uint32_t size) {
  if (!bytes || size < 4 || size > 0x7FFFFFFFu) return false;
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  // With size 4 nothing precedes the trailer, and only a stored 0xFFFFFFFF matches.
  const uint32_t n = size - 4;
  const uint32_t stored = static_cast<uint32_t>(p[n]) | (static_cast<uint32_t>(p[n + 1]) << 8) |
                          (static_cast<uint32_t>(p[n + 2]) << 16) | (static_cast<uint32_t>(p[n + 3]) << 24);
  return stored == Crc32(p, static_cast<int32_t>(n));
}

bool VerifyFileChecksum(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes) || bytes.size() > 0x7FFFFFFFu) return false;
  return VerifyBufferChecksum(bytes.data(), static_cast<uint32_t>(bytes.size()));
}
