// The whole program on the headless backend: start, take input, close, and the log it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(StartAndQuitTest, FirstStartAsksClosesAndLogsInOrder) {
  e2e::ProgramRun run;
  const std::string script =
      "200 mousemove 400 300\n"
      "220 key 0x41\n"
      "240 lbuttondown 400 300\n"
      "250 lbuttonup 400 300\n"
      "400 close\n";
  ASSERT_EQ(0, run.Run("", script, "7")) << run.Output();

  const std::vector<std::string> log = run.LogLines();
  const std::vector<std::string> want = {
      "======= WinMain =======",
      "====== Init application =======",
      "======= ENGINE INIT =======",
      "======= End of Init application =======",
      "======= Main Loop =======",
      "======= got WM_CLOSE =======",
      "App terminating...",
      "..Done.",
      "======= end of WM_CLOSE =======",
      "======= End of WinMain =======",
  };
  const int missing = e2e::FirstMissingInOrder(log, want);
  EXPECT_EQ(-1, missing) << (missing >= 0 ? want[missing] : "") << "\n" << Joined(log);
}

}  // namespace
