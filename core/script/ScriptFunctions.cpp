// Registration of the game's script functions.
#include "ScriptFunctions.h"

#include "GameVar.h"

// Ties each name a script can call to the C++ function behind it, by walking one table and handing
// every pair to the global property set. Script results are stored in that same set through
// script::SetResult.
void RegisterScriptFunctions() {
  struct Entry {
    const char* name;
    ScriptFunction function;
  };
  // Row order is registration order, so a row added in the middle moves the later ones down; a
  // function without a row here is not registered by this call.
  static const Entry kFunctions[] = {
      {"UnselectAll", &ScriptUnselectAll}, {"ObjSel", &ScriptObjSel},
      {"ObjPos", &ScriptObjPos},           {"ObjDel", &ScriptObjDel},
      {"ObjCreate", &ScriptObjCreate},     {"SetVar", &ScriptSetVar},
      {"GetVar", &ScriptGetVar},           {"TopText", &ScriptTopText},
      {"MapCreate", &ScriptMapCreate},     {"MapFree", &ScriptMapFree},
      {"MapTiles", &ScriptMapTiles},       {"MapLoad", &ScriptMapLoad},
      {"Reload", &ScriptReload},           {"MapSave", &ScriptMapSave},
      {"undo", &ScriptUndo},               {"cds", &ScriptCds},
      {"concat", &ScriptConcat},           {"+", &ScriptAdd},
      {"-", &ScriptSubtract},              {"*", &ScriptMultiply},
      {"/", &ScriptDivide},                {"ListFuncs", &ScriptListFuncs},
      {"ListVars", &ScriptListVars},       {"Convert", &ScriptConvert},
      {"Level", &ScriptLevel},             {"NextLevel", &ScriptNextLevel},
  };
  PropertySet& globals = GetGlobalProperties();
  for (const Entry& entry : kFunctions) globals.RegisterFunction(entry.name, entry.function);
}
