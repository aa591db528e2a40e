// The project's start-up and release: the order of the log, the logo current, the screens gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeUiServices.h"
#include "GameMapObject.h"
#include "InGameScreen.h"
#include "LogoScreen.h"
#include "ProjectInit.h"
#include "QuitScreen.h"
#include "Screen.h"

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
  EXPECT_EQ(nullptr, gInGameScreen);
  EXPECT_EQ(nullptr, GetCurrentScreen());
  EXPECT_FALSE(ui.cursorVisible);  // hiding the logo would have shown it
}
