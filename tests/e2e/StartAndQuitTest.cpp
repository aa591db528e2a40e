// The whole program on the headless backend: start, take input, close, and what it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// A little of everything the loader forwards, then the window is closed.
const char kScript[] =
    "200 mousemove 400 300\n"
    "220 key 0x41\n"
    "230 keydown 0x25\n"
    "260 keyup 0x25\n"
    "280 lbuttondown 400 300\n"
    "290 lbuttonup 400 300\n"
    "300 wheel 400 300 -120\n"
    "320 rbuttondown 10 10\n"
    "330 rbuttonup 10 10\n"
    "340 leave\n"
    "360 activate 0\n"
    "380 activate 1\n"
    "600 close\n";

TEST(StartAndQuitTest, FirstStartAsksClosesAndLogsInOrder) {
  e2e::ProgramRun run;
  ASSERT_EQ(0, run.Run("", kScript, "7")) << run.Output();

  const std::vector<std::string> log = run.LogLines();
  const std::vector<std::string> want = {
      "======= WinMain =======",
      "====== Init application =======",
      "Loading module: " + run.Folder() + "Game.so",
      "======= ENGINE INIT =======",
      "EngineResManager initialization...",
      "Failed to load config: game.cfg",
      "Creating global objects..",
      "DirectSound initialized successful.",
      "Windowed mode.",
      "DirectDraw initialized successful.",
      "Surface manager initialized.",
      "GameAreaManager initialized.",
      "Skin manager initialized.",
      "======= END =======",
      "Init game stuff...",
      "Game Init...",
      "Done.",
      "======= End of Init application =======",
      "======= Main Loop =======",
      "======= got WM_CLOSE =======",
      "App terminating...",
      "DirectDraw finalization done.",
      "DirectSound finalization done.",
      "Mp3 finalized successful.",
      "Surface manager finished.",
      "EngineResManager finalization done.",
      "GameAreaManager finalization done.",
      "Skin manager finalization done.",
      "..Done.",
      "======= end of WM_CLOSE =======",
      "======= End of Loop =======",
      "======= End of WinMain =======",
  };
  const int missing = e2e::FirstMissingInOrder(log, want);
  EXPECT_EQ(-1, missing) << (missing >= 0 ? want[missing] : "") << "\n" << Joined(log);
  EXPECT_EQ(0u, CountStartingWith(log, "Exception in"));

  EXPECT_EQ(1u, CountStartingWith(run.RecordLines(), "messagebox owner=1 flags=0x24 caption=\"Plinkar 2\""))
      << Joined(run.RecordLines());
  EXPECT_EQ("ask_fullscreen 0\r\nwindowed_mode 1\r\n", run.ReadFile("game.cfg"));
}

TEST(StartAndQuitTest, SecondStartAsksNothingAndKeepsTheMode) {
  e2e::ProgramRun run;
  run.WriteFile("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 0\r\nshow_fps 1\r\nmsg_location 1\r\n");
  ASSERT_EQ(0, run.Run("", "100 close\n", "6")) << run.Output();
  EXPECT_EQ(0u, CountStartingWith(run.RecordLines(), "messagebox")) << Joined(run.RecordLines());
  const std::vector<std::string> log = run.LogLines();
  // The location switch is read with the config: later lines name their source.
  EXPECT_EQ(-1, e2e::FirstMissingInOrder(log, {"Reading config file..", "======= End of Init application ======="}))
      << Joined(log);
  EXPECT_EQ(1u, CountStartingWith(log, "Creating global objects.. (GameModule, ")) << Joined(log);
  EXPECT_EQ("ask_fullscreen 0\r\nmsg_location 1\r\nshow_fps 1\r\nwindowed_mode 0\r\n", run.ReadFile("game.cfg"));
}

}  // namespace
