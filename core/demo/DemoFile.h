// The demo file: a map name, input events stamped with their step, the start cursor, a checksum.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "InputEvent.h"

// One recorded event: the game step counted from the start of the recording, then
// the event itself. 20 bytes in the file, field by field.
struct DemoEvent {
  uint32_t stepOffset = 0;
  InputEvent event;
};

struct DemoData {
  std::string mapName;
  std::vector<DemoEvent> events;
  int32_t startX = 0;  // where the drawn cursor stood when the recording began
  int32_t startY = 0;
};

constexpr uint32_t kDemoEventBytes = 20;

// The file's bytes before the checksum trailer: the map name (a length and its
// characters), the event count, the events, the start cursor; little-endian.
std::vector<uint8_t> EncodeDemo(const DemoData& demo);

// Reads the bytes before the trailer. False when they don't hold a whole demo: a
// short file, or an event count the file's size can't carry, so a damaged count
// can never make the reader run on.
bool DecodeDemo(const uint8_t* bytes, uint32_t size, DemoData* demo);
