// Little-endian fields of the framework's binary files, read with a success result.
#pragma once

#include <cstdint>
#include <string>

#include "EngineStream.h"

// Each read zeroes its field first and returns false when the stream ran out,
// so a short stream leaves zeros and the caller can stop at once.
inline bool ReadU32(EngineStream& stream, uint32_t& value) {
  value = 0;
  stream.IsOk();
  stream.Read(&value, 4);
  if (stream.IsOk()) return true;
  value = 0;
  return false;
}

inline bool ReadI32(EngineStream& stream, int32_t& value) {
  uint32_t raw = 0;
  bool ok = ReadU32(stream, raw);
  value = static_cast<int32_t>(raw);
  return ok;
}

inline bool ReadFlag(EngineStream& stream, bool& value) {
  uint8_t byte = 0;
  stream.IsOk();
  stream.Read(&byte, 1);
  bool ok = stream.IsOk();
  value = ok && byte != 0;
  return ok;
}

inline bool ReadStoredString(EngineStream& stream, std::string& value) {
  stream.IsOk();
  ReadString(stream, value);
  if (stream.IsOk()) return true;
  value.clear();
  return false;
}

inline void WriteU32(EngineStream& stream, uint32_t value) { stream.Write(&value, 4); }
inline void WriteI32(EngineStream& stream, int32_t value) { stream.Write(&value, 4); }
inline void WriteFlag(EngineStream& stream, bool value) {
  uint8_t byte = value ? 1 : 0;
  stream.Write(&byte, 1);
}
