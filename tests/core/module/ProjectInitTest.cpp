// The project's start-up and release: the order of the log, the logo current, the screens gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeUiServices.h"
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

class ProjectInitTest : public ::testing::Test, public uitest::UiFixture {
 protected:
  ~ProjectInitTest() override {
    ProjectFree();
    gPathCellSize = 24;
  }
};

}  // namespace

TEST_F(ProjectInitTest, TheLogoShowsBetweenTheStartAndTheEndOfTheProjectsStartUp) {
  ProjectInit();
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
  testsupport::TempProgramFolder folder;
  ProjectInit();
  // Names are kept in lower case and listed in their byte order.
  const std::vector<std::string> want = {
      "*",       "+",         "-",        "/",        "cds",       "concat",   "convert",
      "getvar",  "level",     "listfuncs", "listvars", "mapcreate", "mapfree",  "mapload",
      "mapsave", "maptiles",  "nextlevel", "objcreate", "objdel",   "objpos",   "objsel",
      "reload",  "setvar",    "toptext",  "undo",     "unselectall"};
  std::vector<std::string> names;
  for (const auto& [name, function] : GetGlobalProperties().Functions()) names.push_back(name);
  EXPECT_EQ(want, names);

  std::vector<std::string> args{"funcs.txt"};
  ASSERT_TRUE(GetGlobalProperties().CallFunction("ListFuncs", &args));
  EXPECT_EQ(want, testsupport::SplitLines(folder.Read("funcs.txt")));

  // MapTiles is there and does nothing.
  const size_t logged = ui.logged.size();
  std::vector<std::string> none;
  EXPECT_TRUE(GetGlobalProperties().CallFunction("MapTiles", &none));
  EXPECT_EQ(logged, ui.logged.size());
}
