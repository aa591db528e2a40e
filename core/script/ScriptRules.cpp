// The shared rules of the script functions.
#include "ScriptRules.h"

#include "EngineLog.h"
#include "EngineWords.h"
#include "GameVar.h"
#include "InGameScreen.h"
#include "platform/paths.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "core\\Script";

namespace script {

const Args& ArgsOf(const std::vector<std::string>* args) {
  // Static because a reference to it is returned: ScriptConvert saves and frees with a null list,
  // and the handlers still read a size of 0 from it.
  static const Args kNone;
  return args ? *args : kNone;
}

// EXPECTED is only printed here, not compared: ScriptObjPos takes 2 or 3 arguments and passes 3.
void LogCountError(const Args& args, size_t expected) {
  LogAt(kLogSource, __LINE__,
        "Invalid number of arguments, got: " + std::to_string(args.size()) +
            ", expected: " + std::to_string(expected));
  for (size_t i = 0; i < args.size(); ++i)
    LogAt(kLogSource, __LINE__, "Param with index " + std::to_string(i) + " is " + args[i]);
}

bool CountIs(const Args& args, size_t expected) {
  if (args.size() == expected) return true;
  LogCountError(args, expected);
  return false;
}

GameMap* CurrentMap() { return gInGameScreen ? gInGameScreen->map : nullptr; }

GameMap* NeedMap() {
  GameMap* map = CurrentMap();
  if (!map) LogAt(kLogSource, __LINE__, "No map is available.");
  return map;
}

void SetResult(const std::string& name, const std::string& value) {
  GetGlobalProperties().SetProperty(name, value);
}

// The number becomes text first, so the call lands in the overload above instead of recursing.
void SetResult(const std::string& name, int value) { SetResult(name, IntToString(value)); }

// ScriptMapSave asks this before it calls SaveToFile, so a refused name leaves the map's own file
// name as it was.
bool SafeOutputName(const std::string& name) {
  if (platform::IsSafeRelativeName(name)) return true;
  LogAt(kLogSource, __LINE__, "Refused file name outside the program folder: ", name);
  return false;
}

}  // namespace script
