// The demos shipped with the game replay to the step and the state they were recorded to end at.
//
// The demos are recorded by the game itself: with PLINKAR_UPDATE_GOLDEN=1 this test plays each
// plan below on its shipped level with the mouse alone (a player that follows the ball and
// catches what falls), records it through F5 and Esc, and writes the demo, the demo list and the
// expected end beside this test. Otherwise it replays the built data set's demos and compares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Ball.h"
#include "Bonus.h"
#include "DemoManager.h"
#include "GameTestSupport.h"
#include "GameMap.h"
#include "GameStep.h"
#include "InGameScreen.h"
#include "MainMenuScreen.h"
#include "ModuleInput.h"
#include "ModuleLifecycle.h"
#include "PlayDigest.h"
#include "Screen.h"
#include "ScriptFunctions.h"
#include "TestSupport.h"
#include "platform/clock.h"
#include "platform/headless.h"

namespace fs = std::filesystem;

namespace {

struct Plan {
  const char* name;
  const char* map;
  int steps;        // how long the player plays at most
  int stopFollow;   // from this step on the ball is let go (a lost life), or -1
  bool chase;       // catches falling bonuses while the ball is high
  int angle;        // how far off the ship's middle it takes the ball, in pixels
};

// What each shipped demo shows: bonuses and several balls, a lost life, a cleared level.
const Plan kPlans[] = {
    {"orbit.dem", "data\\maps\\orbit_01.map", 6000, -1, true, 14},
    {"dunes.dem", "data\\maps\\dunes_01.map", 6000, -1, true, -10},
    {"reef.dem", "data\\maps\\reef_01.map", 3000, 1400, true, 6},
};

std::string gLastDigest;
// The state of play in the last step the demo was still playing.
void Probe() {
  if (DemoPlaying()) gLastDigest = PlayDigest();
}

bool Updating() {
  const char* update = std::getenv("PLINKAR_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

std::string DemoSource() { return testsupport::SourceDir() + "/data/demo/"; }
// Each demo's name, the steps it plays and the digest of play in its last step.
std::string EndsFile() { return testsupport::SourceDir() + "/tests/core/demo/ShippedDemoEnds.txt"; }

// The game on a copy of the built data set, with the player's default settings.
class ShippedDemosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<testsupport::BuiltGame>(folder_, "ask_fullscreen 0\r\nwindowed_mode 1\r\ndemo_enabled 1\r\n");
    gStepProbe = &Probe;
  }
  void TearDown() override {
    gStepProbe = nullptr;
    game_.reset();
  }

  // Plays the demo alone, as the idle main menu would start it; the steps it ran.
  int Replay(const std::string& name) {
    folder_.Write("Data\\Demo\\demolist.txt", name + "\r\n");
    SetCurrentScreen(gMainMenuScreen);
    gDemoManager->StartDemos();
    int steps = 0;
    while (gDemoManager->Playing() && steps < 100000) {
      RunGameStep();
      ++steps;
    }
    return steps;
  }

  // The player of a plan: follows the lowest falling ball, catches bonuses when safe.
  std::string Record(const Plan& plan) {
    SetCurrentScreen(gInGameScreen);
    if (!LoadMap(plan.map, false)) return "map did not load";
    gInGameScreen->CreateShip();
    InputKeyUp(0x74);
    RunGameStep();
    if (!gDemoManager->Recording()) return "not recording";
    int x = 300;
    int maxBalls = 0, lowestLives = 3, after = -1;
    for (int step = 0; step < plan.steps; ++step) {
      const std::vector<Ball*> balls = gInGameScreen->LiveBalls();
      maxBalls = std::max(maxBalls, static_cast<int>(balls.size()));
      lowestLives = std::min(lowestLives, gInGameScreen->GetLives());
      const Ball* low = nullptr;
      for (const Ball* b : balls)
        if (b && (!low || b->exactY > low->exactY)) low = b;
      int target = x;
      if (low) target = static_cast<int>(low->exactX) + plan.angle * (((step / 500) % 3) - 1);
      if (plan.chase && gInGameScreen->map && (!low || low->exactY < 320 || low->direction.y < 0)) {
        for (GameMapObject* o : gInGameScreen->map->Objects())
          if (o && o->visible && o->IsKind(Bonus::ClassName()) && o->y > 380 && o->y < 540) target = o->x;
      }
      if (plan.stopFollow >= 0 && step >= plan.stopFollow) target = low && low->exactX > 300 ? 40 : 560;
      x = std::clamp(target, 30, 570);
      InputMouseMove(x, 520);
      if (step % 300 == 60) {
        InputLButtonDown(x, 520);
        InputLButtonUp(x, 520);
      }
      const int before = gInGameScreen->GetState();
      RunGameStep();
      // A cleared level or a lost last life: a few steps more, so playback gets there.
      if (after < 0 && gInGameScreen->GetState() != before &&
          (gInGameScreen->GetState() == kStateLevelComplete || gInGameScreen->GetState() == kStateGameOver))
        after = step;
      if (after >= 0 && step > after + 20) break;
    }
    InputKeyDown(27);
    RunGameStep();
    std::ostringstream out;
    out << "balls " << maxBalls << " lives " << lowestLives << " state " << gInGameScreen->GetState() << " events "
        << gDemoManager->events.size();
    return out.str();
  }

  // A fresh start of the game, as a player's next session would be.
  void Restart() {
    gStepProbe = nullptr;
    ModuleShutDown();
    ModuleStartUp(game_->Window());
    gStepProbe = &Probe;
  }

  testsupport::TempProgramFolder folder_;
  std::unique_ptr<testsupport::BuiltGame> game_;
};

}  // namespace

