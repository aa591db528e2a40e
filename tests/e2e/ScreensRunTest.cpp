// The whole program on the headless backend from the logo through the main menu to the quit screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "EngineChecksum.h"
#include "ProgramRun.h"

namespace {

using e2e::Joined;

size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// Well after the logo (on the virtual clock), a click on the main menu's quit button,
// which stands at (612, 355)-(787, 390).
const char kQuitFromTheMenu[] =
    "8000 mousemove 700 372\n"
    "8100 lbuttondown 700 372\n"
    "8150 lbuttonup 700 372\n";

}  // namespace

TEST(ScreensRunTest, LogoThenMainMenuThenQuitScreenWhichClosesTheWindowItself) {
  e2e::ProgramRun run;
  run.WriteFile("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 1\r\n");
  // No "close" in the script: the quit screen asks for it.
  ASSERT_EQ(0, run.Run("", kQuitFromTheMenu, "")) << run.Output();

  const std::vector<std::string> log = run.LogLines();
  const std::vector<std::string> want = {
      "Init game stuff...",
      "Game Init...",
      "Project Init...",
      "Logo screen shown.",
      "Done.",
      "Looking for user classes definition: Data\\Text\\ball.txt",
      "Done.",
      "======= Main Loop =======",
      "Main menu screen shown.",
      "Quit screen shown.",
      "======= got WM_CLOSE =======",
      "App terminating...",
      "DirectDraw finalization done.",
      "Skin manager finalization done.",
      "..Done.",
      "======= end of WM_CLOSE =======",
      "======= End of WinMain =======",
  };
  const int missing = e2e::FirstMissingInOrder(log, want);
  EXPECT_EQ(-1, missing) << (missing >= 0 ? want[missing] : "") << "\n" << Joined(log);
  EXPECT_EQ(1u, Count(log, "Logo screen shown."));
  EXPECT_EQ(1u, Count(log, "Main menu screen shown."));
  EXPECT_EQ(1u, Count(log, "Quit screen shown."));
  EXPECT_EQ(1u, Count(log, "======= got WM_CLOSE ======="));
  for (const std::string& line : log) {
    EXPECT_EQ(std::string::npos, line.find("Exception in")) << line;
    EXPECT_EQ(std::string::npos, line.find("already destroyed")) << line;
  }
}

// Left alone, the main menu starts the shipped demos; Space ends the run and the menu is back.
TEST(ScreensRunTest, TheIdleMainMenuPlaysTheShippedDemosUntilSpace) {
  e2e::ProgramRun run;
  run.WriteFile("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 1\r\n");
  ASSERT_TRUE(run.Exists("Data/Demo/demolist.txt")) << "the data set ships the demos";
  // 42 s of the game's time: slow under the sanitizers, so a longer wait.
  ASSERT_EQ(0, run.Run("", "40000 key 0x20\n42000 close\n", "", 240000)) << run.Output();

  const std::vector<std::string> log = run.LogLines();
  const std::vector<std::string> want = {
      "Logo screen shown.",
      "======= Main Loop =======",
      "Main menu screen shown.",
      "Loading map..",
      "Map loaded: data\\maps\\orbit_01.map",
      "In-game screen shown.",
      "Main menu screen shown.",
      "======= got WM_CLOSE =======",
      "======= End of WinMain =======",
  };
  const int missing = e2e::FirstMissingInOrder(log, want);
  EXPECT_EQ(-1, missing) << (missing >= 0 ? want[missing] : "") << "\n" << Joined(log);
  // Nothing of a demo's game is kept for the player.
  EXPECT_FALSE(run.Exists("BestPlayers.tbl"));
}

