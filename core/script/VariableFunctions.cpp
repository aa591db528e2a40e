// Script functions on variables and texts, and 32-bit integer arithmetic.
#include <cstdint>
#include <limits>

#include "EngineLog.h"
#include "EngineWords.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameVar.h"
#include "ScriptFunctions.h"
#include "ScriptRules.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "core\\Script";

using script::Args;
using script::ArgsOf;

namespace {

void Log(int line, const std::string& text) { LogAt(kLogSource, line, text); }

// PROPERTY of OWNER ("map" or an object's name) := VALUE. The object form names
// its owner in v3 when asked, whether or not the object keeps properties.
void SetOwnedProperty(GameMap* map, const std::string& owner, const std::string& property,
                      const std::string& value, bool ownerToV3) {
  if (owner == "map") {
    map->Properties().SetProperty(property, value);
    return;
  }
  GameMapObject* object = map->FindByName(owner);
  if (!object) return Log(__LINE__, "Object not found.");
  if (PropertySet* properties = object->GetProperties()) properties->SetProperty(property, value);
  if (ownerToV3) script::SetResult("v3", owner);
}

// The two numbers of an arithmetic call, or false after the count error.
bool Operands(const Args& args, int32_t& a, int32_t& b) {
  if (!script::CountIs(args, 2)) return false;
  a = StringToInt(args[0]);
  b = StringToInt(args[1]);
  return true;
}

// Sums and products wrap around in 32 bits, computed without signed overflow.
int32_t Wrap(uint32_t value) { return static_cast<int32_t>(value); }

}  // namespace

void ScriptSetVar(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  if (args.size() == 2) {
    const std::string& name = args[0];
    const size_t point = name.find('.');
    if (point == std::string::npos) {
      GetGlobalProperties().SetProperty(name, args[1]);
      return;
    }
    GameMap* map = script::NeedMap();
    if (!map) return;
    SetOwnedProperty(map, name.substr(0, point), name.substr(point + 1), args[1], true);
    return;
  }
  GameMap* map = script::NeedMap();
  if (!map) return;
  if (!script::CountIs(args, 3)) return;
  SetOwnedProperty(map, args[2], args[0], args[1], false);
}

void ScriptGetVar(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  if (!script::NeedMap() || !script::CountIs(args, 1)) return;
  Log(__LINE__, args[0] + " is " + GetGlobalProperties().GetValue(args[0]));
}

void ScriptConcat(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  if (!script::CountIs(args, 2)) return;
  script::SetResult("v3", args[0] + args[1]);
}

void ScriptAdd(std::vector<std::string>* argv) {
  int32_t a, b;
  if (Operands(ArgsOf(argv), a, b))
    script::SetResult("v3", Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)));
}

void ScriptSubtract(std::vector<std::string>* argv) {
  int32_t a, b;
  if (Operands(ArgsOf(argv), a, b))
    script::SetResult("v3", Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)));
}

void ScriptMultiply(std::vector<std::string>* argv) {
  int32_t a, b;
  if (Operands(ArgsOf(argv), a, b))
    script::SetResult("v3", Wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)));
}

// Truncates toward zero. The two quotients that have no 32-bit value get one all
// the same, with a line in the log: 0 for a division by zero, and the smallest
// number divided by -1 wraps around to itself like every other overflow.
void ScriptDivide(std::vector<std::string>* argv) {
  int32_t a, b;
  if (!Operands(ArgsOf(argv), a, b)) return;
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  if (b == 0) {
    Log(__LINE__, "Division by zero: the result is 0.");
    script::SetResult("v3", 0);
  } else if (a == kMin && b == -1) {
    Log(__LINE__, "Division overflow: the result wraps around.");
    script::SetResult("v3", kMin);
  } else {
    script::SetResult("v3", a / b);
  }
}

void ScriptListFuncs(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  if (!script::CountIs(args, 1) || !script::SafeOutputName(args[0])) return;
  GetGlobalProperties().SaveFunctionList(args[0]);
  Log(__LINE__, "Script funcs listed.");
}

void ScriptListVars(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  if (!script::CountIs(args, 1) || !script::SafeOutputName(args[0])) return;
  GetGlobalProperties().SaveVariables(args[0]);
  Log(__LINE__, "Script vars listed.");
}
