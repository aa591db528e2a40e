// One frame: drawn only when started and allowed, the UI between erase and flip, the demo caption's blink.
#include <gtest/gtest.h>

#include "EngineDdraw.h"
#include "EngineFrameClock.h"
#include "FramePaint.h"
#include "ModuleGlobals.h"
#include "ModuleHooks.h"
#include "ModuleLifecycle.h"
#include "TestSupport.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace {

int32_t Proc(uint32_t, uint32_t, uint32_t, int32_t) { return 0; }

int gAreaPaints = 0;
bool gPlaying = false;

class FramePaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetHeadless();
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(10000);
    SampleFrameClock();
    platform::WindowClass wc;
    wc.name = "Plinkar2_Loader";
    wc.proc = &Proc;
    ASSERT_TRUE(platform::RegisterWindowClass(wc));
    platform::WindowDesc desc;
    desc.className = wc.name;
    desc.width = 105;
    desc.height = 30;
    const uint32_t window = platform::CreateWindow(desc);
    folder_.Write("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 1\r\n");
    ModuleStartUp(window);
    gAreaPaints = 0;
    gPlaying = false;
    gModuleHooks.paintAreas = [] { ++gAreaPaints; };
    gModuleHooks.demoPlaying = [] { return gPlaying; };
  }
  void TearDown() override {
    ModuleShutDown();
    platform::ResetHeadless();
    platform::ResetHeadlessDisplay();
  }
  testsupport::TempProgramFolder folder_;
};

TEST_F(FramePaintTest, DrawsOnlyWhenStartedAndAllowed) {
  const size_t before = platform::HeadlessFrameCount();
  PaintModuleFrame();
  EXPECT_EQ(before + 1, platform::HeadlessFrameCount());
  EXPECT_EQ(1, gAreaPaints);

  // The loading clock draws meanwhile.
  gDdraw->paintEnabled = false;
  PaintModuleFrame();
  EXPECT_EQ(before + 1, platform::HeadlessFrameCount());
  EXPECT_EQ(1, gAreaPaints);
  gDdraw->paintEnabled = true;

  gModuleInitialized = false;
  PaintModuleFrame();
  EXPECT_EQ(1, gAreaPaints);
  gModuleInitialized = true;
}

TEST_F(FramePaintTest, DemoCaptionBlinksEveryMoreThan650Ms) {
  gPlaying = true;
  struct Frame { uint32_t now; bool on; };
  const Frame frames[] = {
      {10000, false},  // the first frame of a demo starts the blink
      {10300, false}, {10650, false}, {10651, true}, {11301, true}, {11302, false},
  };
  for (const Frame& f : frames) {
    platform::SetVirtualClock(f.now);
    SampleFrameClock();
    PaintModuleFrame();
    EXPECT_EQ(f.on, gBlinkOn) << f.now;
  }
}

}  // namespace
