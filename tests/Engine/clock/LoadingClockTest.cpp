// The loading clock: frame names, the tick's timing and drawing, nesting, and stopping it safely.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "ClockRecorder.h"
#include "LoadingClock.h"
#include "WorkerThread.h"
#include "platform/clock.h"

namespace {

const std::string kFolder = "Data\\Images\\Anim\\Clock\\";

class LoadingClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(50000);
    SetClockDisplay(&display_);
  }
  void TearDown() override {
    SetClockDisplay(nullptr);
    platform::UseVirtualClock(true);
    EXPECT_EQ(gClockNesting, 0);
  }
  // A load that works for MS of virtual time, letting the clock's thread run meanwhile.
  void Work(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 10) {
      platform::AdvanceVirtualClock(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ClockRecorder display_;
};

TEST_F(LoadingClockTest, FrameNamesHaveFiveDigits) {
  EXPECT_EQ(LoadingClock::FrameName(kFolder, 0), kFolder + "00000.rgb");
  EXPECT_EQ(LoadingClock::FrameName(kFolder, 9), kFolder + "00009.rgb");
  EXPECT_EQ(LoadingClock::FrameName(kFolder, 10), kFolder + "00010.rgb");
  EXPECT_EQ(LoadingClock::FrameName(kFolder, 12), kFolder + "00012.rgb");
  LoadingClock clock(LoadingClock::kFrameCount, 1000);
  ASSERT_EQ(clock.Frames().size(), 13u);
  EXPECT_EQ(clock.Frames().back(), kFolder + "00012.rgb");
}

TEST_F(LoadingClockTest, FirstTickWaitsThenFramesRunFromOneAndWrapToZero) {
  LoadingClock clock(LoadingClock::kFrameCount, 1000);
  LoadingClock::Tick(&clock);  // stores the start
  platform::AdvanceVirtualClock(999);
  LoadingClock::Tick(&clock);
  EXPECT_TRUE(display_.Calls().empty());
  EXPECT_FALSE(clock.HasDrawn());
  platform::AdvanceVirtualClock(1);
  LoadingClock::Tick(&clock);
  EXPECT_EQ(display_.Calls(), (std::vector<std::string>{"paint off", "erase 0",
                                                         "sprite 385,285 " + kFolder + "00001.rgb key 1 alpha 0",
                                                         "flip"}));
  EXPECT_FALSE(display_.PaintEnabled());
  for (int i = 0; i < 12; ++i) LoadingClock::Tick(&clock);
  std::vector<std::string> frames = display_.Frames();
  ASSERT_EQ(frames.size(), 13u);
  EXPECT_EQ(frames[11], kFolder + "00012.rgb");
  EXPECT_EQ(frames[12], kFolder + "00000.rgb");
  // Painting is switched off once, at the first drawing only.
  int offs = 0;
  for (const std::string& c : display_.Calls()) offs += c == "paint off";
  EXPECT_EQ(offs, 1);
}

// The first tick may fall on tick count 0, and the delay may run across the point where
// the tick count wraps: neither draws early nor waits longer than the delay.
TEST_F(LoadingClockTest, DelayHoldsAtTickZeroAndAcrossTheWrap) {
  for (uint32_t start : {0u, 0xFFFFFF00u, 0xFFFFFFFFu - 999u}) {
    display_.Clear();
    platform::SetVirtualClock(start);
    LoadingClock clock(LoadingClock::kFrameCount, 1000);
    LoadingClock::Tick(&clock);  // stores the start
    for (uint32_t step : {50u, 949u}) {
      platform::AdvanceVirtualClock(step);
      LoadingClock::Tick(&clock);
      EXPECT_EQ(display_.FrameCount(), 0u) << "start " << start << " after " << step;
    }
    platform::AdvanceVirtualClock(1);
    LoadingClock::Tick(&clock);
    EXPECT_EQ(display_.FrameCount(), 1u) << "start " << start;
    EXPECT_TRUE(clock.HasDrawn());
  }
}

TEST_F(LoadingClockTest, NestedLoadsShareOneClock) {
  LoadingClock* outer = nullptr;
  LoadingClock* inner = reinterpret_cast<LoadingClock*>(&display_);  // Start clears it
  LoadingClock::Start(outer, 300, 1000);
  EXPECT_EQ(gClockNesting, 1);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(outer->Thread(), nullptr);
  LoadingClock::Start(inner, 300, 1000);
  EXPECT_EQ(gClockNesting, 2);
  EXPECT_EQ(inner, nullptr);
  LoadingClock::Stop(inner);
  EXPECT_EQ(gClockNesting, 1);
  LoadingClock::Stop(outer);
  EXPECT_EQ(gClockNesting, 0);
  EXPECT_EQ(outer, nullptr);
}

TEST_F(LoadingClockTest, ShortLoadShowsNoClock) {
  {
    LoadingClockHandle load;
    Work(1100);
  }
  EXPECT_EQ(display_.FrameCount(), 0u);
  EXPECT_TRUE(display_.Calls().empty());  // painting was never touched
}

TEST_F(LoadingClockTest, LongLoadDrawsUntilItEndsAndPaintingComesBack) {
  {
    LoadingClockHandle load;
    for (int i = 0; i < 2000 && display_.FrameCount() < 3; ++i) Work(10);
    ASSERT_GE(display_.FrameCount(), 3u);
    EXPECT_FALSE(display_.PaintEnabled());
  }
  EXPECT_TRUE(display_.PaintEnabled());
  EXPECT_EQ(display_.Frames()[0], kFolder + "00001.rgb");
  EXPECT_EQ(display_.Calls().back(), "paint on");
  // The thread is gone: time passing draws nothing more.
  const size_t drawn = display_.FrameCount();
  Work(1000);
  EXPECT_EQ(display_.FrameCount(), drawn);
}

TEST_F(LoadingClockTest, AnExceptionLeavingTheLoadStillStopsTheClock) {
  try {
    LoadingClockHandle load;
    for (int i = 0; i < 2000 && display_.FrameCount() < 1; ++i) Work(10);
    throw std::runtime_error("load failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(gClockNesting, 0);
  EXPECT_TRUE(display_.PaintEnabled());
}

// A stop that falls right at the clock's first drawing must never leave painting
// off: the thread is joined before the flag is looked at.
TEST_F(LoadingClockTest, StoppingAtTheFirstDrawingNeverFreezesTheDisplay) {
  platform::UseVirtualClock(false);
  for (int i = 0; i < 150; ++i) {
    LoadingClock* clock = nullptr;
    LoadingClock::Start(clock, 1, 0);
    std::this_thread::sleep_for(std::chrono::microseconds((i * 37) % 3000));
    LoadingClock::Stop(clock);
    ASSERT_TRUE(display_.PaintEnabled()) << "after run " << i;
  }
}

}  // namespace
