// Switching between windowed and full screen from play: the fall-back, the fatal double failure, the flag kept.
#include <gtest/gtest.h>

#include "EngineErrors.h"
#include "InGameFixture.h"
#include "ModuleGlobals.h"

using ingametest::InGameFixture;

namespace {

struct SetupCall {
  int32_t width, height, bpp;
  bool windowed, d3d;
};
// Global because the screen takes the set-up as a plain function pointer, which cannot carry a
// test's own state.
std::vector<SetupCall> gCalls;
int gFailures = 0;  // the next this many set-ups fail

// The call is recorded before it may fail, so failed attempts count in gCalls too. With gFailures
// at 1 the first call fails and the next succeeds. The mode asked for is reported through cameUp
// in both cases.
bool FakeSetup(int32_t w, int32_t h, int32_t bpp, bool windowed, bool d3d, bool* cameUp) {
  gCalls.push_back({w, h, bpp, windowed, d3d});
  *cameUp = windowed;
  if (gFailures > 0) {
    --gFailures;
    return false;
  }
  return true;
}

class DisplayToggleTest : public ::testing::Test {
 protected:
  DisplayToggleTest() {
    gCalls.clear();
    gFailures = 0;
    f.screen->displaySetup = &FakeSetup;
    // Values unlike the 800 and 16 of windowed mode, so a recorded call shows whether it used
    // these globals or the fixed size.
    gScreenWidth = 1024;
    gScreenHeight = 768;
    gBitsPerPixel = 32;
    gUseD3D = true;
  }
  // These globals outlive the fixture, so later tests in the same process would otherwise start
  // with 1024 x 768.
  ~DisplayToggleTest() override {
    gScreenWidth = 800;
    gScreenHeight = 600;
    gBitsPerPixel = 16;
    gWindowed = false;
  }
  InGameFixture f;
};

}  // namespace

TEST_F(DisplayToggleTest, SwitchesToTheOppositeMode) {
  f.ui.ui.windowed = false;
  f.screen->ToggleDisplayMode();
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].width, 800);
  EXPECT_EQ(gCalls[0].bpp, 16);
  EXPECT_TRUE(gCalls[0].windowed);
  EXPECT_TRUE(gWindowed);

  gCalls.clear();
  f.ui.ui.windowed = true;
  f.screen->ToggleDisplayMode();
  ASSERT_EQ(gCalls.size(), 1u);
  // The full-screen size still comes from the globals, so the windowed switch before it did not
  // overwrite them with 800 and 16.
  EXPECT_EQ(gCalls[0].width, 1024);
  EXPECT_EQ(gCalls[0].height, 768);
  EXPECT_EQ(gCalls[0].bpp, 32);
  EXPECT_FALSE(gCalls[0].windowed);
  EXPECT_TRUE(gCalls[0].d3d);
  EXPECT_FALSE(gWindowed);
}

TEST_F(DisplayToggleTest, AFailedSwitchFallsBackToFullScreenAndTheFlagSaysSo) {
  f.ui.ui.windowed = false;
  gFailures = 1;
  f.screen->ToggleDisplayMode();
  ASSERT_EQ(gCalls.size(), 2u);
  EXPECT_TRUE(gCalls[0].windowed);
  // The fall-back ignores the configured 1024 x 768 x 32 and Direct3D, and its width is written
  // back to gScreenWidth.
  EXPECT_EQ(gCalls[1].width, 800);
  EXPECT_EQ(gCalls[1].bpp, 16);
  EXPECT_FALSE(gCalls[1].windowed);
  EXPECT_FALSE(gCalls[1].d3d);
  EXPECT_EQ(gScreenWidth, 800);
  // The windowed switch failed: full screen came up, and that is what is written back.
  EXPECT_FALSE(gWindowed);
}

TEST_F(DisplayToggleTest, ASecondFailureEndsTheGame) {
  // Turns the fatal exit into a FatalExitSignal, so the test process lives on to check the code
  // and the log.
  ScopedFatalExitCatcher catcher;
  // One failure for the switch and one for the fall-back, which leaves nothing else to try.
  gFailures = 2;
  try {
    f.screen->ToggleDisplayMode();
    FAIL() << "no fatal exit";
  } catch (const FatalExitSignal& signal) {
    EXPECT_EQ(signal.exitCode, 1);
  }
  ASSERT_FALSE(f.ui.ui.logged.empty());
  EXPECT_EQ(f.ui.ui.logged.back(), "Unable to setup DirectDraw.");
}

TEST_F(DisplayToggleTest, NothingWhileTheConsoleSlides) {
  // No Think runs between the two calls, so the console is still moving when the switch is asked
  // for.
  f.screen->ToggleConsole();
  f.screen->ToggleDisplayMode();
  EXPECT_TRUE(gCalls.empty());
}
