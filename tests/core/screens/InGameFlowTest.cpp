// The level flow: waiting, play, a won level, the next map, the last map's final text, lost balls, the countdown.
#include <gtest/gtest.h>

#include <algorithm>

#include "Ball.h"
#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameMapObject.h"
#include "GameScreenText.h"
#include "GameUiLabel.h"
#include "InGameFixture.h"
#include "LogoScreen.h"
#include "DemoManager.h"
#include "PlayContext.h"
#include "TestSupport.h"

using ingametest::InGameFixture;

namespace {

// Stand-ins that report to the play interface as a block and a ball do.
class CountedBlock : public GameMapObject {
 public:
  using GameMapObject::GameMapObject;
  bool Think() override {
    Play().CountBlock(nullptr);
    return true;
  }
};
class LiveBall : public Ball {
 public:
  using Ball::Ball;
  bool Think() override {
    Play().RegisterBall(this);
    return true;
  }
};

// A menu screen to return to.
class MenuScreen : public Screen {
 public:
  void Create() override {}
  void Arrange() override {}
  void Show() override { active = true, ++shows; }
  void Hide() override { active = false; }
  void Think() override {}
  int shows = 0;
};

// The real demo player with a list of one empty line: asking it for the next demo
// moves it to that line, which ends the run.
struct DemoHooks {
  DemoHooks() {
    gDemoManager = new DemoManager();
    gDemoManager->demoList.AddLine("");
  }
  ~DemoHooks() {
    delete gDemoManager;
    gDemoManager = nullptr;
  }
  static void SetPlaying(bool playing) {
    gDemoManager->playing = playing;
    gDemoManager->currentDemo = -1;
  }
  static int NextDemos() { return gDemoManager->currentDemo + 1; }
};

class FlowTest : public ::testing::Test {
 protected:
  FlowTest() {
    InGameScreen::ResetSharedCounters();
    f.screen->menuScreen = &menu;
  }
  void Build(int blocks, int balls) {
    f.functions.build = [blocks, balls](GameMap* map) {
      for (int i = 0; i < blocks; ++i) map->AddObject(new CountedBlock(map));
      for (int i = 0; i < balls; ++i) map->AddObject(new LiveBall(map));
    };
  }
  void Start() {
    SetCurrentScreen(f.screen);
    f.screen->StartLevel(kLevelCurrent, 1);
  }
  DemoHooks demo;
  testsupport::TempProgramFolder folder;
  InGameFixture f;
  MenuScreen menu;
};

}  // namespace

TEST_F(FlowTest, WaitingTurnsIntoPlayOnTheNextStep) {
  f.progress.maps = {"one"};
  Build(2, 1);
  Start();
  EXPECT_EQ(f.screen->GetState(), kStateWaiting);
  f.screen->Think();
  EXPECT_EQ(f.screen->GetState(), kStatePlaying);
  EXPECT_EQ(f.screen->BlockCount(), 2);
  EXPECT_EQ(f.screen->LiveBalls().size(), 1u);
  // The start of play is told once, as the caption.
  ASSERT_TRUE(f.screen->Side().HasCaption());
  EXPECT_EQ(f.screen->Side().Caption()->text, "msg28");
}