// Through the menus to the first level; F5 restarts it under the recorder, the mouse plays,
// Esc saves the demo.
TEST(ScreensRunTest, FFiveInPlayRecordsAndEscSavesTheDemo) {
  e2e::ProgramRun run;
  run.WriteFile("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 1\r\ndemo_enabled 1\r\n");
  const char script[] =
      "8000 mousemove 700 267\n8100 lbuttondown 700 267\n8150 lbuttonup 700 267\n"     // Play
      "9000 mousemove 300 203\n9100 lbuttondown 300 203\n9150 lbuttonup 300 203\n"     // the first pack
      "10000 mousemove 49 47\n10100 lbuttondown 49 47\n10150 lbuttonup 49 47\n"        // its first level
      "11000 keyup 0x74\n"                                                               // F5, over the help
      "11500 mousemove 320 400\n12000 lbuttondown 320 400\n12050 lbuttonup 320 400\n"
      "12500 lbuttondown 330 400\n12550 lbuttonup 330 400\n13000 mousemove 200 400\n"
      "15000 keydown 27\n15050 keyup 27\n16000 close\n";
  ASSERT_EQ(0, run.Run("", script, "", 240000)) << run.Output();
  const std::vector<std::string> log = run.LogLines();
  const int missing = e2e::FirstMissingInOrder(
      log, {"Level screen shown.", "In-game screen shown.", "Loading map..", "Map deleted.", "Loading map..",
            "In-game screen shown.", "======= got WM_CLOSE ======="});
  EXPECT_EQ(-1, missing) << Joined(log);
  // The level was played, not won at once under a panel that kept the map still.
  EXPECT_EQ(0u, std::count_if(log.begin(), log.end(), [](const std::string& l) {
              return l.find("plinkar2_complete") != std::string::npos;
            })) << Joined(log);

  ASSERT_TRUE(run.Exists("Data/Demo/noname.dem"));
  const std::string bytes = run.ReadFile("Data/Demo/noname.dem");
  ASSERT_TRUE(VerifyBufferChecksum(bytes.data(), static_cast<uint32_t>(bytes.size())));
  DemoData demo;
  ASSERT_TRUE(DecodeDemo(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size() - 4), &demo));
  EXPECT_EQ(0u, demo.mapName.rfind("data\\maps\\", 0)) << demo.mapName;
  EXPECT_GE(demo.events.size(), 6u);
}

namespace {

// Through the menus to the first level of the first pack, which a new profile sees under the help.
const char kToTheFirstLevel[] =
    "8000 mousemove 700 267\n8100 lbuttondown 700 267\n8150 lbuttonup 700 267\n"  // Play
    "9000 mousemove 300 203\n9100 lbuttondown 300 203\n9150 lbuttonup 300 203\n"  // the first pack
    "10000 mousemove 49 47\n10100 lbuttondown 49 47\n10150 lbuttonup 49 47\n";    // its first level

size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}
size_t CountContaining(const std::vector<std::string>& lines, const std::string& part) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace

// A level started while the help is open starts with the help closed and is played, not
// won at once under a panel that keeps its map still: neither by the cheat key for the
// next level nor by a Reload in the start-up script.
TEST(ScreensRunTest, ALevelStartedOverTheHelpClosesItAndIsNotWonAtOnce) {
  const struct {
    const char* name;
    const char* config;
    const char* autoexec;  // null: none
    const char* keys;
    size_t mapLoads;
  } cases[] = {
      {"F1 then F2", "cheats_enabled 1\r\n", nullptr,
       "11000 keydown 0x70\n11050 keyup 0x70\n"  // F1 closes the first help
       "11500 keydown 0x70\n11550 keyup 0x70\n"  // F1 opens it again
       "12000 keydown 0x71\n12050 keyup 0x71\n",  // F2: the next level
       2},
      {"Reload in the start-up script", "", "Reload\r\n", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::ProgramRun run;
    run.WriteFile("game.cfg", std::string("ask_fullscreen 0\r\nwindowed_mode 1\r\n") + c.config);
    if (c.autoexec) run.WriteFile("autoexec.con", c.autoexec);
    const std::string script = std::string(kToTheFirstLevel) + c.keys +
                               "13000 mousemove 320 400\n13500 lbuttondown 320 400\n13550 lbuttonup 320 400\n"
                               "16000 close\n";
    ASSERT_EQ(0, run.Run("", script, "", 240000)) << run.Output();
    const std::vector<std::string> log = run.LogLines();
    EXPECT_EQ(c.mapLoads, CountStartingWith(log, "Map loaded: ")) << Joined(log);
    EXPECT_EQ(0u, CountContaining(log, "plinkar2_complete")) << Joined(log);
    EXPECT_FALSE(run.Exists("BestPlayers.tbl"));
  }
}
