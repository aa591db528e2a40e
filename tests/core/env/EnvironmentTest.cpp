// The backgrounds: made by name, drawn after set-up, the planets' orbits, the fish's turns, the bubbles,
// and the random numbers each one takes, never from the game's own stream.
#include <algorithm>
#include <cmath>

#include "EnvFixture.h"
#include "Environment.h"
#include "SpaceEnvironment.h"
#include "UnderwaterEnvironment.h"

namespace envtest {
namespace {

// Runs the space, underwater and "gr" backgrounds step by step against recording services and a
// virtual clock, and checks what they drew, logged and took from the random table. A test writes
// any skins it needs first, then makes the background, sets it up with Init or a first Update, and
// calls Update once per step. The clock stands still unless a test moves it, so orbits and frame
// changes can be counted in steps, while the fish's turns and the bubbles' pauses need the clock
// moved before Update. Each background keeps its own random index, which is compared with the
// game's gRandomIndex.
class EnvironmentTest : public EnvTest {};

// Compares addresses only and never looks inside BUBBLE, so it may be asked about one the
// background has already destroyed.
bool Holds(const UnderwaterEnvironment& env, const Bubble* bubble) {
  const auto& list = env.Bubbles();
  return std::any_of(list.begin(), list.end(), [bubble](const auto& b) { return b.get() == bubble; });
}

TEST_F(EnvironmentTest, EachNameMakesItsKindAndAnUnknownNameIsLoggedAndGivesNone) {
  struct Case {
    const char* name;
    bool made;
  };
  // Names must match in case too: "space" makes a background, "Space" is as unknown as "desert".
  for (const Case& c : {Case{"space", true}, Case{"uw", true}, Case{"gr", true}, Case{"desert", false},
                        Case{"Space", false}, Case{"", false}}) {
    SCOPED_TRACE(c.name);
    ui.logged.clear();
    std::unique_ptr<Environment> env = CreateEnvironment(c.name, nullptr);
    EXPECT_EQ(env != nullptr, c.made);
    if (env) {
      EXPECT_EQ(env->Name(), c.name);
      EXPECT_TRUE(ui.logged.empty());
    } else {
      // The whole list is compared, so an unknown name must log exactly one line, with the name as
      // it was given.
      EXPECT_EQ(ui.logged, std::vector<std::string>{std::string("Unknown environment name: ") + c.name});
    }
  }
}

TEST_F(EnvironmentTest, NothingIsDrawnBeforeSetUpAndTheFirstUpdateSetsUpOnce) {
  for (const char* name : {"space", "uw", "gr"}) {
    SCOPED_TRACE(name);
    ui.drawn.clear();
    ui.preloaded.clear();
    std::unique_ptr<Environment> env = CreateEnvironment(name, nullptr);
    env->Draw();
    EXPECT_TRUE(ui.drawn.empty());
    // Init is not called here: Update has to do it on the first call, and the second call must not
    // preload the background again.
    env->Update();
    env->Update();
    EXPECT_TRUE(env->Initialised());
    ASSERT_EQ(ui.preloaded.size(), 1u);  // the background, once
    env->Draw();
    ASSERT_FALSE(ui.drawn.empty());
    EXPECT_EQ(ui.drawn[0].what, ui.preloaded[0]);
    EXPECT_EQ(ui.drawn[0].x, 0);
    EXPECT_EQ(ui.drawn[0].y, 0);
  }
}

// Demos replay the same course whether or not the player turned the backgrounds off:
// none of them takes a number from the game's table.
TEST_F(EnvironmentTest, RandomNumbersPerStepComeFromTheBackgroundsOwnStream) {
  Skin("Data\\Images\\Env\\space\\star", {0}, 3);  // a new frame every step: each star wraps every third
  struct Case {
    const char* name;
    int32_t atInit;
    int32_t perThreeSteps;
  };
  // Underwater takes 16 numbers a step, 48 in three. Each of the 16 stars takes three at set-up,
  // 48, and two more when it wraps, 32 in three steps. "gr" takes none at all.
  for (const Case& c : {Case{"uw", 0, 3 * 16}, Case{"space", 16 * 3, 16 * 2}, Case{"gr", 0, 0}}) {
    SCOPED_TRACE(c.name);
    // Starting away from 0 shows a reset of the game's index as well as a draw from it.
    gRandomIndex = 77;
    std::unique_ptr<Environment> env = CreateEnvironment(c.name, nullptr);
    env->Init();
    EXPECT_EQ(env->RandomIndex(), c.atInit);
    // Counted over three steps because a three-frame star wraps exactly once in them, whatever
    // frame it is on. A count of single steps would depend on the stars' frames.
    for (int round = 0; round < 4; ++round) {
      const int32_t before = env->RandomIndex();
      for (int i = 0; i < 3; ++i) {
        platform::AdvanceVirtualClock(16);
        env->Update();
      }
      EXPECT_EQ(Drawn(before, env->RandomIndex()), c.perThreeSteps);
    }
    EXPECT_EQ(gRandomIndex, 77);
  }
}

TEST_F(EnvironmentTest, UnderwaterTakesSixteenNumbersEveryStep) {
  UnderwaterEnvironment env(nullptr);
  env.Init();
  // Fifty steps take 800 numbers, more than the table holds, so the index goes round; Drawn allows
  // for that as long as one step takes less than a full table.
  for (int i = 0; i < 50; ++i) {
    const int32_t before = env.RandomIndex();
    platform::AdvanceVirtualClock(16);
    env.Update();
    // The number has to be the same in steps where fish turn and in steps where nothing is due, so
    // it can't depend on what happens in the step.
    ASSERT_EQ(Drawn(before, env.RandomIndex()), 13 + 3) << "step " << i;
  }
}

TEST_F(EnvironmentTest, StarsThatNeverWrapTakeNoNumbersAfterSetUp) {
  // With a single frame the star's animation has nothing to come round from, so no star is placed
  // anew. Set-up still draws numbers, which is why the index is noted after Init.
  Skin("Data\\Images\\Env\\space\\star", {0}, 1);
  SpaceEnvironment env(nullptr);
  env.Init();
  const int32_t atInit = env.RandomIndex();
  for (int i = 0; i < 100; ++i) env.Update();
  EXPECT_EQ(env.RandomIndex(), atInit);
}

TEST_F(EnvironmentTest, PlanetOneComesBackToItsStartAfterSixThousandSteps) {
  SpaceEnvironment env(nullptr);
  env.Init();
  const double x0 = env.Planets()[0].X(), y0 = env.Planets()[0].Y();
  // The clock is not moved, so the orbit goes by the number of Updates: 360 degrees over 6000
  // steps is 0.06 degrees a step on average.
  for (int i = 0; i < 3000; ++i) env.Update();
  EXPECT_GT(std::hypot(env.Planets()[0].X() - x0, env.Planets()[0].Y() - y0), 50.0);  // half way: across
  for (int i = 0; i < 3000; ++i) env.Update();
  // The small tolerance allows for rounding on the way round; a step size slightly off would add
  // up to far more.
  EXPECT_NEAR(env.Planets()[0].X(), x0, 1e-6);
  EXPECT_NEAR(env.Planets()[0].Y(), y0, 1e-6);
}

// The moons circle their planet's position of the same step, from the first frame on.
TEST_F(EnvironmentTest, MoonsCircleTheirPlanetsPositionOfTheSameStep) {
  SpaceEnvironment env(nullptr);
  env.Init();
  // Planets 2 and 3 circle planet 7, which stands after them in the list. Moving and centring them
  // in plain list order would leave these moons one step behind, so the centres are compared
  // before the first Update and after each one.
  for (int step = 0; step < 200; ++step) {
    const auto& p = env.Planets();
    for (int moon : {2, 3}) {
      ASSERT_DOUBLE_EQ(p[moon].cx, p[7].X()) << "step " << step;
      ASSERT_DOUBLE_EQ(p[moon].cy, p[7].Y()) << "step " << step;
    }
    for (int moon : {5, 6}) {
      ASSERT_DOUBLE_EQ(p[moon].cx, p[1].X()) << "step " << step;
      ASSERT_DOUBLE_EQ(p[moon].cy, p[1].Y()) << "step " << step;
    }
    env.Update();
  }
  // Planet 8 starts at 60 degrees before its right-hand point: (235 + 125, 240 - 34.64).
  SpaceEnvironment fresh(nullptr);
  // A fresh background is needed, as the first has moved on 200 steps. The orbit reaches 250
  // sideways and 40 up and down: 235 + 250 * cos 60 = 360, and 240 - 40 * sin 60 = 205.36.
  fresh.Init();
  EXPECT_NEAR(fresh.Planets()[2].cx, 360.0, 1e-9);
  EXPECT_NEAR(fresh.Planets()[2].cy, 240.0 - 40.0 * std::sqrt(3.0) / 2, 1e-9);
}

TEST_F(EnvironmentTest, SpaceDrawsTheBackgroundThenStarsThenPlanetsByTheirTopLeft) {
  Skin("Data\\Images\\Env\\space\\star", {0}, 2);
  // An odd width shows how the half is rounded: 41 / 2 gives 20, and 30 / 2 gives 15.
  ui.images["Data\\Images\\Env\\space\\planet1.rgb"] = {{41, 30}, true};
  // The other planets need images too, since a planet without one is not drawn and the count of 25
  // would fall short.
  for (int i = 2; i <= 8; ++i) ui.images["Data\\Images\\Env\\space\\planet" + std::to_string(i) + ".rgb"] = {{8, 8}, true};
  SpaceEnvironment env(nullptr);
  env.Init();
  env.Draw();
  ASSERT_EQ(ui.drawn.size(), 1u + 16u + 8u);
  EXPECT_EQ(ui.drawn[0].what, "Data\\Images\\Env\\space\\space.rgb");
  for (int i = 1; i <= 16; ++i) {
    const auto& star = env.Stars()[i - 1];
    EXPECT_EQ(ui.drawn[i].what, FrameName("Data\\Images\\Env\\space\\star", star.anim.frame));
    EXPECT_EQ(ui.drawn[i].x, star.x - 5);
    EXPECT_EQ(ui.drawn[i].y, star.y - 5);
    EXPECT_LE(star.x, 600);
    EXPECT_LE(star.y, 300);
  }
  const auto& planet = env.Planets()[0];
  EXPECT_EQ(ui.drawn[17].what, "Data\\Images\\Env\\space\\planet1.rgb");
  // The half is taken off before the position is cut to a whole number. At 10.5 that gives -9,
  // where cutting first would give 10 - 20 = -10.
  EXPECT_EQ(ui.drawn[17].x, static_cast<int>(planet.X() - 20));
  EXPECT_EQ(ui.drawn[17].y, static_cast<int>(planet.Y() - 15));
  EXPECT_EQ(ui.drawn[24].what, "Data\\Images\\Env\\space\\planet8.rgb");
}

// With steps of 10 ms a course changes at the first step more than its period after the last.
TEST_F(EnvironmentTest, AFishTurnsAndChangesPaceEveryTwoMinusItsSpeedTimesThreeSeconds) {
  struct Case {
    int kind;
    double vx;
    uint32_t period;
  };
  // The period is (2 - speed) * 3000 ms: speed 0.2 gives 1.8 * 3000 = 5400, speed 0.8 gives 3600
  // and speed 1 gives 3000.
  for (const Case& c : {Case{6, 1.0, 3000}, Case{0, 1.0, 3000}, Case{2, 0.2, 5400}, Case{5, 0.8, 3600}}) {
    SCOPED_TRACE(c.kind);
    UnderwaterEnvironment env(nullptr);
    env.Init();
    // A reference into the background, so it shows the fish's new state after each Update.
    const EnvSprite& fish = *env.Fish()[c.kind];
    EXPECT_DOUBLE_EQ(fish.vx, c.vx);
    EXPECT_EQ(fish.Period(), c.period);
    std::vector<uint32_t> turns, paces;
    bool left = fish.movingLeft;
    bool drifting = false;
    for (uint32_t t = 0; t < 20000; t += 10) {
      platform::SetVirtualClock(50000 + t);
      env.Update();
      if (fish.movingLeft != left) turns.push_back(t);
      // vy goes from zero to a drift and back, so each flip between the two counts as a change of
      // pace.
      if ((fish.vy != 0.0) != drifting) paces.push_back(t);
      left = fish.movingLeft;
      drifting = fish.vy != 0.0;
    }
    ASSERT_GE(turns.size(), 3u);
    EXPECT_EQ(turns[0], 0u);  // at its first think
    // A time difference equal to the period is not enough. With a period of 3000 the turns come at
    // 0, 3010, 6020 and so on.
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i] - turns[i - 1], c.period + 10);
    ASSERT_EQ(paces.size(), turns.size());
    // The pace must change in the very steps in which the fish turns, not merely as often.
    EXPECT_EQ(paces, turns);
  }
}