TEST_F(FlowTest, ALevelWithoutCountedBlocksEndsOnItsFirstStepAndTheNextMapLoads) {
  f.progress.maps = {"one", "two"};
  Build(0, 1);
  Start();
  f.screen->Think();
  // Won: the progress is saved with the next level unlocked, and the next map waits.
  ASSERT_EQ(f.progress.saves.size(), 1u);
  EXPECT_TRUE(f.progress.saves[0].unlock);
  EXPECT_EQ(f.progress.saves[0].level, 0);
  EXPECT_EQ(f.functions.loaded, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(f.progress.currentLevel, 1);
  EXPECT_EQ(f.screen->GetState(), kStateWaiting);
  EXPECT_EQ(f.ui.ui.sounds.back(), "Data\\sound\\music\\plinkar2_complete.ogg");
}

TEST_F(FlowTest, TheLastMapScrollsTheFinalTextAndReturnsToTheMenuOneStepAfterItRose) {
  folder.Write("Data\\Text\\final.txt", "The end\r\nThanks\r\n");
  f.progress.maps = {"one"};
  Build(0, 1);
  Start();
  f.screen->Think();  // won: the last map
  ASSERT_TRUE(f.screen->FinalTextScrolling());
  EXPECT_EQ(f.screen->GetState(), kStateLevelComplete);
  ASSERT_NE(f.screen->map, nullptr);
  EXPECT_TRUE(f.screen->map->Objects().empty());  // the map stays, its objects go
  EXPECT_EQ(f.screen->GetShip(), nullptr);
  EXPECT_EQ(f.screen->FinalTextScrolling(), true);

  // Two lines 16 high: the last one's box (y + 24 .. y + 40) leaves the field at y = -41.
  int steps = 0;
  while (menu.shows == 0 && steps < 2000) {
    f.screen->Think();
    f.screen->PaintPlayfield();
    ++steps;
    if (f.screen->FinalTextY() == 10 * kFieldBottom) {
      EXPECT_EQ(menu.shows, 0);
      f.screen->Think();
      EXPECT_EQ(menu.shows, 1) << "one step after it has risen";
      break;
    }
  }
  EXPECT_EQ(steps, 600 + 41);
  EXPECT_EQ(f.screen->map, nullptr);
  EXPECT_EQ(f.progress.bestPlayerEntries, 1);
}

// One screen per case, so these make their own instead of the suite's.
TEST(FlowCaseTest, AnEmptyOrMissingFinalTextStillEndsTheGame) {
  DemoHooks demo;
  for (const char* body : std::vector<const char*>{"", nullptr}) {
    SCOPED_TRACE(body ? "empty" : "missing");
    testsupport::TempProgramFolder folder;
    InGameScreen::ResetSharedCounters();
    InGameFixture g;
    MenuScreen back;
    g.screen->menuScreen = &back;
    if (body) folder.Write("Data\\Text\\final.txt", body);
    g.progress.maps = {"one"};
    g.functions.build = [](GameMap*) {};
    SetCurrentScreen(g.screen);
    g.screen->StartLevel(kLevelCurrent, 1);
    g.screen->Think();
    ASSERT_TRUE(g.screen->FinalTextScrolling());
    g.screen->Think();
    EXPECT_EQ(back.shows, 1);
    ClearCurrentScreen();
  }
}

TEST(FlowCaseTest, ALostBallCostsALifeOrEndsTheGameOrMovesToTheNextDemo) {
  DemoHooks demo;
  MenuScreen menu;
  struct Case {
    const char* name;
    int32_t lives;
    int32_t score;
    bool playback;
    int32_t wantLives;
    int32_t wantScore;
    int32_t wantState;
    const char* wantLabel;
  };
  const Case cases[] = {
      {"three lives", 3, 1200, false, 2, 700, kStatePlaying, "700"},
      {"below zero shows 0", 3, 200, false, 2, 0, kStatePlaying, "0"},
      {"the last life", 1, 1200, false, 0, 700, kStateGameOver, "1200"},
      // The demo list has nothing more: the run ends and play goes back to the menu.
      {"during playback", 3, 1200, true, 3, 1200, kStateIdle, "1200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InGameScreen::ResetSharedCounters();
    InGameFixture g;
    g.screen->menuScreen = &menu;
    g.progress.maps = {"one"};
    g.functions.build = [](GameMap* map) { map->AddObject(new CountedBlock(map)); };
    SetCurrentScreen(g.screen);
    g.screen->StartLevel(kLevelCurrent, 1);
    g.screen->Think();
    g.screen->SetLives(c.lives);
    g.screen->AddScore(c.score);
    DemoHooks::SetPlaying(c.playback);
    g.screen->Think();  // no ball reported
    const int nextDemos = DemoHooks::NextDemos();
    DemoHooks::SetPlaying(false);
    EXPECT_EQ(g.screen->GetLives(), c.wantLives);
    EXPECT_EQ(g.screen->GetScore(), c.wantScore);
    EXPECT_EQ(g.screen->GetState(), c.wantState);
    EXPECT_EQ(g.screen->sideLabels[1]->GetText(), c.wantLabel);
    EXPECT_EQ(nextDemos, c.playback ? 1 : 0);
    if (c.wantState == kStateGameOver) {
      EXPECT_TRUE(g.screen->IsGameMenuShown());
      const auto& sounds = g.ui.ui.sounds;
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Data\\sound\\music\\plinkar2_gameover.ogg"), sounds.end());
    }
    if (!c.playback) {
      EXPECT_EQ(g.screen->Side().Caption()->text, "msg27");
      EXPECT_TRUE(g.screen->Side().LoseLifePlaying() || g.screen->Side().Caption());
    }
    ClearCurrentScreen();
  }
}

TEST_F(FlowTest, TheCountdownEndsTheLevelSeventyStepsLaterWhileBlocksRemain) {
  f.progress.maps = {"one", "two"};
  Build(5, 1);
  Start();
  f.screen->Think();
  f.screen->StartLevelEndCountdown();
  int steps = 0;
  while (f.functions.loaded.size() == 1 && steps < 200) {
    f.screen->Think();
    ++steps;
  }
  // One down every 7 steps from 10; at 0 the next step ends the level.
  EXPECT_EQ(steps, 70);
  EXPECT_EQ(f.functions.loaded.size(), 2u);
}

TEST_F(FlowTest, ShowingAgainStartsIdleWithTheThemeAndLogsIt) {
  f.screen->Show();
  EXPECT_EQ(f.screen->GetState(), kStateIdle);
  EXPECT_EQ(f.progress.music.back(), "Data\\Sound\\Music\\plinkar2_theme.ogg");
  EXPECT_EQ(f.ui.ui.logged.back(), "In-game screen shown.");
  ASSERT_GE(f.ui.ui.preloaded.size(), 18u);
  const std::vector<std::string> tail(f.ui.ui.preloaded.end() - 18, f.ui.ui.preloaded.end());
  EXPECT_EQ(tail.front(), "Data\\Images\\Gui\\MainMenu\\console.rgb");
  EXPECT_EQ(tail[5], "Data\\Images\\Gui\\Modifiers\\magnet.rgb");
  EXPECT_EQ(tail.back(), "Data\\Images\\Gui\\MainMenu\\rail.rgb");
}

// The next level, a level chosen or the same one again, started while the help or the
// game menu is open: it starts with them closed and is played, not won at once.
TEST_F(FlowTest, ALevelStartedUnderTheHelpOrTheGameMenuStartsWithThemClosed) {
  for (const bool help : {true, false}) {
    SCOPED_TRACE(help ? "help" : "game menu");
    f.progress.maps = {"one", "two"};
    f.progress.currentLevel = 0;
    f.progress.saves.clear();
    f.functions.loaded.clear();
    Build(2, 1);
    Start();
    f.screen->Think();
    ASSERT_EQ(f.screen->GetState(), kStatePlaying);
    if (help)
      f.screen->ToggleHelp(true);
    else
      f.screen->ShowPauseMenu(true);
    ASSERT_TRUE(help ? f.screen->IsHelpShown() : f.screen->IsGameMenuShown());
    f.screen->ResetGame();  // as the next-level cheat key does
    f.screen->StartLevel(kLevelNext, kDifficultyStored);
    EXPECT_FALSE(f.screen->IsHelpShown());
    EXPECT_FALSE(f.screen->IsGameMenuShown());
    EXPECT_EQ(gAreaManager->GetModalTop(), nullptr);
    EXPECT_EQ(f.screen->GetState(), kStateWaiting);
    for (int i = 0; i < 5; ++i) f.screen->Think();
    EXPECT_EQ(f.screen->GetState(), kStatePlaying);
    EXPECT_TRUE(f.progress.saves.empty());
    EXPECT_EQ(f.functions.loaded, (std::vector<std::string>{"one", "two"}));
    f.screen->ResetGame();
  }
}

// Under a modal area the map does not run, so no block and no ball reports in: the
// rules judge nothing in such a step, and go on once the map runs again.
TEST_F(FlowTest, AStepInWhichTheMapStoodStillWinsAndLosesNothing) {
  f.progress.maps = {"one", "two"};
  Build(0, 0);  // nothing to count: a step that runs the map wins the level
  Start();
  auto* box = new GameArea();
  gAreaManager->Register(box);
  gAreaManager->PushModal(box);
  for (int i = 0; i < 3; ++i) f.screen->Think();
  EXPECT_EQ(f.screen->GetState(), kStatePlaying);
  EXPECT_TRUE(f.progress.saves.empty());
  EXPECT_EQ(f.screen->GetLives(), 3);
  EXPECT_EQ(f.functions.loaded, (std::vector<std::string>{"one"}));
  gAreaManager->PopModal();
  f.screen->Think();
  EXPECT_EQ(f.progress.saves.size(), 1u);
  EXPECT_EQ(f.functions.loaded, (std::vector<std::string>{"one", "two"}));
}
