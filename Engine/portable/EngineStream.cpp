// The shared parts of the streams: the ok flag and the binary encoding.
#include "EngineStream.h"

#include <unistd.h>

#include <cstring>

#include "EnginePaths.h"
#include "platform/paths.h"

// Encodes numbers, strings and records through a stream's virtual Write and Read, so the same
// helpers serve memory and files, and moves whole files to and from disk. The encoding helpers
// return no result: a caller runs a group of them and asks IsOk once. That question also resets
// the flag, so asking twice in a row gives the real answer only the first time.
bool EngineStream::IsOk() {
  bool was = ok_;
  ok_ = true;
  return was;
}

void WriteText(EngineStream& stream, const std::string& text) {
  if (!text.empty()) stream.Write(text.data(), static_cast<uint32_t>(text.size()));
}

void WriteDecimal(EngineStream& stream, int32_t value) { WriteText(stream, std::to_string(value)); }

void WriteUInt32(EngineStream& stream, uint32_t value) {
  // Shifting fixes the byte order whatever the machine: 0x12345678 is stored as 78 56 34 12.
  uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                  static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  stream.Write(b, 4);
}

void WriteInt32(EngineStream& stream, int32_t value) { WriteUInt32(stream, static_cast<uint32_t>(value)); }

void WriteU16(EngineStream& stream, uint16_t value) {
  uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  stream.Write(b, 2);
}

void ReadUInt32(EngineStream& stream, uint32_t& value) {
  value = 0;
  uint8_t b[4] = {0, 0, 0, 0};
  stream.Read(b, 4);
  // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
  // would reach the sign bit.
  value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
          (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

void ReadInt32(EngineStream& stream, int32_t& value) {
  uint32_t raw = 0;
  ReadUInt32(stream, raw);
  value = static_cast<int32_t>(raw);
}

void ReadU16(EngineStream& stream, uint16_t& value) {
  value = 0;
  uint8_t b[2] = {0, 0};
  stream.Read(b, 2);
  value = static_cast<uint16_t>(b[0] | (b[1] << 8));
}

void WriteString(EngineStream& stream, const std::string& text) {
  // The stored length is the cut one, so length and bytes agree: 300 characters become the length
  // 255 and the first 255 bytes.
  const uint32_t n = text.size() > kMaxStreamString ? kMaxStreamString : static_cast<uint32_t>(text.size());
  WriteUInt32(stream, n);
  if (n) stream.Write(text.data(), n);
}

void ReadString(EngineStream& stream, std::string& text) {
  text.clear();
  uint32_t n = 0;
  ReadUInt32(stream, n);
  // The length comes from the file, so it is bounded before it is used to fill buf.
  if (n > kMaxStreamString) n = kMaxStreamString;
  char buf[kMaxStreamString + 1];
  std::memset(buf, 0, sizeof(buf));
  if (n) stream.Read(buf, n);
  text = buf;  // up to the first zero byte
}

// The field order is the format, and Read must follow it exactly.
void PackedRecord::Write(EngineStream& stream) const {
  WriteUInt32(stream, a);
  WriteUInt32(stream, b);
  WriteUInt32(stream, c);
  WriteU16(stream, d);
  WriteU16(stream, e);
}

void PackedRecord::Read(EngineStream& stream) {
  ReadUInt32(stream, a);
  ReadUInt32(stream, b);
  ReadUInt32(stream, c);
  ReadU16(stream, d);
  ReadU16(stream, e);
}

bool WriteWholeFile(const std::string& fileName, const void* bytes, size_t size) {
  if (!MayWrite(fileName, false) || !CreateFolders(fileName)) return false;
  const std::string real = AbsolutePath(fileName);
  // The temporary file sits in the same folder because rename can't move a file across file
  // systems.
  const std::string temp = real + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool good = size == 0 || std::fwrite(bytes, 1, size, f) == size;
  if (std::fflush(f) != 0) good = false;
  // The data must be on disk before the rename, or a power loss could leave the name on an
  // incomplete file. The flush comes first because fsync covers only what has left the C library's
  // buffer.
  if (good && fsync(fileno(f)) != 0) good = false;
  if (std::fclose(f) != 0) good = false;
  if (good) good = std::rename(temp.c_str(), real.c_str()) == 0;
  if (!good) std::remove(temp.c_str());
  return good;
}

bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& bytes) {
  bytes.clear();
  int64_t size = FileSize(fileName);
  // Nothing the game reads whole comes near this; a larger file is refused, not allocated.
  if (size < 0 || static_cast<uint64_t>(size) > MemoryStream::kMaxSize) return false;
  FileStream file(fileName, false, true);
  if (!file.IsOpen()) return false;
  bytes.resize(static_cast<size_t>(size));
  if (size > 0) file.Read(bytes.data(), static_cast<uint32_t>(size));
  // A file that shrank after its size was taken ends here as a short read; the caller then gets no
  // bytes rather than part of them.
  if (!file.IsOk()) {
    bytes.clear();
    return false;
  }
  return true;
}