TEST_F(EnvironmentTest, APlanetWhoseImageIsMissingIsNotDrawnAgainAndAgain) {
  ui.images["Data\\Images\\Env\\space\\planet5.rgb"] = {{8, 8}, true};
  SpaceEnvironment env(nullptr);
  env.Init();
  env.Draw();
  env.Draw();
  ASSERT_EQ(ui.drawn.size(), 2u * (1 + 1));  // no star skin: the background and planet 5
  EXPECT_EQ(ui.drawn.back().what, "Data\\Images\\Env\\space\\planet5.rgb");
}

TEST_F(EnvironmentTest, KindZeroStartsRightAndSwimsLeftAfterItsFirstThink) {
  UnderwaterEnvironment env(nullptr);
  env.Init();
  EXPECT_FALSE(env.Fish()[0]->movingLeft);
  // Kind 0 starts at x 280 with speed 1. Moving before turning gives 281; turning first would give
  // 279.
  env.Update();
  EXPECT_TRUE(env.Fish()[0]->movingLeft);
  EXPECT_DOUBLE_EQ(env.Fish()[0]->x, 281.0);  // moved right before it turned
  EXPECT_DOUBLE_EQ(env.Fish()[0]->vy, 0.5);   // and started drifting at half its speed
}

TEST_F(EnvironmentTest, AFishFacesItsWayFrameZeroLeftFrameOneRight) {
  for (int k = 0; k < 13; ++k) Skin("Data\\Images\\Env\\Underwater\\Fish\\" + std::to_string(k), {0}, 2, 0, 20, 8);
  UnderwaterEnvironment env(nullptr);
  env.Init();
  env.Draw();
  // No Update has run yet, so there is no bubble: just the background and one fish of each of the
  // 13 kinds.
  ASSERT_EQ(ui.drawn.size(), 1u + 13u);
  EXPECT_EQ(ui.drawn[1].what, FrameName("Data\\Images\\Env\\Underwater\\Fish\\0", 1));  // kind 0 faces right
  EXPECT_EQ(ui.drawn[1].x, 280 - 10);
  EXPECT_EQ(ui.drawn[1].y, 70 - 4);
  EXPECT_EQ(ui.drawn[2].what, FrameName("Data\\Images\\Env\\Underwater\\Fish\\1", 0));  // kind 1 faces left
}

