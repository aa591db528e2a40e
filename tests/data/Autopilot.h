// The mouse-only autopilot that plays a shipped level from its start: where the falling ball
// lands, which open block to send it at, and stepping aside from rockets. Used by the test that
// every level can be cleared and by the tool that prints how long each level takes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"

class InGameScreen;

namespace autopilot {

// The bound of virtual time for one level: 40000 steps of 16 ms, under eleven minutes of play.
constexpr int kStepBound = 40000;

struct LevelCase {
  int pack;            // in the level screen's order
  std::string packKey;
  int level;
  std::string mapList;
};

// Every level of every shipped pack, in the level screen's order.
std::vector<LevelCase> AllLevels();

class Autopilot {
 public:
  // SEED picks the sequence of blocks aimed at; the test plays with the first.
  explicit Autopilot(uint32_t seed = 1) : approach_(seed) {}
  // The mouse x for this step, and whether to click.
  void Step(InGameScreen& screen, int* mouseX, bool* press, bool* release);

 private:
  bool clickPhase_ = false;
  uint32_t approach_;  // a fixed-seed draw of the next block to aim at
  double lastSteps_ = 0;
};

struct Outcome {
  bool started = false;   // the level's map loaded
  bool cleared = false;
  bool gameOver = false;  // every life lost
  int steps = 0;          // steps played
  int lastBlocksSteps = 0;  // steps from the moment three blocks that count were left
  int livesLost = 0;
  std::string left;       // the blocks left when not cleared: class@x,y
};

// A program folder lent the built data set, with one profile whose first-level help stays shut,
// and the module started in it on the headless backend; the module is shut down with it.
class Session {
 public:
  Session();
  ~Session();
  bool Started() const;
  // Opens the case's pack and plays its level on DIFFICULTY (0 to 2) with the autopilot.
  Outcome Play(const LevelCase& c, int difficulty, uint32_t seed = 1);

 private:
  testsupport::TempProgramFolder folder_;
  std::unique_ptr<testsupport::HeadlessWindow> window_;
};

}  // namespace autopilot
