// The clock during a long load, on the real display: both threads share the surfaces, the resources and the log.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "EngineDdraw.h"
#include "EngineFrameClock.h"
#include "EngineGameres.h"
#include "EngineLog.h"
#include "EngineRgb.h"
#include "LoadingClock.h"
#include "SurfaceManager.h"
#include "TestSupport.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

const std::string kClock = "Data\\Images\\Anim\\Clock\\";

struct ClockLoadTest : ::testing::Test {
  testsupport::TempProgramFolder folder;
  std::unique_ptr<testsupport::HeadlessWindow> windowHolder;

  void SetUp() override {
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(100000);
    platform::ResetHeadlessDisplay();
    platform::SetHeadlessDesktopBpp(32);
    for (int i = 0; i < LoadingClock::kFrameCount; ++i) {
      const std::string name = LoadingClock::FrameName("Data/Images/Anim/Clock/", i);
      folder.Write(name, testsupport::ReadFile(testsupport::DistDir() + "/" + name));
    }
    // The pictures the load itself reads: small squares of one colour each.
    for (int i = 0; i < 40; ++i) {
      std::vector<uint32_t> px(8 * 8, 0x204080u + static_cast<uint32_t>(i));
      std::vector<uint8_t> file = EncodeRgbFile(px.data(), 8, 8);
      folder.Write("Data/Images/Load/p" + std::to_string(i) + ".rgb", std::string(file.begin(), file.end()));
    }
    gLog = new EngineLog;
    gResManager = new EngineResManager(true);
    gResManager->OpenPackages();
    windowHolder = std::make_unique<testsupport::HeadlessWindow>(806, 625);
    gDdraw = new EngineDdraw(windowHolder->Id());
    gSurfaceManager = new SurfaceManager;
  }
  void StartDisplay(bool quads) {
    if (quads) folder.Write("Data/img.bmp", testsupport::ReadFile(testsupport::DistDir() + "/Data/img.bmp"));
    gDdraw->Setup(800, 600, 32, true, quads);
    ASSERT_TRUE(gDdraw->IsReady());
    ASSERT_EQ(static_cast<bool>(gDdraw->D3d()), quads);
  }
  void TearDown() override {
    delete gSurfaceManager;
    gSurfaceManager = nullptr;
    delete gDdraw;
    gDdraw = nullptr;
    windowHolder.reset();
    delete gResManager;
    gResManager = nullptr;
    delete gLog;
    gLog = nullptr;
    EXPECT_EQ(gClockNesting, 0);
  }

  // One step of a long load: time passes while the main thread reads pictures,
  // data files and the log, the way a screen's preload does.
  void LoadStep(int i) {
    platform::AdvanceVirtualClock(10);
    const std::string name = "Data\\Images\\Load\\p" + std::to_string(i % 40) + ".rgb";
    gSurfaceManager->GetSurfaceSize(name);
    ResBuffer bytes;
    gResManager->Extract("Data\\Images\\Load\\p" + std::to_string((i + 7) % 40) + ".rgb", bytes);
    gLog->Write("Loading step ", std::to_string(i));
    if (i % 25 == 0) gSurfaceManager->ReleaseAll();  // as freeing a map does
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  bool Logged(const std::string& line) const {
    for (uint32_t i = 0; i < gLog->LineCount(); ++i)
      if (gLog->Line(i) == line) return true;
    return false;
  }
};

class ClockLoadOnBothPaths : public ClockLoadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClockLoadOnBothPaths, ClockDrawsOverALongLoadAndPaintingComesBack) {
  StartDisplay(GetParam());
  const size_t before = platform::HeadlessFrameCount();
  {
    LoadingClockHandle load;
    for (int i = 0; i < 4000 && platform::HeadlessFrameCount() < before + 4; ++i) LoadStep(i);
    ASSERT_GE(platform::HeadlessFrameCount(), before + 4);
    EXPECT_FALSE(gDdraw->PaintEnabled());
  }
  EXPECT_TRUE(gDdraw->PaintEnabled());
  // The newest frame shows the clock in the middle of the screen: its rim at the top
  // centre, its key colour nowhere.
  platform::RecordedFrame frame;
  ASSERT_TRUE(platform::HeadlessFrame(0, &frame));
  ASSERT_EQ(frame.format, platform::PixelFormat::Xrgb8888);
  auto at = [&](int x, int y) {
    uint32_t v;
    std::memcpy(&v, &frame.pixels[(static_cast<size_t>(y) * frame.width + x) * 4], 4);
    return v & 0xFFFFFFu;
  };
  EXPECT_EQ(at(385 + 15, 285 + 1), 0x2E345Cu);  // the rim colour
  EXPECT_EQ(at(385, 285), 0u);                   // the keyed corner lets the black picture through
}

INSTANTIATE_TEST_SUITE_P(Paths, ClockLoadOnBothPaths, ::testing::Values(false, true));

// The first load of a session can begin before anything sampled the frame clock: the
// clock thread's first flip then samples it while the main thread, busy creating a
// screen's texts, reads it without touching the display.
TEST_F(ClockLoadTest, FrameClockIsSharedSafelyWithTheClockThread) {
  StartDisplay(false);
  gFrameClock = 0;
  uint32_t seen = 0;
  {
    LoadingClockHandle load;
    for (int i = 0; i < 4000 && gDdraw->PaintEnabled(); ++i) {
      platform::AdvanceVirtualClock(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(gDdraw->PaintEnabled());
    for (int i = 0; i < 200; ++i) {
      seen = FrameClock();
      platform::AdvanceVirtualClock(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_NE(seen, 0u);
  EXPECT_GE(platform::TickCount(), seen);
  gFrameClock = 0;
}

TEST_F(ClockLoadTest, MissingFrameIsLoggedAndTheClockGoesOn) {
  StartDisplay(false);
  std::remove((folder.Path() + "Data/Images/Anim/Clock/00002.rgb").c_str());
  const size_t before = platform::HeadlessFrameCount();
  {
    LoadingClockHandle load;
    // Frames 00001 to 00004: the missing one is due once.
    for (int i = 0; i < 4000 && platform::HeadlessFrameCount() < before + 4; ++i) LoadStep(i);
    ASSERT_GE(platform::HeadlessFrameCount(), before + 4);
  }
  const std::string missing = "Unable to get surface from: " + kClock + "00002.rgb";
  int logged = 0;
  for (uint32_t i = 0; i < gLog->LineCount(); ++i) logged += gLog->Line(i) == missing;
  EXPECT_EQ(logged, 1);
  EXPECT_FALSE(Logged("Unable to get surface from: " + kClock + "00003.rgb"));
  EXPECT_TRUE(gDdraw->PaintEnabled());
  // The frames after the missing one show the clock again.
  platform::RecordedFrame frame;
  ASSERT_TRUE(platform::HeadlessFrame(0, &frame));
  uint32_t rim;
  std::memcpy(&rim, &frame.pixels[(static_cast<size_t>(286) * frame.width + 400) * 4], 4);
  EXPECT_EQ(rim & 0xFFFFFFu, 0x2E345Cu);
}

}  // namespace
