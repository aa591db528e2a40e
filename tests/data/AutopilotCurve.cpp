// autopilot_curve: plays every shipped level on each difficulty with the autopilot and prints,
// one line a level, the steps it took: the difficulty curve of the packs. Each cell is the median
// of three plays that aim at the blocks in different orders, then the median of the steps spent
// on the last three blocks, then the most lives lost ("-" marks a play that did not clear the
// level). Not a test: run it by hand after changing the layouts,
//   PLINKAR_BACKEND=headless PLINKAR_TEST_DIST=build/dist build/tests/autopilot_curve
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Autopilot.h"

int main() {
  std::printf("%-8s %5s  %-22s %-22s %-22s\n", "pack", "level", "easy: steps last lives", "normal", "hard");
  const uint32_t seeds[] = {1, 7, 12345};
  for (const autopilot::LevelCase& c : autopilot::AllLevels()) {
    std::string line;
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
      std::vector<int> steps, last;
      int lives = 0, failed = 0;
      for (uint32_t seed : seeds) {
        autopilot::Session session;
        const autopilot::Outcome o = session.Play(c, difficulty, seed);
        // A play that is not cleared counts with the whole bound, so it lifts the median.
        steps.push_back(o.cleared ? o.steps : autopilot::kStepBound);
        last.push_back(o.lastBlocksSteps);
        lives = std::max(lives, o.livesLost);
        if (!o.cleared) {
          ++failed;
          std::fprintf(stderr, "%s %d difficulty %d seed %u: %s after %d steps, left:%s\n", c.packKey.c_str(),
                       c.level + 1, difficulty, seed, o.gameOver ? "game over" : "not cleared", o.steps, o.left.c_str());
        }
      }
      std::sort(steps.begin(), steps.end());
      std::sort(last.begin(), last.end());
      char cell[64];
      std::snprintf(cell, sizeof(cell), "%6d %6d %2d %-3s", steps[1], last[1], lives, std::string(failed, '-').c_str());
      line += cell;
      line += "   ";
    }
    std::printf("%-8s %5d  %s\n", c.packKey.c_str(), c.level + 1, line.c_str());
    std::fflush(stdout);
  }
  return 0;
}
