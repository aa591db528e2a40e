// The in-game screen's level control: which map a level start loads, and the ball speed per difficulty.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "InGameFixture.h"
#include "Screen.h"

using ingametest::InGameFixture;

TEST(InGameLevelTest, StartLevelTakesTheMapOfTheChosenLevel) {
  struct Case {
    const char* name;
    std::vector<std::string> maps;
    int32_t stored;
    int32_t level;
    int32_t wantLevel;
    const char* wantMap;  // null: nothing loaded
  };
  const Case cases[] = {
      {"current level kept", {"a", "b", "c"}, 1, kLevelCurrent, 1, "b"},
      {"next level", {"a", "b", "c"}, 1, kLevelNext, 2, "c"},
      {"next past the last falls back to 0", {"a", "b", "c"}, 2, kLevelNext, 0, "a"},
      {"previous of 0 falls back to 0", {"a", "b", "c"}, 0, kLevelPrevious, 0, "a"},
      {"a given level", {"a", "b", "c", "d", "e", "f"}, 0, 5, 5, "f"},
      {"empty list", {}, 0, kLevelCurrent, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InGameFixture f;
    f.progress.maps = c.maps;
    f.progress.currentLevel = c.stored;
    // Score and lives get values that a new game does not have. Rows with a map then prove the
    // reset to 0 and 3, and the empty list proves that both were left alone.
    f.screen->SetScore(1234);
    f.screen->SetLives(2);
    f.screen->StartLevel(c.level, 1);
    EXPECT_EQ(f.progress.loads, 1);
    EXPECT_EQ(f.progress.currentLevel, c.wantLevel);
    if (c.wantMap) {
      ASSERT_EQ(f.functions.loaded.size(), 1u);
      EXPECT_EQ(f.functions.loaded[0], c.wantMap);
      EXPECT_EQ(f.screen->GetScore(), 0);
      EXPECT_EQ(f.screen->GetLives(), 3);
      EXPECT_EQ(f.screen->GetState(), kStateWaiting);
    } else {
      EXPECT_TRUE(f.functions.loaded.empty());
      ASSERT_FALSE(f.ui.ui.logged.empty());
      EXPECT_EQ(f.ui.ui.logged.back(), "Empty map list!");
      // Nothing started: score, lives and state as they were.
      EXPECT_EQ(f.screen->GetScore(), 1234);
      EXPECT_EQ(f.screen->GetLives(), 2);
      EXPECT_EQ(f.screen->GetState(), kStateIdle);
    }
  }
}

// A level whose map can't be loaded ends the game on the main menu, with no ship and no help.
TEST(InGameLevelTest, ALevelWhoseMapFailsToLoadGoesBackToTheMainMenu) {
  testsupport::StandInScreen menu;
  InGameFixture f;
  f.screen->menuScreen = &menu;
  SetCurrentScreen(f.screen);
  f.progress.maps = {"missing"};
  // The map list is not empty, so the start gets past that check and fails only at the load
  // itself.
  f.functions.failLoads = true;
  f.screen->StartLevel(kLevelCurrent, 1);
  EXPECT_TRUE(IsCurrentScreen(&menu));
  EXPECT_EQ(f.screen->map, nullptr);
  EXPECT_FALSE(f.screen->IsHelpShown());
  ClearCurrentScreen();
}

TEST(InGameLevelTest, DifficultySetsTheDefaultBallSpeed) {
  struct Case {
    int32_t level;
    double want;
  };
  // Starting from 8.0, the speed of difficulty 1; other values leave it as it was.
  const Case cases[] = {{0, 6.0}, {1, 8.0}, {2, 10.0}, {-1, 8.0}, {3, 8.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    InGameFixture f;
    EXPECT_EQ(f.screen->DefaultBallSpeed(), 8.0);
    f.screen->SetSpeedLevel(c.level);
    EXPECT_EQ(f.screen->GetDifficulty(), c.level);
    EXPECT_EQ(f.screen->DefaultBallSpeed(), c.want);
  }
  InGameFixture f;
  // A level out of range keeps the speed of the last valid one instead of going back to 8.0: 2
  // sets 10.0, and -1 then leaves it at 10.0.
  f.screen->SetSpeedLevel(2);
  f.screen->SetSpeedLevel(-1);
  EXPECT_EQ(f.screen->DefaultBallSpeed(), 10.0);
}

TEST(InGameLevelTest, StoredDifficultyOfAFreshPackLeavesTheBallsMoving) {
  InGameFixture f;
  f.progress.maps = {"a"};
  // With kDifficultyStored the level comes from the record. The -1 is taken over as the
  // difficulty, but it is outside 0 to 2, so the speed stays 8.0.
  f.progress.storedDifficulty = -1;
  f.screen->StartLevel(kLevelCurrent, kDifficultyStored);
  EXPECT_EQ(f.screen->GetDifficulty(), -1);
  EXPECT_EQ(f.screen->DefaultBallSpeed(), 8.0);
}

TEST(InGameLevelTest, TheFirstLevelOfAProfileOpensTheHelpOnce) {
  {
    InGameFixture f;
    f.progress.maps = {"a"};
    f.progress.firstHelp = false;
    f.screen->StartLevel(kLevelCurrent, 1);
    EXPECT_TRUE(f.screen->IsHelpShown());
    EXPECT_EQ(f.screen->GetState(), kStateHelp);
    EXPECT_TRUE(f.progress.firstHelp);
    f.screen->ToggleHelp(false);
    EXPECT_EQ(f.screen->GetState(), kStateWaiting);  // over the waiting level
  }
  {
    InGameFixture f;
    f.progress.maps = {"a"};
    f.progress.firstHelp = false;
    // The property is global and outlives the fixture, so it is set back right after the start,
    // before the checks.
    GetGlobalProperties().SetProperty("DemoPlaying", "1");
    f.screen->StartLevel(kLevelCurrent, 1);
    GetGlobalProperties().SetProperty("DemoPlaying", "");
    EXPECT_FALSE(f.screen->IsHelpShown());
    EXPECT_FALSE(f.progress.firstHelp);
  }
  {
    // Refused (the console is open): not marked, so it opens at the next start.
    InGameFixture f;
    f.progress.maps = {"a"};
    f.progress.firstHelp = false;
    f.screen->ToggleConsole();
    // Seven steps finish the console's slide, so it is fully open when the level asks for the
    // help.
    for (int i = 0; i < 7; ++i) f.screen->Think();
    f.screen->StartLevel(kLevelCurrent, 1);
    EXPECT_FALSE(f.screen->IsHelpShown());
    EXPECT_FALSE(f.progress.firstHelp);
  }
}

// The stand-in map functions are the fixture's while it lives and gone with it: whatever the
// table held before (nothing, or the functions of a module started earlier in the same process)
// is back afterwards, so no later test calls into a fixture that no longer exists.
TEST(InGameLevelTest, TheFixtureGivesBackTheFunctionTableItFound) {
  PropertySet& globals = GetGlobalProperties();
  const auto before = globals.Functions();
  {
    InGameFixture f;
    EXPECT_TRUE(globals.HasFunction("mapfree"));
  }
  EXPECT_EQ(before, globals.Functions());

  {
    ingametest::MapFunctions earlier;  // stands for what an earlier test left registered
    const auto withEarlier = globals.Functions();
    {
      InGameFixture f;
      f.progress.maps = {"a"};
      f.screen->StartLevel(kLevelCurrent, 1);
      EXPECT_EQ(f.functions.loaded, std::vector<std::string>{"a"});
    }
    EXPECT_TRUE(earlier.loaded.empty());
    EXPECT_EQ(withEarlier, globals.Functions());
  }
  EXPECT_EQ(before, globals.Functions());
}
