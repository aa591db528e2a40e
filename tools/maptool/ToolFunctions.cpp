// The map tool's own script functions: a block's held bonus, and checks that end a broken script.
#include "ToolFunctions.h"

#include <string>
#include <vector>

#include "Breakable.h"
#include "EngineLog.h"
#include "EngineWords.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameVar.h"
#include "ScriptRules.h"

using script::Args;
using script::ArgsOf;

namespace {

void Fail(const std::string& what) { LogAt(__FILE_NAME__, __LINE__, kAssertionFailed, what); }

// HoldBonus <object name> <bonus class>: the breakable block will free an object of
// that class when it breaks. Levels hide their bonuses this way; no game function can.
void HoldBonus(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  GameMap* map = script::NeedMap();
  if (!map || !script::CountIs(args, 2)) return;
  GameMapObject* object = map->FindByName(args[0]);
  if (!object) return LogAt(__FILE_NAME__, __LINE__, "Object not found.");
  if (!object->IsKind(Breakable::ClassName()))
    return LogAt(__FILE_NAME__, __LINE__, "Not a breakable block: ", args[0]);
  if (!gClassRegistry || !gClassRegistry->Find(args[1]))
    return LogAt(__FILE_NAME__, __LINE__, "Class not found: ", args[1]);
  static_cast<Breakable*>(object)->heldBonus = args[1];
}

// AssertVar <name> <value>: the global variable holds exactly that text.
void AssertVar(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  if (!script::CountIs(args, 2)) return;
  const std::string& value = GetGlobalProperties().GetValue(args[0]);
  if (value != args[1]) Fail(args[0] + " is \"" + value + "\", expected \"" + args[1] + "\"");
}

// AssertObjects <class> <n>: the map holds n objects of that user class ("*": of any).
void AssertObjects(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  GameMap* map = script::NeedMap();
  if (!map || !script::CountIs(args, 2)) return;
  int32_t count = 0;
  for (const GameMapObject* object : map->Objects())
    if (!map->IsQueuedForRemoval(object) && (args[0] == "*" || object->className == args[0])) ++count;
  const int32_t expected = StringToInt(args[1]);
  if (count != expected)
    Fail(IntToString(count) + " objects of class " + args[0] + ", expected " + IntToString(expected));
}

// AssertHeld <object name> <bonus class>: the block holds that bonus ("none": no bonus).
void AssertHeld(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  GameMap* map = script::NeedMap();
  if (!map || !script::CountIs(args, 2)) return;
  GameMapObject* object = map->FindByName(args[0]);
  if (!object || !object->IsKind(Breakable::ClassName())) return Fail(args[0] + " is no breakable block");
  const std::string& held = static_cast<Breakable*>(object)->heldBonus;
  const std::string want = args[1] == "none" ? std::string() : args[1];
  if (held != want) Fail(args[0] + " holds \"" + held + "\", expected \"" + want + "\"");
}

// Fail <text>: stops the tool with that text, for a script's own checks.
void FailNow(std::vector<std::string>* argv) {
  std::string text;
  for (const std::string& word : ArgsOf(argv)) text += (text.empty() ? "" : " ") + word;
  Fail(text);
}

}  // namespace

void RegisterMapToolFunctions() {
  PropertySet& globals = GetGlobalProperties();
  globals.RegisterFunction("HoldBonus", &HoldBonus);
  globals.RegisterFunction("AssertVar", &AssertVar);
  globals.RegisterFunction("AssertObjects", &AssertObjects);
  globals.RegisterFunction("AssertHeld", &AssertHeld);
  globals.RegisterFunction("Fail", &FailNow);
}
