// The game step: one per new 16 ms tick with no catch-up, its order, the drain of the queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameStep.h"
#include "InputQueue.h"
#include "ModuleGlobals.h"
#include "DemoManager.h"
#include "FakeUiServices.h"
#include "GameArea.h"
#include "GameAreaManager.h"
#include "InputHandlers.h"
#include "InputTarget.h"
#include "Screen.h"
#include "ModuleInput.h"
#include "GameUiServices.h"
#include "platform/clock.h"

namespace {

std::vector<std::string> gTrace;

void Trace(const std::string& what) { gTrace.push_back(what); }

// The current screen: its Think is the step's.
class TracingScreen : public Screen {
 public:
  void Create() override {}
  void Arrange() override {}
  void Show() override { active = true; }
  void Hide() override { active = false; }
  void Think() override { Trace("screen"); }
};

// Keyboard steering shows itself by moving the real pointer.
class TracingUi : public uitest::FakeUiServices {
 public:
  void WarpPointer(int32_t x, int32_t y) override {
    Trace("steer");
    counterAtWarp = gStepCounter;
    FakeUiServices::WarpPointer(x, y);
  }
  uint32_t counterAtWarp = 0;
};

// In play, with nothing taken by the aim, so events that play leaves reach the UI.
class PlayingTarget : public InputTarget {
 public:
  bool InGame() override { return inGame; }
  int PlayState() override { return kPlayPlaying; }
  bool RotateAim(int delta) override {
    Trace("wheel " + std::to_string(delta));
    return true;
  }
  bool ReleaseOrFire() override {
    Trace("lup");
    return true;
  }
  bool inGame = false;
};

class GameStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(5000);
    InstallUiServices(&ui);
    InstallInputTarget(&play);
    gAreaManager = new GameAreaManager();
    area = new GameArea();
    gAreaManager->Register(area);
    area->SetRect(-100, -100, 900, 700);
    area->onThink = [](GameArea*) { Trace("areas"); };
    area->onKeyDown = [](GameArea*, int32_t key) { Trace("down " + std::to_string(key)); };
    area->onKeyUp = [](GameArea*, int32_t key) { Trace("up " + std::to_string(key)); };
    area->onMouseMove = [](GameArea*, int32_t x, int32_t y) {
      Trace("move " + std::to_string(x) + "," + std::to_string(y));
    };
    area->Show();
    area->SetFocus();
    ui.mouse = {400, 300};
    SetCurrentScreen(&screen);
    UiServices().LatchClock();
    ResetStepPacing();
    ResetInputHandlers();
    gInputQueue.Clear();
    gModuleInitialized = true;
    gWindowed = false;
    gTrace.clear();
  }
  void TearDown() override {
    ClearCurrentScreen();
    delete gDemoManager;
    gDemoManager = nullptr;
    delete gAreaManager;
    gAreaManager = nullptr;
    InstallInputTarget(nullptr);
    InstallUiServices(nullptr);
    ResetInputHandlers();
    gInputQueue.Clear();
    gModuleInitialized = false;
    gWindowed = false;
  }
  int Steps() const { return static_cast<int>(std::count(gTrace.begin(), gTrace.end(), "screen")); }

  TracingUi ui;
  PlayingTarget play;
  TracingScreen screen;
  GameArea* area = nullptr;
};

}  // namespace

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
  InstallUiServices(nullptr);  // the engine's clock, latched at the end of every think
  ThinkModule();  // starts the count at 5000
  platform::SetVirtualClock(5016);
  ThinkModule();  // still sees 5000
  EXPECT_EQ(0, Steps());
  ThinkModule();  // sees 5016
  EXPECT_EQ(1, Steps());
  EXPECT_EQ(1u, gStepCounter);
}

TEST_F(GameStepTest, WindowedThinkPausesFiveMilliseconds) {
  gWindowed = true;
  for (int i = 0; i < 100; ++i) ThinkModule();
  EXPECT_EQ(5500u, platform::TickCount());
  // The last think saw 5495: tick 30.
  EXPECT_EQ(30, Steps());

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
  play.inGame = true;
  gSteerRightHeld = true;
  // The demo player replays a move recorded for this step.
  gDemoManager = new DemoManager();
  gDemoManager->demoFileName = "demo";
  gDemoManager->events = {DemoEvent{1, MakePointerEvent(kInputMouseMove, 1, 1)}};
  gDemoManager->inputHandlers.onMouseMove = [](int, int) { Trace("demos"); };

  InputKeyDown(0x61);
  InputMouseMove(3, 7);
  InputKeyUp(0x41);
  gDemoManager->playing = true;  // from now on the player's own input is swallowed
  RunGameStep();
  const std::vector<std::string> want = {"down 97", "move 3,7", "up 65", "steer", "areas", "screen", "demos"};
  EXPECT_EQ(want, gTrace);
  EXPECT_EQ(1u, ui.counterAtWarp);
  ASSERT_FALSE(ui.warps.empty());
  EXPECT_EQ(13, ui.warps.back().x);
}

TEST_F(GameStepTest, EventsQueuedDuringTheDrainGoInTheSameDrain) {
  // The Up key turns the aim with a wheel event of its own.
  play.inGame = true;
  InputKeyDown(0x26);
  InputLButtonUp(1, 1);
  RunGameStep();
  const std::vector<std::string> want = {"lup", "wheel -1", "areas", "screen"};
  EXPECT_EQ(want, gTrace);
  EXPECT_EQ(0u, gInputQueue.Size());
}

TEST_F(GameStepTest, UnknownTypesAreSkipped) {
  InputEvent odd;
  odd.type = 12;
  gInputQueue.Append(odd);
  InputKeyDown(1);
  RunGameStep();
  const std::vector<std::string> want = {"down 1", "areas", "screen"};
  EXPECT_EQ(want, gTrace);
}
