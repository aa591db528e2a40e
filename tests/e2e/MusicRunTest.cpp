// The real program plays its music and takes a player from the menu into a level and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

using e2e::Click;
using e2e::Joined;

bool Has(const std::vector<std::string>& log, const std::string& start, const std::string& part) {
  for (const std::string& line : log)
    if (line.rfind(start, 0) == 0 && line.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(MusicRunTest, TheMainMenuTrackDecodesBesideTheDisplayLibrariesOwnVorbis) {
  e2e::ProgramRun run;
  run.WriteFile("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 1\r\n");
  // Well after the logo, a click on the main menu's quit button.
  ASSERT_EQ(0, run.Run("", Click(8000, 700, 372), "")) << run.Output();
  const std::vector<std::string> log = run.LogLines();
  for (const std::string& line : log)
    EXPECT_EQ(std::string::npos, line.find("Failed to read from Ogg Vorbis file")) << line;
  EXPECT_TRUE(Has(log, "Ogg file opened: ", "plinkar2_welcome.ogg")) << Joined(log);
  EXPECT_TRUE(Has(log, "Main menu screen shown.", ""));
}

TEST(MusicRunTest, APlayerGoesFromTheMenuIntoTheFirstLevelWithItsMusicAndBackOut) {
  e2e::ProgramRun run;
  run.WriteFile("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 1\r\n");
  // Play, the first pack, its first level, the help's OK, a launch; two seconds of play;
  // Esc and the game menu's Quit; the main menu's Quit.
  const std::string script = Click(8000, 699, 267) + Click(9000, 288, 203) + Click(10000, 48, 48) +
                             Click(11000, 299, 568) + Click(12000, 300, 500) + "14000 keydown 27\n14050 keyup 27\n" +
                             Click(14500, 300, 317) + Click(16000, 700, 372);
  // 16 s of the game's time with music decoded: slow under the sanitizers, so a longer wait.
  ASSERT_EQ(0, run.Run("", script, "", 240000)) << run.Output();
  const std::vector<std::string> log = run.LogLines();
  const std::vector<std::string> want = {
      "Main menu screen shown.",
      "Level screen shown.",
      "Map loaded: data\\maps\\orbit_01.map",
      "In-game screen shown.",
      "Main menu screen shown.",
      "Quit screen shown.",
      "======= End of WinMain =======",
  };
  const int missing = e2e::FirstMissingInOrder(log, want);
  EXPECT_EQ(-1, missing) << (missing >= 0 ? want[missing] : "") << "\n" << Joined(log);
  EXPECT_TRUE(Has(log, "Ogg file opened: ", "plinkar2_theme.ogg")) << Joined(log);
  for (const std::string& line : log) {
    EXPECT_EQ(std::string::npos, line.find("Failed to read from Ogg Vorbis file")) << line;
    EXPECT_EQ(std::string::npos, line.find("Exception in")) << line;
  }
  // The player's first play is kept: the help will not open by itself again.
  EXPECT_NE(std::string::npos, run.ReadFile("Profiles/Player/user.settings").find("first_help=1"))
      << run.ReadFile("Profiles/Player/user.settings");
}
