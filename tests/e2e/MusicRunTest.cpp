// The real program plays its music: the menu's track decodes in the process the loader makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"

TEST(MusicRunTest, TheMainMenuTrackDecodesBesideTheDisplayLibrariesOwnVorbis) {
  e2e::ProgramRun run;
  run.WriteFile("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 1\r\n");
  // Well after the logo, a click on the main menu's quit button.
  ASSERT_EQ(0, run.Run("", "8000 mousemove 700 372\n8100 lbuttondown 700 372\n8150 lbuttonup 700 372\n", ""))
      << run.Output();
  const std::vector<std::string> log = run.LogLines();
  bool opened = false, menu = false;
  for (const std::string& line : log) {
    if (line.find("Ogg file opened: ") == 0 && line.find("plinkar2_welcome.ogg") != std::string::npos) opened = true;
    if (line == "Main menu screen shown.") menu = true;
    EXPECT_EQ(std::string::npos, line.find("Failed to read from Ogg Vorbis file")) << line;
  }
  EXPECT_TRUE(opened);
  EXPECT_TRUE(menu);
}
