// The whole program on the headless backend: a profile chosen in the main menu is the current one at the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

using e2e::Click;
using e2e::Joined;

// The main menu's profile selector: the value label at (612, 215)-(755, 250), its arrow to the
// right; the open list's items stand 35 pixels apart from the label down; the second name row
// is (612, 285)-(756, 320); the settings button (612, 285)-(787, 320).
std::string AddAndChooseAnna() {
  return Click(8000, 772, 232) +   // the arrow: the list opens with Player and <...>
         Click(8500, 680, 267) +   // <...>: the name rows
         Click(9000, 680, 302) +   // the empty second row
         "9300 type Anna\n" +
         Click(9600, 680, 232) +   // the value label: the list now holds Player, Anna and <...>
         Click(10100, 680, 267) +  // Anna
         "11000 close\n";
}

// Opens and closes the settings page, which saves the current profile's settings.
std::string SettingsAndBack() { return Click(8000, 700, 302) + Click(8500, 700, 302) + "9500 close\n"; }

TEST(ProfileRunTest, AProfileChosenOnTheFirstStartIsCurrentAtTheNext) {
  for (const bool withConfig : {false, true}) {
    SCOPED_TRACE(withConfig ? "game.cfg there" : "no game.cfg");
    e2e::ProgramRun run;
    if (withConfig) run.WriteFile("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 1\r\n");
    // Slow under the sanitizers: a longer wait.
    ASSERT_EQ(0, run.Run("", AddAndChooseAnna(), "7", 240000)) << run.Output();
    EXPECT_EQ(run.ReadFile("Profiles/list.cfg"), "Player\r\nAnna\r\n");
    EXPECT_NE(run.ReadFile("game.cfg").find("profile Anna\r\n"), std::string::npos) << run.ReadFile("game.cfg");
    ASSERT_FALSE(run.Exists("Profiles/Anna/user.settings"));

    ASSERT_EQ(0, run.Run("", SettingsAndBack(), "", 240000)) << run.Output();
    EXPECT_TRUE(run.Exists("Profiles/Anna/user.settings")) << Joined(run.LogLines());
    EXPECT_FALSE(run.Exists("Profiles/Player/user.settings"));
    EXPECT_NE(run.ReadFile("game.cfg").find("profile Anna\r\n"), std::string::npos) << run.ReadFile("game.cfg");
  }
}

}  // namespace
