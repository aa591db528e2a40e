// Script functions that move between the levels of the open pack.
#include "EngineLog.h"
#include "EngineWords.h"
#include "InGameScreen.h"
#include "PlayProgress.h"
#include "ScriptFunctions.h"
#include "ScriptRules.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "core\\Script";

namespace {

// Outside a pack (a map loaded from the console, a demo started from the menu)
// there is no level to go to and no progress to save.
bool InPack() {
  if (!gInGameScreen) return false;
  if (!Progress().MapName(0).empty()) return true;
  LogAt(kLogSource, __LINE__, "No level pack is open.");
  return false;
}

}  // namespace

void ScriptLevel(std::vector<std::string>* argv) {
  const script::Args& args = script::ArgsOf(argv);
  if (!script::CountIs(args, 1) || !InPack()) return;
  gInGameScreen->ResetGame();
  gInGameScreen->StartLevel(StringToInt(args[0]), kDifficultyStored);
}

void ScriptNextLevel(std::vector<std::string>*) {
  if (!InPack()) return;
  gInGameScreen->SaveProgress(true);
  if (!Progress().AdvanceLevel()) return;
  gInGameScreen->ResetGame();
  gInGameScreen->StartLevel(kLevelCurrent, kDifficultyStored);
}
