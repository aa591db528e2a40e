// The input entry points: 16-byte events, signed 16-bit arguments, the demo rules, the guard.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "InputEvent.h"
#include "InputQueue.h"
#include "ModuleGlobals.h"
#include "DemoManager.h"
#include "FakeUiServices.h"
#include "TestSupport.h"
#include "ModuleInput.h"

namespace {

// The real demo player, its flags set by hand; the services record the cursor.
class InputQueueTest : public ::testing::Test, public uitest::UiFixture {
 protected:
  void SetUp() override {
    // The queue is a global shared by all the tests here, so it is emptied before and after each
    // one. An event left behind would upset the size checks of the next.
    gInputQueue.Clear();
    gDemoManager = new DemoManager();
    gDemoManager->demoFileName = "t.dem";
    // The entry points queue nothing while this flag is false, so the fixture raises it by hand
    // instead of running the real start-up.
    gModuleInitialized = true;
  }
  void TearDown() override {
    gInputQueue.Clear();
    // Lowered before the delete, so the player is destroyed as one that isn't recording, whatever
    // the test left set.
    gDemoManager->recording = false;
    delete gDemoManager;
    gDemoManager = nullptr;
    gModuleInitialized = false;
  }
  testsupport::TempProgramFolder folder_;
};

TEST(InputEventTest, SixteenBytesInFileOrder) {
  // The x argument keeps only its low 16 bits: 0x01020304 becomes 0x0304, stored as 04 03 00 00.
  // The wheel delta -2 ends up as FE FF, in front of the key code.
  InputEvent e = MakeWheelEvent(0x01020304, 0x0506, -2);
  e.keyCode = 0x0A0B;
  e.type = 0x11223344;
  unsigned char bytes[16];
  // The raw memory is compared, so the order, width and padding of the fields all count. The
  // expected bytes are those of a little-endian machine.
  std::memcpy(bytes, &e, sizeof bytes);
  const unsigned char expected[16] = {0x44, 0x33, 0x22, 0x11, 0x04, 0x03, 0x00, 0x00,
                                      0x06, 0x05, 0x00, 0x00, 0xFE, 0xFF, 0x0B, 0x0A};
  EXPECT_EQ(0, std::memcmp(bytes, expected, 16));
  InputEvent fresh;
  // The OR of the five fields is zero only when each of them is zero.
  EXPECT_EQ(0, fresh.type | fresh.x | fresh.y | fresh.wheelDelta | fresh.keyCode);
}

TEST(InputEventTest, ArgumentsAreSignedLow16Bits) {
  struct Case { int32_t in; int16_t out; };
  // Bit 15 decides the sign: 0xFFF6 is 65526, and less 65536 that is -10. Higher bits are dropped,
  // so 0x12345 gives 0x2345 and 0xFFFF0064 gives 100 although the whole number is negative.
  const Case cases[] = {
      {0, 0}, {799, 799}, {0xFFF6, -10}, {0x7FFF, 32767}, {0x8000, -32768},
      {-1, -1}, {0x12345, 0x2345}, {static_cast<int32_t>(0xFFFF0064u), 100},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, LowSigned16(c.in)) << std::hex << c.in;
}

TEST_F(InputQueueTest, EachEntryPointQueuesItsType) {
  InputRButtonDown(1, 2);
  InputRButtonUp(3, 4);
  InputLButtonDown(5, 6);
  InputLButtonUp(7, 8);
  InputDblClk(9, 10);
  InputMouseMove(0xFFF6, 0x10000 + 20);  // captured left of the window
  InputMouseWheel(11, 12, -120);
  InputKeyUp(0x41);
  InputKeyDown(0x61);
  struct Want { int32_t type, x, y; int16_t delta, key; };
  // One row per call above, in the same order, with the types running from 1 to 9. The move at
  // (0xFFF6, 0x10000 + 20) must arrive as (-10, 20). Mouse rows have key 0, key rows have position
  // 0.
  const Want want[] = {{1, 1, 2, 0, 0}, {2, 3, 4, 0, 0},   {3, 5, 6, 0, 0},
                       {4, 7, 8, 0, 0}, {5, 9, 10, 0, 0},  {6, -10, 20, 0, 0},
                       {7, 11, 12, -120, 0}, {8, 0, 0, 0, 0x41}, {9, 0, 0, 0, 0x61}};
  // An assertion that ends the test, because the loop below runs to the queue's size and would
  // read past the end of want if more had been queued.
  ASSERT_EQ(std::size(want), gInputQueue.Size());
  for (size_t i = 0; i < gInputQueue.Size(); ++i) {
    const InputEvent e = gInputQueue.At(i);
    EXPECT_EQ(want[i].type, e.type) << i;
    EXPECT_EQ(want[i].x, e.x) << i;
    EXPECT_EQ(want[i].y, e.y) << i;
    EXPECT_EQ(want[i].delta, e.wheelDelta) << i;
    EXPECT_EQ(want[i].key, e.keyCode) << i;
  }
}

TEST_F(InputQueueTest, NothingIsQueuedBeforeStartUp) {
  gModuleInitialized = false;
  InputKeyDown(65);
  InputKeyUp(65);
  InputLButtonDown(1, 1);
  InputLButtonUp(1, 1);
  InputDblClk(1, 1);
  InputRButtonDown(1, 1);
  InputRButtonUp(1, 1);
  InputMouseMove(1, 1);
  InputMouseWheel(1, 1, 120);
  InputMouseLeave();
  ActivateModule();  // touches only what exists: nothing, and must not fail
  DeactivateModule();
  EXPECT_EQ(0u, gInputQueue.Size());
  EXPECT_TRUE(ui.cursorVisible);  // the mouse leaving hid nothing
}

TEST_F(InputQueueTest, MouseLeaveActsAtOnceUnlessADemoPlays) {
  InputMouseLeave();
  EXPECT_FALSE(ui.cursorVisible);
  EXPECT_EQ(0u, gInputQueue.Size());
  // Shown again by hand, since the first call hid it. Otherwise the second check couldn't tell
  // whether the call during the demo did anything.
  ui.cursorVisible = true;
  gDemoManager->playing = true;
  InputMouseLeave();
  EXPECT_TRUE(ui.cursorVisible);
}

// Which input reaches the queue while a demo plays or records, and what the demo player is told.
TEST_F(InputQueueTest, DemoRules) {
  enum Entry { KeyUp, KeyDown, LUp, LDown, RDown, Move, Wheel };
  // The key counts only for KeyUp and KeyDown; the mouse rows pass 0 and use fixed positions. An
  // empty call means that neither flag of the demo player may change.
  struct Case {
    const char* name;
    Entry entry;
    int key;
    bool playing, recording;
    bool queued;
    const char* call;  // what the demo player was told: "next:false" ends the run, "stop" the recording
    bool recorded;
  };
  const Case cases[] = {
      {"esc up ends the run", KeyUp, 27, true, false, false, "next:false", false},
      {"enter up ends the run", KeyUp, 13, true, false, false, "next:false", false},
      {"space up ends the run", KeyUp, 32, true, false, false, "next:false", false},
      {"other key up swallowed", KeyUp, 65, true, false, false, "", false},
      {"key down swallowed", KeyDown, 27, true, false, false, "", false},
      {"left up ends the run", LUp, 0, true, false, false, "next:false", false},
      {"left down swallowed", LDown, 0, true, false, false, "", false},
      {"right down swallowed", RDown, 0, true, false, false, "", false},
      {"move swallowed", Move, 0, true, false, false, "", false},
      {"wheel swallowed", Wheel, 0, true, false, false, "", false},
      {"esc down stops recording first", KeyDown, 27, false, true, true, "stop", false},
      {"esc up stops recording first", KeyUp, 27, false, true, true, "stop", false},
      {"other key recorded", KeyDown, 65, false, true, true, "", true},
      {"click recorded", LUp, 0, false, true, true, "", true},
      {"plain play", KeyUp, 27, false, false, true, "", false},
      // The upper bits don't count: 0x1001B is Esc.
      {"esc in the low word", KeyUp, 0x1001B, true, false, false, "next:false", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Queue, recorded events and both flags are set afresh, because an earlier row may have ended
    // the run, stopped the recording or left an event.
    gInputQueue.Clear();
    DemoManager& demo = *gDemoManager;
    demo.events.clear();
    demo.playing = c.playing;
    demo.recording = c.recording;
    switch (c.entry) {
      case KeyUp: InputKeyUp(c.key); break;
      case KeyDown: InputKeyDown(c.key); break;
      case LUp: InputLButtonUp(10, 20); break;
      case LDown: InputLButtonDown(10, 20); break;
      case RDown: InputRButtonDown(10, 20); break;
      case Move: InputMouseMove(10, 20); break;
      case Wheel: InputMouseWheel(10, 20, 120); break;
    }
    EXPECT_EQ(c.queued ? 1u : 0u, gInputQueue.Size());
    // Made a std::string so that the comparisons below look at the text and not at the pointers.
    const std::string call = c.call;
    // The run ended: nothing plays any more. The recording stopped: the Esc that
    // stopped it was queued after, so it isn't in the demo.
    EXPECT_EQ(c.playing && call != "next:false", demo.playing);
    // The flag shows what the player was told: after "stop" it must be down, in the other
    // recording rows still up.
    EXPECT_EQ(c.recording && call != "stop", demo.recording);
    EXPECT_EQ(c.recorded ? 1u : 0u, demo.events.size());
  }
}

}  // namespace
