// The project's start-up and release: the order of the log, the logo current, the screens gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeUiServices.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameVar.h"
#include "InGameScreen.h"
#include "LevelScreen.h"
#include "LogoScreen.h"
#include "ProjectInit.h"
#include "QuitScreen.h"
#include "Screen.h"
#include "TestSupport.h"

namespace {

// Calls ProjectInit with fake UI services and checks what it sets up: the screens with the logo
// current, the console functions and the class factories. The fake services record log lines and
// whether the cursor shows, which is how the tests see the order of events. ProjectInit works on
// globals, so the fixture releases them after each test with ProjectFree. The two lists are
// compared whole, so adding or removing a function or a kind means changing the list here as well.
class ProjectInitTest : public ::testing::Test, public uitest::UiFixture {
 protected:
  // A derived destructor runs before that of its base, so the fake services of UiFixture still
  // exist while the screens are deleted.
  ~ProjectInitTest() override {
    // The release test has already called this once, so a second call must find nothing left to
    // delete.
    ProjectFree();
    // ProjectInit sets this global to 16, and it would stay so for later tests.
    gPathCellSize = 24;
  }
};

}  // namespace

TEST_F(ProjectInitTest, TheLogoShowsBetweenTheStartAndTheEndOfTheProjectsStartUp) {
  ProjectInit();
  // Only these three lines are kept, so other log lines may come between them without failing the
  // test.
  std::vector<std::string> ours;
  for (const std::string& line : ui.logged)
    if (line == "Project Init..." || line == "Logo screen shown." || line == "Done.") ours.push_back(line);
  EXPECT_EQ((std::vector<std::string>{"Project Init...", "Logo screen shown.", "Done."}), ours);
  EXPECT_EQ(16, gPathCellSize);
  ASSERT_NE(nullptr, gLogoScreen);
  EXPECT_TRUE(IsCurrentScreen(gLogoScreen));
  EXPECT_NE(nullptr, gQuitScreen);
  EXPECT_NE(nullptr, gLevelScreen);
  EXPECT_NE(nullptr, gInGameScreen);
  // Every screen built its areas.
  EXPECT_NE(nullptr, gLogoScreen->root);
  EXPECT_NE(nullptr, gQuitScreen->root);
}

TEST_F(ProjectInitTest, ReleaseDeletesEveryScreenWithoutHidingTheCurrentOne) {
  ProjectInit();
  // If the cursor were visible already, the last check of this test would prove nothing.
  ASSERT_FALSE(ui.cursorVisible);  // the logo hid it
  ProjectFree();
  EXPECT_EQ(nullptr, gLogoScreen);
  EXPECT_EQ(nullptr, gQuitScreen);
  EXPECT_EQ(nullptr, gLevelScreen);
  EXPECT_EQ(nullptr, gInGameScreen);
  EXPECT_EQ(nullptr, GetCurrentScreen());
  EXPECT_FALSE(ui.cursorVisible);  // hiding the logo would have shown it
}

TEST_F(ProjectInitTest, TheConsoleKnowsExactlyTheGamesTwentySixFunctions) {
  // ListFuncs writes its file here.
  testsupport::TempProgramFolder folder;
  ProjectInit();
  // Names are kept in lower case and listed in their byte order.
  const std::vector<std::string> want = {
      "*",       "+",         "-",        "/",        "cds",       "concat",   "convert",
      "getvar",  "level",     "listfuncs", "listvars", "mapcreate", "mapfree",  "mapload",
      "mapsave", "maptiles",  "nextlevel", "objcreate", "objdel",   "objpos",   "objsel",
      "reload",  "setvar",    "toptext",  "undo",     "unselectall"};
  // Taken in the map's own order and not sorted, so the comparison checks the order too. The signs
  // come before the letters: "*" is 0x2A, "/" is 0x2F and "a" is 0x61.
  std::vector<std::string> names;
  for (const auto& [name, function] : GetGlobalProperties().Functions()) names.push_back(name);
  EXPECT_EQ(want, names);

  std::vector<std::string> args{"funcs.txt"};
  // Called in mixed case although the name is kept in lower case, so the lookup must ignore case.
  ASSERT_TRUE(GetGlobalProperties().CallFunction("ListFuncs", &args));
  EXPECT_EQ(want, testsupport::SplitLines(folder.Read("funcs.txt")));

  // MapTiles is there and does nothing.
  const size_t logged = ui.logged.size();
  std::vector<std::string> none;
  // The result true means only that the function was found. The unchanged log shows that it
  // reported nothing.
  EXPECT_TRUE(GetGlobalProperties().CallFunction("MapTiles", &none));
  EXPECT_EQ(logged, ui.logged.size());
}

TEST_F(ProjectInitTest, TheFortyTwoKindsAndTheClassesTheirFactoriesMake) {
  ProjectInit();
  std::vector<std::string> names;
  for (const auto& [name, factory] : GetClassFactoryMap()) names.push_back(name);
  std::vector<std::string> want = {
      "breakable",   "acc_block",   "brake_block", "shadow_block", "expl_block",  "multiball_block",
      "defaultball_block", "heavyball_block", "um_block", "ballgen_block", "iron_block", "ball",
      "ship",        "ship_magnet", "ship_default", "ship_big",    "ship_small",  "ship_gun",
      "ball_triple", "ball_default", "ball_fast",  "ball_slow",    "ball_fire",   "ball_multi",
      "ball_heavy",  "bullet",      "blast",       "100",          "500",         "rocket",
      "add_blocks",  "level_end",   "blaster",     "protection",   "spy",         "move_blocks",
      "key",         "ring",        "weight",      "bomb",         "button",      "button_lock"};
  // The list above is grouped by topic, while the map yields its names in sorted order, "100" and
  // "500" first.
  std::sort(want.begin(), want.end());
  EXPECT_EQ(want, names);

  struct Case {
    const char* kind;
    const char* className;
  };
  // A kind is not a class: ring, weight and bomb are three kinds made by one class, OverBonus.
  const Case cases[] = {
      {"ring", "OverBonus"},  {"weight", "OverBonus"}, {"bomb", "OverBonus"},       {"breakable", "Breakable"},
      {"expl_block", "Explosive"}, {"ballgen_block", "BallGen"}, {"ball", "Ball"}, {"ship", "Ship"},
      {"100", "Points100"},   {"button_lock", "ButtonLockBlock"},
  };
  // Made outside the loop, so the map outlives each object that a factory creates for it.
  GameMap map("", false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto it = GetClassFactoryMap().find(c.kind);
    // Must end the test on a miss, because the end iterator may not be dereferenced below.
    ASSERT_NE(GetClassFactoryMap().end(), it);
    std::unique_ptr<GameMapObject> object(it->second(&map));
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(c.className, object->GetClassName());
  }
}
