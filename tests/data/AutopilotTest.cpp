// Every shipped level can be cleared: an autopilot that moves and clicks the mouse, and nothing
// else, plays each level from its start on difficulty 1 until no block that counts is left, and
// the last three blocks do not take long to find.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "Autopilot.h"
#include "InGameScreen.h"

namespace autopilot {

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.packKey << " level " << c.level + 1; }

}  // namespace autopilot

namespace {

using autopilot::LevelCase;

constexpr int kLastBlocksBound = 1875;  // 30 s of 16 ms steps

class AutopilotTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AutopilotTest, ClearsTheLevelOnDifficultyOneWithTheMouseAlone) {
  const LevelCase& c = GetParam();
  autopilot::Session session;
  ASSERT_TRUE(session.Started());
  const autopilot::Outcome outcome = session.Play(c, 1);
  ASSERT_TRUE(outcome.started) << c.packKey << " level " << c.level + 1;
  ASSERT_FALSE(outcome.gameOver) << c.packKey << " level " << c.level + 1 << ": every life lost after "
                                 << outcome.steps << " steps, " << gInGameScreen->BlockCount() << " blocks left";
  EXPECT_TRUE(outcome.cleared) << c.packKey << " level " << c.level + 1 << ": not cleared in "
                               << autopilot::kStepBound << " steps, " << gInGameScreen->BlockCount()
                               << " blocks left:" << outcome.left;
  // The last blocks are not a long hunt: from three blocks left to none in half a minute of play.
  EXPECT_LT(outcome.lastBlocksSteps, kLastBlocksBound) << c.packKey << " level " << c.level + 1;
  RecordProperty("steps", outcome.steps);
  RecordProperty("last_blocks_steps", outcome.lastBlocksSteps);
}

std::string CaseName(const ::testing::TestParamInfo<LevelCase>& info) {
  std::string key;
  for (char ch : info.param.packKey)
    if (std::isalnum(static_cast<unsigned char>(ch))) key += ch;
  return key + "_" + std::to_string(info.param.level + 1);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutopilotTest, ::testing::ValuesIn(autopilot::AllLevels()), CaseName);

}  // namespace