TEST_F(ShippedDemosTest, EachShippedDemoEndsAtItsRecordedStepAndState) {
  if (Updating()) {
    std::string list, expected;
    for (const Plan& plan : kPlans) {
      Restart();
      const std::string outcome = Record(plan);
      ASSERT_TRUE(folder_.Exists("Data/Demo/noname.dem")) << plan.name << ": " << outcome;
      const std::string bytes = folder_.Read("Data/Demo/noname.dem");
      folder_.Write(std::string("Data\\Demo\\") + plan.name, bytes);
      testsupport::WriteFile(DemoSource() + plan.name, bytes);
      Restart();
      const int steps = Replay(plan.name);
      std::printf("%s: %s; replays %d steps to: %s\n", plan.name, outcome.c_str(), steps, gLastDigest.c_str());
      list += std::string(plan.name) + "\r\n";
      expected += std::string(plan.name) + "\t" + std::to_string(steps) + "\t" + gLastDigest + "\n";
    }
    testsupport::WriteFile(DemoSource() + "demolist.txt", list);
    testsupport::WriteFile(EndsFile(), expected);
    return;
  }
  const std::vector<std::string> lines = testsupport::SplitLines(testsupport::ReadFile(EndsFile()));
  ASSERT_FALSE(lines.empty()) << "no " << EndsFile() << " (record with PLINKAR_UPDATE_GOLDEN=1)";
  for (const std::string& line : lines) {
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    ASSERT_NE(std::string::npos, b) << line;
    const std::string name = line.substr(0, a);
    SCOPED_TRACE(name);
    ASSERT_TRUE(folder_.Exists("Data/Demo/" + name)) << "the data set ships it";
    Restart();
    gLastDigest.clear();
    // A change to the game's rules or to the level moves the course; when that was meant,
    // record the demos anew: PLINKAR_UPDATE_GOLDEN=1 build/tests/demo_tests --gtest_filter='ShippedDemos*'
    EXPECT_EQ(std::stoi(line.substr(a + 1, b - a - 1)), Replay(name)) << "the demo's course has moved";
    EXPECT_EQ(line.substr(b + 1), gLastDigest) << "the demo's course has moved";
  }
}

TEST_F(ShippedDemosTest, TheShippedListNamesEveryShippedDemo) {
  if (Updating()) GTEST_SKIP() << "being recorded";
  const std::vector<std::string> list = testsupport::SplitLines(folder_.Read("Data/Demo/demolist.txt"));
  ASSERT_EQ(std::size(kPlans), list.size());
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(kPlans[i].name, list[i]);
}
