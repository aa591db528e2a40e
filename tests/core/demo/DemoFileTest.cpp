// The demo file's bytes, field by field, and a reader that never runs past them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DemoFile.h"

namespace {

// A fixed demo with two events is encoded, and the bytes are compared with a handwritten list,
// decoded again, or damaged and offered to the decoder. Its values are picked to expose mistakes:
// negative numbers test sign handling, and 0x01020304 has four different bytes, so a wrong byte
// order can't pass.
DemoData KnownDemo() {
  DemoData demo;
  demo.mapName = "m1";
  DemoEvent move;
  move.stepOffset = 5;
  move.event.type = kInputMouseMove;
  move.event.x = -2;
  move.event.y = 300;
  DemoEvent wheel;
  wheel.stepOffset = 0x01020304;
  wheel.event.type = kInputMouseWheel;
  wheel.event.wheelDelta = -1;
  wheel.event.keyCode = 0x41;
  demo.events = {move, wheel};
  demo.startX = 400;
  demo.startY = -1;
  return demo;
}

}  // namespace

// Numbers go low byte first. An event takes 20 bytes, so the whole is 6 for the name with its
// length, 4 for the count, 40 for the events and 8 for the cursor: 58.
TEST(DemoFileTest, TheBytesOfAKnownRecording) {
  const std::vector<uint8_t> want = {
      2, 0, 0, 0, 'm', '1',                   // the map name
      2, 0, 0, 0,                             // two events
      5, 0, 0, 0, 6, 0, 0, 0,                 // step 5, a move
      0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 1, 0, 0,  // to (-2, 300)
      0, 0, 0, 0,                             // no wheel, no key
      4, 3, 2, 1, 7, 0, 0, 0,                 // step 0x01020304, a wheel turn
      0, 0, 0, 0, 0, 0, 0, 0,                 // at (0, 0)
      0xFF, 0xFF, 0x41, 0,                    // delta -1, key code 0x41
      0x90, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,  // the start cursor (400, -1)
  };
  EXPECT_EQ(want, EncodeDemo(KnownDemo()));
}

TEST(DemoFileTest, ReadsBackWhatWasWritten) {
  const std::vector<uint8_t> bytes = EncodeDemo(KnownDemo());
  DemoData read;
  ASSERT_TRUE(DecodeDemo(bytes.data(), static_cast<uint32_t>(bytes.size()), &read));
  EXPECT_EQ("m1", read.mapName);
  ASSERT_EQ(2u, read.events.size());
  EXPECT_EQ(5u, read.events[0].stepOffset);
  EXPECT_EQ(-2, read.events[0].event.x);
  EXPECT_EQ(-1, read.events[1].event.wheelDelta);
  EXPECT_EQ(0x41, read.events[1].event.keyCode);
  EXPECT_EQ(400, read.startX);
  EXPECT_EQ(-1, read.startY);
}

TEST(DemoFileTest, AShortFileOrACountItCantHoldIsRefused) {
  std::vector<uint8_t> bytes = EncodeDemo(KnownDemo());
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> huge = bytes;
  // The count sits at bytes 6 to 9, behind the four-byte name length and the two characters of the
  // name.
  huge[6] = 0xFF, huge[7] = 0xFF, huge[8] = 0xFF, huge[9] = 0xFF;  // 4 billion events
  std::vector<uint8_t> oneMore = bytes;
  // A third event would need 20 bytes, but only the 8 of the cursor are left.
  oneMore[6] = 3;
  const Case cases[] = {
      {"no bytes", {}},
      {"the cursor cut off", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)},
      {"a count of four billion", huge},
      {"one event more than there is", oneMore},
      {"only a name", {2, 0, 0, 0, 'm', '1'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoData read;
    // A refusal must leave the caller's demo as it was, so a marker goes in first.
    read.mapName = "untouched";
    EXPECT_FALSE(DecodeDemo(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &read));
    EXPECT_EQ("untouched", read.mapName);
  }
}
