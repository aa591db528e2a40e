// A tour of every screen with the shipped data: the logo, the main menu with its settings page and
// best players, the level screen with each pack's grid, every level of every pack started, with
// every bonus falling, the help and the game menu over it, then the quit screen. No file the game
// asks for may be missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "EngineText.h"
#include "FramePaint.h"
#include "GameAreaManager.h"
#include "GameStep.h"
#include "InGameScreen.h"
#include "LevelScreen.h"
#include "MainMenuScreen.h"
#include "ModuleGlobals.h"
#include "ModuleInput.h"
#include "ModuleLifecycle.h"
#include "ProfileMgr.h"
#include "Screen.h"
#include "TestSupport.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless.h"

namespace {

// Log lines that tell of a file the game wanted and did not find, or could not use.
const char* const kMissing[] = {"Bitmap not extracted: ",  "Unable to create surface from: ", "Unable to get surface from: ",
                                "Error opening anim-file: ", "Failed to load skin from path: ", "Sound file not extracted: ",
                                "File not extracted: ",    "Failed to load map: ",            "Class not found: ",
                                "Failed to open file: ",   "Unknown environment name: ",      "Failed to create instance of class: "};

// The banners are numbered until the first missing one: asking for the one after the last is
// how the game finds the end of the list.
bool ExpectedProbe(const std::string& line) { return line.find("Data\\Images\\Gui\\Banners\\Banner4.rgb") != std::string::npos; }

class ScreenTourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = testsupport::DistDir() + "/Data";
    ASSERT_EQ(0, symlink(data.c_str(), (folder_.Path() + "Data").c_str()));
    folder_.Write("game.cfg", "Windowed_Mode 1\r\nAsk_Fullscreen 0\r\nUse_d3d 0\r\nAllow_Console 1\r\n");
    platform::ResetHeadless();
    window_ = std::make_unique<testsupport::HeadlessWindow>();
    platform::UseVirtualClock(true);
    ModuleStartUp(window_->Id());
  }
  void TearDown() override {
    if (gModuleInitialized) ModuleShutDown();
    window_.reset();
    platform::ResetHeadless();
    platform::ResetHeadlessDisplay();
  }
  // N game steps; every PAINT-th of them is also drawn.
  void Steps(int n, int paint = 1) {
    for (int i = 0; i < n; ++i) {
      platform::AdvanceVirtualClock(16);
      ThinkModule();
      if (i % paint == paint - 1) PaintModuleFrame();
    }
  }
  void Click(int x, int y) {
    InputMouseMove(x, y);
    Steps(1);
    InputLButtonDown(x, y);
    Steps(1);
    InputLButtonUp(x, y);
    Steps(10);
  }

  testsupport::TempProgramFolder folder_;
  std::unique_ptr<testsupport::HeadlessWindow> window_;
};

TEST_F(ScreenTourTest, EveryScreenAndEveryLevelFindsAllItsFiles) {
  Steps(150);
  ASSERT_TRUE(IsCurrentScreen(gMainMenuScreen));
  gMainMenuScreen->ToggleSettingsPage();
  Steps(20);
  gMainMenuScreen->ToggleSettingsPage();
  // With nobody in the table yet the best players come as a message box, closed with Esc.
  gMainMenuScreen->ToggleBestPlayers();
  Steps(80);
  InputKeyDown(27);
  InputKeyUp(27);
  Steps(80);
  ASSERT_EQ(nullptr, gAreaManager->GetModalTop());
  gMainMenuScreen->OnPlay();
  Steps(10);
  ASSERT_TRUE(IsCurrentScreen(gLevelScreen));
  // Each pack's grid of levels, opened with the mouse and closed with Back.
  for (int centre : {203, 300, 397}) {
    Click(300, centre);
    Click(700, 412);
  }

  const std::string dist = testsupport::DistDir();
  int levels = 0;
  int pack = 0;
  for (const auto& [key, path] : datatest::ReadSettings(datatest::Read(datatest::Find(dist, "Data\\Text\\levelpacks.txt")))) {
    auto config = datatest::ReadSettings(datatest::Read(datatest::Find(dist, path)));
    EngineText maps;
    maps.Load(config["maplist"]);
    for (uint32_t level = 0; level < maps.Count(); ++level) {
      gProfileMgr->OpenPack(pack, maps);
      SetCurrentScreen(gInGameScreen);
      gInGameScreen->ResetGame();
      gProfileMgr->SetCurrentLevel(static_cast<int32_t>(level));
      gInGameScreen->StartLevel(kLevelCurrent, 1);
      ASSERT_NE(nullptr, gInGameScreen->map) << key << " level " << level + 1;
      Steps(40, 10);
      ++levels;
      // Back to the menu as a player leaves a level, before the next one starts.
      gInGameScreen->QuitToMenu();
      Steps(2);
    }
    ++pack;
  }
  EXPECT_GE(levels, 40);

  // Every bonus, the rocket and the things that rest on blocks, falling in a level again.
  SetCurrentScreen(gInGameScreen);
  gInGameScreen->ResetGame();
  gProfileMgr->SetCurrentLevel(0);
  gInGameScreen->StartLevel(kLevelCurrent, 1);
  ASSERT_NE(nullptr, gInGameScreen->map);
  ++levels;
  for (const char* kind : {"ship_magnet", "ship_default", "ship_big", "ship_small", "ship_gun", "ball_triple",
                           "ball_default", "ball_fast", "ball_slow", "ball_fire", "ball_multi", "ball_heavy", "100",
                           "500", "rocket", "add_blocks", "level_end", "blaster", "protection", "spy", "move_blocks",
                           "key", "ring", "weight", "bomb", "bullet", "blast"})
    gInGameScreen->ExecCommand(std::string("objcreate ") + kind + " 300 100");
  // Each of them came: none is "No map" or a failed creation, which the log would show.
  EXPECT_NE(nullptr, gInGameScreen->CreatedObject());
  Steps(60, 3);
  gInGameScreen->ToggleHelp(true);
  Steps(10);
  gInGameScreen->ToggleHelp(false);
  gInGameScreen->ShowPauseMenu(true);
  Steps(10);
  gInGameScreen->ShowPauseMenu(false);
  Steps(10);

  ModuleShutDown();
  std::vector<std::string> missing;
  int loaded = 0;
  for (const std::string& line : testsupport::SplitLines(folder_.Read("log.txt"))) {
    if (line.rfind("Map loaded: ", 0) == 0) ++loaded;
    for (const char* m : kMissing)
      if (line.find(m) != std::string::npos && !ExpectedProbe(line)) missing.push_back(line);
  }
  // Every map of every pack's list loaded.
  EXPECT_EQ(loaded, levels);
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, the first: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