TEST_F(EnvironmentTest, BubblesStartAtTheVentRiseSwayAndBurstAfterOneRun) {
  Skin("Data\\Images\\anim\\bubble", {0}, 2);
  UnderwaterEnvironment env(nullptr);
  env.Init();
  // The first Update makes a bubble but does not move it yet, so it still stands exactly at the
  // vent.
  env.Update();
  ASSERT_EQ(env.Bubbles().size(), 1u);
  const Bubble& first = *env.Bubbles()[0];
  EXPECT_DOUBLE_EQ(first.x, 240.0);
  EXPECT_DOUBLE_EQ(first.y, 400.0);
  EXPECT_GE(first.rise, 0.2);
  EXPECT_LE(first.rise, 0.8);
  EXPECT_GE(first.anim.interval, 180u);
  EXPECT_LE(first.anim.interval, 240u);
  // No second bubble until more than its pause has passed (at least 300 ms).
  platform::AdvanceVirtualClock(300);
  env.Update();
  EXPECT_EQ(env.Bubbles().size(), 1u);
  // Now 1001 ms have passed since the first bubble, so this relies on a pause never being longer
  // than 1000 ms.
  platform::AdvanceVirtualClock(701);
  env.Update();
  EXPECT_EQ(env.Bubbles().size(), 2u);
  // Drawn at alpha 80 over the fish.
  env.Draw();
  EXPECT_EQ(ui.drawn.back().what, FrameName("Data\\Images\\anim\\bubble", 0));
  // A bubble's two frames each last interval + 1 steps; it bursts when it comes round.
  const Bubble* watched = env.Bubbles()[0].get();
  const uint32_t life = 2 * (watched->anim.interval + 1);
  const double y0 = watched->y;
  const double rise = watched->rise;
  // The bubble has thought twice already, in the second and third Update. The loop adds life - 3
  // thinks, which leaves one to go: with an interval of 180, life is 362 and 2 + 359 = 361. The
  // Update after the loop is the last.
  for (uint32_t i = 2; i < life - 1; ++i) env.Update();
  ASSERT_TRUE(Holds(env, watched));
  EXPECT_NEAR(watched->y, y0 - rise * (life - 3), 1e-9);
  EXPECT_NE(watched->x, 240.0);  // swayed
  env.Update();
  EXPECT_FALSE(Holds(env, watched));
}

