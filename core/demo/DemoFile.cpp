// Writing and reading the demo file's fields, bounded by the bytes there are.
#include "DemoFile.h"

#include "EngineStream.h"

namespace {

// Turns a demo into bytes and back. WriteEvent and ReadEvent must keep the same field order and
// widths, as must EncodeDemo and DecodeDemo, since nothing in the bytes names a field. An event
// takes 4 * 4 + 2 * 2 = 20 bytes, the size DecodeDemo relies on for its length check.
void WriteEvent(EngineStream& out, const DemoEvent& e) {
  WriteUInt32(out, e.stepOffset);
  WriteInt32(out, e.event.type);
  WriteInt32(out, e.event.x);
  WriteInt32(out, e.event.y);
  WriteU16(out, static_cast<uint16_t>(e.event.wheelDelta));
  WriteU16(out, static_cast<uint16_t>(e.event.keyCode));
}

void ReadEvent(EngineStream& in, DemoEvent& e) {
  uint16_t wheel = 0, key = 0;
  ReadUInt32(in, e.stepOffset);
  ReadInt32(in, e.event.type);
  ReadInt32(in, e.event.x);
  ReadInt32(in, e.event.y);
  ReadU16(in, wheel);
  ReadU16(in, key);
  // The signed step restores negatives: -120 is stored as 65416 and comes back as -120.
  e.event.wheelDelta = static_cast<int16_t>(wheel);
  e.event.keyCode = static_cast<int16_t>(key);
}

}  // namespace

std::vector<uint8_t> EncodeDemo(const DemoData& demo) {
  MemoryStream out;
  WriteString(out, demo.mapName);
  WriteUInt32(out, static_cast<uint32_t>(demo.events.size()));
  for (const DemoEvent& e : demo.events) WriteEvent(out, e);
  WriteInt32(out, demo.startX);
  WriteInt32(out, demo.startY);
  return std::vector<uint8_t>(out.Data(), out.Data() + out.Size());
}

// Fills a local demo first, so the caller's stays untouched on failure.
bool DecodeDemo(const uint8_t* bytes, uint32_t size, DemoData* demo) {
  if (!bytes || size == 0) return false;
  MemoryStream in(bytes, size);
  DemoData read;
  ReadString(in, read.mapName);
  uint32_t count = 0;
  ReadUInt32(in, count);
  if (!in.IsOk()) return false;
  // The events and the start cursor must all be there.
  const uint64_t need = static_cast<uint64_t>(count) * kDemoEventBytes + 8;
  // Three events need 3 * 20 + 8 = 68 bytes. Checked before the resize, so a damaged count can't
  // claim huge memory, and in 64 bits, so the product can't wrap.
  if (need > in.Remaining()) return false;
  read.events.resize(count);
  for (DemoEvent& e : read.events) ReadEvent(in, e);
  ReadInt32(in, read.startX);
  ReadInt32(in, read.startY);
  if (!in.IsOk()) return false;
  *demo = std::move(read);
  return true;
}
