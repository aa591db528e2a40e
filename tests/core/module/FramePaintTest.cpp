// One frame: drawn only when started and allowed, the UI between erase and flip, the demo caption's blink.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "EngineDdraw.h"
#include "EngineFrameClock.h"
#include "FramePaint.h"
#include "ModuleGlobals.h"
#include "DemoManager.h"
#include "GameArea.h"
#include "GameAreaManager.h"
#include "InputTarget.h"
#include "ModuleLifecycle.h"
#include "TestSupport.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace {

// Paints frames on a headless display and judges them from outside: by the count of recorded
// frames, the runs of one UI area's paint callback, the pixels of the newest frame and the blink
// flag. The fixture starts the module over a temporary program folder with a virtual clock, then
// adds its own area and an input target that can report an open console. Tests change the state
// that painting looks at, then paint again; one that moves the clock samples the frame clock
// first.
int32_t Proc(uint32_t, uint32_t, uint32_t, int32_t) { return 0; }

int gAreaPaints = 0;

class FramePaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetHeadless();
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(10000);
    SampleFrameClock();
    window_ = std::make_unique<testsupport::HeadlessWindow>(105, 30, &Proc);
    const uint32_t window = window_->Id();
    folder_.Write("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 1\r\n");
    // Font 0, so the frame's own texts show.
    namespace fs = std::filesystem;
    // A failed copy does not fail the fixture: the frame rate test asserts fonts.txt itself, and
    // the others look at counts and flags, not at text.
    for (const char* part : {"Data/Text", "Data/Images/Fonts"}) {
      std::error_code ignored;  // checked where the texts matter
      fs::create_directories(fs::path(folder_.Path()) / part, ignored);
      fs::copy(fs::path(testsupport::DistDir()) / part, fs::path(folder_.Path()) / part,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing, ignored);
    }
    ModuleStartUp(window);
    gAreaPaints = 0;
    // An area of the UI, off the corners the frame's own texts use.
    GameArea* area = new GameArea();
    gAreaManager->Register(area);
    area->SetRect(700, 500, 710, 510);
    area->onPaint = [](GameArea*) { ++gAreaPaints; };
    area->Show();
    InstallInputTarget(&console);
  }
  void TearDown() override {
    // The target is a member of the fixture, so the global pointer to it is withdrawn before the
    // module goes down and the fixture dies.
    InstallInputTarget(nullptr);
    ModuleShutDown();
    platform::ResetHeadless();
    platform::ResetHeadlessDisplay();
  }
  // The in-game console, open or not.
  class ConsoleTarget : public InputTarget {
   public:
    bool ConsoleOpen() override { return open; }
    bool open = false;
  };

  testsupport::TempProgramFolder folder_;
  std::unique_ptr<testsupport::HeadlessWindow> window_;
  ConsoleTarget console;
};

TEST_F(FramePaintTest, DrawsOnlyWhenStartedAndAllowed) {
  const size_t before = platform::HeadlessFrameCount();
  PaintModuleFrame();
  EXPECT_EQ(before + 1, platform::HeadlessFrameCount());
  EXPECT_EQ(1, gAreaPaints);

  // The loading clock draws meanwhile.
  gDdraw->SetPaintEnabled(false);
  PaintModuleFrame();
  EXPECT_EQ(before + 1, platform::HeadlessFrameCount());
  EXPECT_EQ(1, gAreaPaints);
  gDdraw->SetPaintEnabled(true);

  // Set back to true below, so that TearDown shuts down a module that still counts as started.
  gModuleInitialized = false;
  PaintModuleFrame();
  EXPECT_EQ(1, gAreaPaints);
  gModuleInitialized = true;
}

// How many pixels of the newest frame inside the rectangle are not the erased black.
int LitPixels(int left, int top, int right, int bottom) {
  platform::RecordedFrame f;
  // With no recorded frame the result is -1, which fails a check for 0 lit pixels and also does
  // not pass as lit.
  if (!platform::HeadlessFrame(0, &f)) return -1;
  const int bpp = platform::BytesPerPixel(f.format);
  int lit = 0;
  for (int y = top; y < bottom && y < f.height; ++y)
    for (int x = left; x < right && x < f.width; ++x) {
      const uint8_t* p = f.pixels.data() + (static_cast<size_t>(y) * f.width + x) * bpp;
      bool any = false;
      // In a 4-byte format byte 3 is left out, so a pixel of 0, 0, 0, 255 still counts as black.
      for (int b = 0; b < bpp; ++b) any = any || (p[b] != 0 && !(bpp == 4 && b == 3));
      lit += any ? 1 : 0;
    }
  return lit;
}

TEST_F(FramePaintTest, FrameRateAtTheTopLeftUnlessTheConsoleIsOpen) {
  ASSERT_TRUE(folder_.Exists("Data/Text/fonts.txt")) << "the fonts are built by the data target";
  struct Case {
    const char* name;
    bool showFps, consoleOpen, shown;
  };
  const Case cases[] = {
      {"Show_Fps off", false, false, false},
      {"Show_Fps on, on every screen", true, false, true},
      {"the console slides or shows", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gShowFps = c.showFps;
    console.open = c.consoleOpen;
    PaintModuleFrame();
    const int lit = LitPixels(0, 0, 80, 24);
    EXPECT_EQ(c.shown, lit > 0) << lit;
    EXPECT_EQ(0, LitPixels(200, 200, 400, 400));  // nothing else draws here
  }
  gShowFps = false;
}

// The flag flips when more than 650 ms have passed since the last flip: 10650 is exactly 650 after
// the start and changes nothing, 10651 flips it on, 11301 is again just 650 later, and 11302 flips
// it off.
TEST_F(FramePaintTest, DemoCaptionBlinksEveryMoreThan650Ms) {
  gDemoManager->playing = true;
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
