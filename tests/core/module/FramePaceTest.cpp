// What reaches the window follows the game's steps: one frame for each step, none for a pass of
// the loop that ran no step, so a moving ball advances one step's way from each shown frame to
// the next, however the loop's passes fall against the 16 ms ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Ball.h"
#include "EngineText.h"
#include "FramePaint.h"
#include "GameStep.h"
#include "GameTestSupport.h"
#include "GameUiServices.h"
#include "InGameScreen.h"
#include "ModuleInput.h"
#include "ProfileMgr.h"
#include "Screen.h"
#include "TestSupport.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/present.h"

namespace {

// A frame that reached the (headless) window, the step it says it shows, and the moving
// ball's place in the game at that moment.
struct Shown {
  platform::RecordedFrame frame;
  uint32_t stamp = 0;
  const Ball* ball = nullptr;
  int ballX = 0, ballY = 0;
};

// Where the ball's picture around (x, y) in FIRST is found in NEXT, searching 6 pixels round (x, y)
// moved by the game's own move (dx, dy): the visible move.
void FindBall(const Shown& first, const Shown& next, int* foundX, int* foundY) {
  const platform::RecordedFrame& a = first.frame;
  const platform::RecordedFrame& b = next.frame;
  const int bpp = platform::BytesPerPixel(a.format);
  auto at = [bpp](const platform::RecordedFrame& f, int x, int y) {
    return &f.pixels[(static_cast<size_t>(y) * f.width + x) * bpp];
  };
  constexpr int kHalf = 3, kRange = 6;  // a patch inside the ball, whatever lies around it
  long best = std::numeric_limits<long>::max();
  for (int oy = -kRange; oy <= kRange; ++oy)
    for (int ox = -kRange; ox <= kRange; ++ox) {
      const int cx = next.ballX + ox, cy = next.ballY + oy;
      long sum = 0;
      for (int y = -kHalf; y < kHalf; ++y)
        for (int x = -kHalf; x < kHalf; ++x) {
          const int ax = first.ballX + x, ay = first.ballY + y, bx = cx + x, by = cy + y;
          if (ax < 0 || ay < 0 || bx < 0 || by < 0 || ax >= a.width || ay >= a.height || bx >= b.width ||
              by >= b.height)
            continue;
          const uint8_t* pa = at(a, ax, ay);
          const uint8_t* pb = at(b, bx, by);
          for (int i = 0; i < bpp; ++i) sum += std::abs(pa[i] - pb[i]);
        }
      if (sum < best) {
        best = sum;
        *foundX = cx;
        *foundY = cy;
      }
    }
}

class FramePaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<testsupport::BuiltGame>(folder_, "ask_fullscreen 0\r\nwindowed_mode 1\r\nno_env 1\r\n");
    for (int i = 0; i < 120; ++i) Pass(10);  // the logo gives way to the main menu
    EngineText maps;
    maps.Load("Data\\Levels\\orbit\\maps.txt");
    gProfileMgr->OpenPack(0, maps);
    SetCurrentScreen(gInGameScreen);
    gInGameScreen->ResetGame();
    gProfileMgr->MarkFirstHelpShown();  // play starts at once, with no help over it
    gProfileMgr->SetCurrentLevel(0);
    gInGameScreen->StartLevel(kLevelCurrent, 1);
  }
  void TearDown() override { game_.reset(); }

  // One pass of the loader's loop: think, paint, and a look at the empty message queue,
  // which lets EXTRA ms go by (think itself lets 5 ms go by, windowed).
  void Pass(uint32_t extra) {
    ThinkModule();
    PaintModuleFrame();
    platform::AdvanceVirtualClock(extra);
  }

  Ball* MovingBall() {
    for (Ball* b : gInGameScreen->LiveBalls())
      if (b && b->active && b->IsMoving()) return b;
    return nullptr;
  }

  testsupport::TempProgramFolder folder_;
  std::unique_ptr<testsupport::BuiltGame> game_;
};

TEST_F(FramePaceTest, EveryStepIsShownOnceAndTheBallMovesOneStepFromFrameToFrame) {
  // Passes of 5 ms and a little more, and now and then one longer than a step: the steps
  // then come late, one at a time (no catch-up), and each still gets its frame.
  const uint32_t extras[] = {1, 2, 1, 3, 9, 1, 1, 14, 2, 1, 4, 1, 30, 1, 2};
  std::vector<Shown> shown;
  const uint32_t firstStep = gStepCounter;
  size_t seen = platform::HeadlessFrameCount();
  for (int i = 0; i < 1500; ++i) {
    Ball* ball = MovingBall();
    if (ball) {
      InputMouseMove(std::clamp(ball->x, 40, 560), 400);  // the ship under the ball
    } else {
      (i % 2 ? InputLButtonUp : InputLButtonDown)(300, 400);  // a held ball is launched
    }
    Pass(extras[i % (sizeof extras / sizeof extras[0])]);
    const size_t now = platform::HeadlessFrameCount();
    ASSERT_LE(now, seen + 1) << "two frames in one pass";
    if (now == seen) continue;
    seen = now;
    Shown s;
    ASSERT_TRUE(platform::HeadlessFrame(0, &s.frame));
    s.stamp = platform::FrameStamp();
    s.ball = MovingBall();
    if (s.ball) {
      s.ballX = s.ball->x;
      s.ballY = s.ball->y;
    }
    shown.push_back(std::move(s));
  }
  const uint32_t steps = gStepCounter - firstStep;
  EXPECT_EQ(shown.size(), steps) << "a frame for each step, and none between steps";

  int doubles = 0, repeats = 0, moves = 0, misplaced = 0;
  double longest = 0;
  for (size_t i = 1; i < shown.size(); ++i) {
    const uint32_t d = shown[i].stamp - shown[i - 1].stamp;
    if (d == 0) ++repeats;
    if (d >= 2) ++doubles;
    // The moving ball in both frames, past the level's opening caption (which it may fly under).
    if (i < 200 || !shown[i].ball || shown[i].ball != shown[i - 1].ball) continue;
    int vx = 0, vy = 0;
    FindBall(shown[i - 1], shown[i], &vx, &vy);
    ++moves;
    // The picture shows the ball where the game has it...
    if (std::abs(vx - shown[i].ballX) > 1 || std::abs(vy - shown[i].ballY) > 1) ++misplaced;
    // ...and it moved by one step of speed 8 (a bounce may shorten the straight line).
    longest = std::max(longest, std::hypot(vx - shown[i - 1].ballX, vy - shown[i - 1].ballY));
  }
  EXPECT_EQ(repeats, 0) << "frames showing a step already shown";
  EXPECT_EQ(doubles, 0) << "frames two or more steps after the one before";
  ASSERT_GE(moves, 300);
  EXPECT_LE(misplaced, moves / 50) << "of " << moves << " moves";
  EXPECT_LE(longest, 10.5);
}

// The frame rate counts what reached the window: with frames drawn for each step, 62 or 63 a
// second, whatever the loop's passes come to.
TEST_F(FramePaceTest, TheFrameRateCountsTheFramesShown) {
  const size_t before = platform::HeadlessFrameCount();
  const uint32_t start = platform::TickCount();
  while (platform::TickCount() - start < 3000) Pass(1);
  const size_t frames = platform::HeadlessFrameCount() - before;
  EXPECT_NEAR(static_cast<double>(frames) / 3.0, 62.5, 1.0);
  EXPECT_NEAR(UiServices().FrameRate(), 62, 1);
}

}  // namespace
