// Script functions on map objects: select, move, create, delete, undo, and the test texts.
#include "ScriptFunctions.h"

#include <vector>

#include "EngineLog.h"
#include "EngineWords.h"
#include "GameUiServices.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameScreenText.h"
#include "InGameScreen.h"
#include "ScriptRules.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "core\\Script";

using script::Args;
using script::ArgsOf;

namespace {

void Log(int line, const std::string& text) { LogAt(kLogSource, line, text); }

// Deletes one object of the map at once. The screen lets go of it first when it is
// the ship or one of the balls, and of nothing else: the ship and the ball it holds
// stay in play when another ball goes.
void DeleteNow(GameMap* map, GameMapObject* object) {
  if (gInGameScreen) gInGameScreen->ForgetObject(object);
  map->DeleteAt(object->index);
}

}  // namespace

void ScriptUnselectAll(std::vector<std::string>*) {
  if (GameMap* map = script::NeedMap()) map->UnselectAll();
}

void ScriptObjSel(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  GameMap* map = script::NeedMap();
  if (!map || !script::CountIs(args, 2)) return;
  map->SelectAt(StringToInt(args[0]), StringToInt(args[1]));
  if (GameMapObject* only = map->GetSelected()) script::SetResult("v1", only->name);
}

void ScriptObjPos(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  GameMap* map = script::NeedMap();
  if (!map) return;
  if (args.size() != 2 && args.size() != 3) return script::LogCountError(args, 3);
  const int32_t x = StringToInt(args[0]), y = StringToInt(args[1]);
  if (args.size() == 2) {
    GameMapObject* object = map->GetSelected();
    if (!object) return Log(__LINE__, "No selected object.");
    object->SetPosition(x, y);
    script::SetResult("v1", object->name);
    return;
  }
  GameMapObject* object = map->FindByName(args[2]);
  if (!object) return Log(__LINE__, "Object not found.");
  object->SetPosition(x, y);
}

void ScriptObjDel(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  GameMap* map = script::NeedMap();
  if (!map) return;
  if (args.size() > 1) return script::LogCountError(args, 1);
  if (args.empty()) {
    if (map->CountSelected() == 0) return Log(__LINE__, "No selected object(s).");
    // The next object moves into the index of a deleted one, so the walk looks there again.
    for (size_t i = 0; i < map->Objects().size();) {
      GameMapObject* object = map->Objects()[i];
      if (object->selected)
        DeleteNow(map, object);
      else
        ++i;
    }
  } else {
    GameMapObject* object = map->FindByName(args[0]);
    if (!object) return Log(__LINE__, "Object not found.");
    DeleteNow(map, object);
  }
  if (gInGameScreen) gInGameScreen->ClearUndo();
}

void ScriptObjCreate(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  // A blank before any check: a script's creation test reads a failure from it.
  script::SetResult("v1", " ");
  GameMap* map = script::NeedMap();
  if (!map || !script::CountIs(args, 3)) return;
  const std::string& className = args[0];
  if (className.empty()) return Log(__LINE__, "Empty class name.");
  GameMapObject* object = gClassRegistry ? gClassRegistry->Create(map, className) : nullptr;
  if (!object) {
    if (!gClassRegistry) LogAt(kLogSource, __LINE__, "Class not found: ", className);
    LogAt(kLogSource, __LINE__, "Failed to create instance of class: ", className);
    return;
  }
  object->AddToMap();
  object->SetPosition(StringToInt(args[1]), StringToInt(args[2]));
  if (gInGameScreen) gInGameScreen->SetCreatedObject(object);
  script::SetResult("v1", object->name);
}

void ScriptUndo(std::vector<std::string>*) {
  GameMap* map = script::NeedMap();
  if (!map) return;
  // The record names its object by a handle: an object that has left the map since
  // (a bullet or a bonus gone through the removal queue) is never touched again.
  GameMapObject* object = gInGameScreen && gInGameScreen->UndoPending() ? gInGameScreen->CreatedObject() : nullptr;
  if (!object) {
    Log(__LINE__, "Nothing to undo.");
  } else {
    DeleteNow(map, object);
    Log(__LINE__, "Undo: object deleted.");
  }
  if (gInGameScreen) gInGameScreen->ClearUndo();
}

void ScriptTopText(std::vector<std::string>*) {
  GameMap* map = script::NeedMap();
  if (!map) return;
  const int32_t w = UiServices().DisplayWidth(), h = UiServices().DisplayHeight();
  ScreenTextLists& texts = map->Texts();
  texts.AddStaticAt(map->ScreenToMapX(w / 2), map->ScreenToMapY(h / 2),
                    "This is sample of static text for representing character speech", 0, -2);
  texts.AddRising(map->ScreenToMapX(w / 2), map->ScreenToMapY(h), "This is floating text", 0, -1);
  texts.AddFading("This is game log message.", 0, -1);
  Log(__LINE__, "TopText tested. There should be three messages on the screen.");
}
