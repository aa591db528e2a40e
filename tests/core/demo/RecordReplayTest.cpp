// A recording made with the mouse on a shipped level plays back through the very same course, step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Ball.h"
#include "DemoManager.h"
#include "GameTestSupport.h"
#include "GameStep.h"
#include "InGameScreen.h"
#include "ModuleInput.h"
#include "ModuleLifecycle.h"
#include "PlayDigest.h"
#include "Screen.h"
#include "ScriptFunctions.h"
#include "TestSupport.h"
#include "platform/clock.h"
#include "platform/headless.h"

namespace {

struct Seen {
  uint32_t step;
  std::string digest;
};
std::vector<Seen> gSeen;

void Probe() { gSeen.push_back({gStepCounter, PlayDigest()}); }

// The digests of the steps after START, while there are any.
std::vector<std::string> After(uint32_t start, size_t count) {
  std::vector<std::string> out;
  for (const Seen& s : gSeen)
    if (s.step > start && out.size() < count) out.push_back(s.digest);
  return out;
}

class RecordReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<testsupport::BuiltGame>(folder_, "ask_fullscreen 0\r\nwindowed_mode 1\r\ndemo_enabled 1\r\nno_env 1\r\n");
    gSeen.clear();
    gStepProbe = &Probe;
  }
  void TearDown() override {
    gStepProbe = nullptr;
    game_.reset();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) RunGameStep();
  }

  testsupport::TempProgramFolder folder_;
  std::unique_ptr<testsupport::BuiltGame> game_;
};

}  // namespace

TEST_F(RecordReplayTest, PlaybackRunsTheRecordedCourseAtEveryStep) {
  ASSERT_TRUE(folder_.Exists("Data/maps/orbit_01.map")) << "the maps are made by the data set's build";
  // In play on a level, then F5 restarts it under the recorder.
  SetCurrentScreen(gInGameScreen);
  ASSERT_TRUE(LoadMap("data\\maps\\orbit_01.map", false));
  gInGameScreen->CreateShip();
  gInGameScreen->SetLives(1);  // a recording starts with three lives all the same
  InputKeyUp(0x74);
  Steps(1);
  ASSERT_TRUE(gDemoManager->Recording()) << folder_.Read("log.txt");
  const uint32_t recordStart = gDemoManager->startStep;

  // The mouse alone: sway a little, launch, then follow the ball as a player would.
  int x = 300;
  for (int step = 0; step < 1500; ++step) {
    const std::vector<Ball*> balls = gInGameScreen->LiveBalls();
    if (step < 60) {
      x += (step / 20) % 2 ? -5 : 5;
    } else if (!balls.empty() && balls[0]) {
      x = static_cast<int>(balls[0]->exactX) + (step % 7) - 3;
    }
    x = std::clamp(x, 40, 560);
    if (step % 2 == 0) InputMouseMove(x, 520);
    if (step == 80 || step == 400) InputLButtonDown(x, 520);
    if (step == 81 || step == 401) InputLButtonUp(x, 520);
    if (step % 97 == 0) InputMouseWheel(x, 520, step % 2 ? 120 : -120);
    Steps(1);
  }
  const size_t recorded = gDemoManager->events.size();
  ASSERT_GT(recorded, 700u);
  const uint32_t lastOffset = gDemoManager->events.back().stepOffset;
  InputKeyDown(27);  // stops and saves
  ASSERT_FALSE(gDemoManager->Recording());
  ASSERT_TRUE(folder_.Exists("Data/Demo/noname.dem"));
  Steps(37);  // play goes on a while: counters that outlive a level have moved

  // The demo list names it; the main menu would start it when idle.
  folder_.Write("Data\\demo\\demolist.txt", "noname.dem\r\n");
  const size_t recordingSeen = gSeen.size();
  gInGameScreen->QuitToMenu();
  gDemoManager->StartDemos();
  ASSERT_TRUE(gDemoManager->Playing());
  const uint32_t playStart = gDemoManager->startStep;
  int steps = 0;
  while (gDemoManager->Playing() && steps < 2000) {
    Steps(1);
    ++steps;
  }
  // It ends in the step of its last event, or when the ball is lost, as the recording
  // lost it.
  ASSERT_LE(steps, static_cast<int>(lastOffset));
  EXPECT_GT(steps, 600);

  const std::vector<std::string> recording = After(recordStart, steps);
  std::vector<Seen> playback(gSeen.begin() + static_cast<long>(recordingSeen), gSeen.end());
  gSeen = playback;
  const std::vector<std::string> replay = After(playStart, steps);
  ASSERT_EQ(recording.size(), replay.size());
  for (size_t i = 0; i < recording.size(); ++i)
    ASSERT_EQ(recording[i], replay[i]) << "the courses part at step " << i + 1;
  // The course was play: a ball in flight and something scored.
  EXPECT_NE(std::string::npos, recording[steps / 2].find(" ball ")) << recording[steps / 2];
  EXPECT_EQ(std::string::npos, recording[steps / 2].find("score 0 ")) << recording[steps / 2];
}
