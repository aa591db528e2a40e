// The game step: one per new 16 ms tick with no catch-up, its order, the drain of the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStep.h"
#include "InputHandlerTable.h"
#include "InputQueue.h"
#include "ModuleGlobals.h"
#include "ModuleHooks.h"
#include "ModuleInput.h"
#include "ModuleServices.h"
#include "platform/clock.h"

namespace {

std::vector<std::string> gTrace;

void Trace(const std::string& what) { gTrace.push_back(what); }

class GameStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(5000);
    LatchFrameClock();
    ResetStepPacing();
    gTrace.clear();
    gInputQueue.Clear();
    gModuleHooks = ModuleHooks();
    gInputHandlers = InputHandlerTable();
    gModuleHooks.thinkCurrentScreen = [] { Trace("screen"); };
    gModuleInitialized = true;
    gWindowed = false;
  }
  void TearDown() override {
    gModuleHooks = ModuleHooks();
    gInputHandlers = InputHandlerTable();
    gInputQueue.Clear();
    gModuleInitialized = false;
    gWindowed = false;
  }
};

TEST_F(GameStepTest, AtMostOneStepPerNewTickWithoutCatchUp) {
  struct Call { uint32_t now; bool step; const char* why; };
  const Call calls[] = {
      {1000, false, "the first think only starts the count"},
      {1005, false, "5 ms later"},
      {1015, false, "still tick 0"},
      {1016, true, "tick 1 begins"},
      {1021, false, "5 ms after a step"},
      {1031, false, "still tick 1"},
      {1071, true, "40 ms later: one step, not two"},
      {1079, false, "the tick 40 ms later began at 1064; the next begins at 1080"},
      {1080, true, "the following tick"},
      {1500, true, "a long pause: one step"},
      {1503, false, "and the count jumped to the present tick, 31"},
      {1511, false, "still tick 31"},
      {1512, true, "tick 32 begins at 1512"},
  };
  for (const Call& c : calls) EXPECT_EQ(c.step, StepDue(c.now)) << c.why << " at " << c.now;
}

TEST_F(GameStepTest, KeepsPacingWhenTheClockWraps) {
  // The tick count wraps after 2^32 ms; steps go on at the same pace through it,
  // both across the raw wrap and 2^32 ms after the first think.
  struct Call { uint32_t now; bool step; };
  const Call calls[] = {
      {0xFFFFFFE0u, false}, {0xFFFFFFF0u, true}, {0xFFFFFFFFu, false}, {0x00000000u, true},
      {0x0000000Fu, false}, {0x00000010u, true}, {0xFFFFFFD0u, true},  // 2^32 - 16 ms on
      {0xFFFFFFE0u, true},  {0xFFFFFFF0u, true}, {0x00000000u, true},  {0x00000008u, false},
  };
  for (const Call& c : calls) EXPECT_EQ(c.step, StepDue(c.now)) << std::hex << c.now;
}

TEST_F(GameStepTest, ThinkSeesTheClockOfThePreviousCall) {
  static int sSteps = 0;
  sSteps = 0;
  gModuleHooks.thinkCurrentScreen = [] { ++sSteps; };
  ThinkModule();  // starts the count at 5000
  platform::SetVirtualClock(5016);
  ThinkModule();  // still sees 5000
  EXPECT_EQ(0, sSteps);
  ThinkModule();  // sees 5016
  EXPECT_EQ(1, sSteps);
  EXPECT_EQ(1u, gStepCounter);
}

TEST_F(GameStepTest, WindowedThinkPausesFiveMilliseconds) {
  static int sSteps = 0;
  sSteps = 0;
  gModuleHooks.thinkCurrentScreen = [] { ++sSteps; };
  gWindowed = true;
  for (int i = 0; i < 100; ++i) ThinkModule();
  EXPECT_EQ(5500u, platform::TickCount());
  // The last think saw 5495: tick 30.
  EXPECT_EQ(30, sSteps);

  gWindowed = false;
  const uint32_t before = platform::TickCount();
  for (int i = 0; i < 10; ++i) ThinkModule();
  EXPECT_EQ(before, platform::TickCount());
}

TEST_F(GameStepTest, NothingThinksBeforeStartUp) {
  gModuleInitialized = false;
  for (uint32_t t = 5000; t < 5200; t += 16) {
    platform::SetVirtualClock(t);
    ThinkModule();
  }
  EXPECT_TRUE(gTrace.empty());
  EXPECT_EQ(0u, gStepCounter);
}

TEST_F(GameStepTest, OneStepInOrder) {
  static uint32_t sCounterSeenBySteering = 0;
  gInputHandlers.onKeyDown = [](int key) { Trace("down " + std::to_string(key)); };
  gInputHandlers.onKeyUp = [](int key) { Trace("up " + std::to_string(key)); };
  gInputHandlers.onMouseMove = [](int x, int y) { Trace("move " + std::to_string(x) + "," + std::to_string(y)); };
  gModuleHooks.steerByKeyboard = [] {
    sCounterSeenBySteering = gStepCounter;
    Trace("steer");
  };
  gModuleHooks.thinkAreas = [] { Trace("areas"); };
  gModuleHooks.updateDemos = [] { Trace("demos"); };

  InputKeyDown(0x61);
  InputMouseMove(-3, 7);
  InputKeyUp(0x41);
  RunGameStep();
  const std::vector<std::string> want = {"down 97", "move -3,7", "up 65", "steer", "areas", "screen", "demos"};
  EXPECT_EQ(want, gTrace);
  EXPECT_EQ(1u, sCounterSeenBySteering);
  EXPECT_EQ(0u, gInputQueue.Size());
}

TEST_F(GameStepTest, EventsQueuedDuringTheDrainGoInTheSameDrain) {
  // The Up key turns the aim with a wheel event of its own.
  gInputHandlers.onKeyDown = [](int key) {
    Trace("down " + std::to_string(key));
    if (key == 0x26) InputMouseWheel(300, 400, -1);
  };
  gInputHandlers.onMouseWheel = [](int x, int y, int delta) { Trace("wheel " + std::to_string(delta)); };
  gInputHandlers.onLButtonUp = [](int, int) { Trace("lup"); };
  InputKeyDown(0x26);
  InputLButtonUp(1, 1);
  RunGameStep();
  const std::vector<std::string> want = {"down 38", "lup", "wheel -1", "screen"};
  EXPECT_EQ(want, gTrace);
  EXPECT_EQ(0u, gInputQueue.Size());
}

TEST_F(GameStepTest, UnknownTypesAreSkipped) {
  InputEvent odd;
  odd.type = 12;
  gInputQueue.Append(odd);
  gInputHandlers.onKeyDown = [](int) { Trace("down"); };
  InputKeyDown(1);
  RunGameStep();
  const std::vector<std::string> want = {"down", "screen"};
  EXPECT_EQ(want, gTrace);
}

}  // namespace