// A bubble skin that can't run through once must not leave its bubbles for ever.
TEST_F(EnvironmentTest, BubblesOfABrokenSkinStillEnd) {
  struct Case {
    const char* what;
    std::vector<uint32_t> starts;
    uint32_t frames;
  };
  for (const Case& c : {Case{"missing", {}, 0}, Case{"one frame", {0}, 1}, Case{"sequence 0 holds one frame", {1, 2}, 3}}) {
    SCOPED_TRACE(c.what);
    // The skin manager and the folder are both replaced, so that a case can't find the skin of the
    // one before, in memory or on disk.
    delete gSkinManager;
    gSkinManager = new SkinManager(false);
    folder_.reset();
    folder_ = std::make_unique<testsupport::TempProgramFolder>();
    if (c.frames > 0) Skin("Data\\Images\\anim\\bubble", c.starts, c.frames);
    UnderwaterEnvironment env(nullptr);
    // A minute of play makes dozens of bubbles, so any that failed to end would show in the count.
    for (uint32_t t = 0; t < 60000; t += 16) {
      platform::SetVirtualClock(20000 + t);
      env.Update();
    }
    // One may be left, as a bubble made in the last Update has had no think in which to end.
    EXPECT_LE(env.Bubbles().size(), 1u);
  }
}

TEST_F(EnvironmentTest, ABubbleWhoseSequenceStartsLaterEndsWhenItComesRound) {
  Skin("Data\\Images\\anim\\bubble", {2}, 5);  // sequence 0 is frames 2 to 4
  Bubble bubble("Data\\Images\\anim\\bubble", 240, 400, 0.5, 0);
  int thinks = 0;
  // Each frame lasts one step, so frames 2, 3 and 4 take three thinks. The end has to be noticed
  // on the return to frame 2, since this sequence never shows frame 0. The limit of 100 keeps a
  // failure from hanging the test.
  while (!bubble.finished && thinks < 100) {
    bubble.Think();
    ++thinks;
  }
  EXPECT_EQ(thinks, 3);
}

}  // namespace
}  // namespace envtest
