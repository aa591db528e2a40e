// The game's script functions: the verbs of the console language, registered by name at start-up.
#pragma once

#include <string>
#include <vector>

// Registers the 26 functions in the global property set, in the order the
// console's function list has always had them.
void RegisterScriptFunctions();

// Objects.
void ScriptUnselectAll(std::vector<std::string>* args);
void ScriptObjSel(std::vector<std::string>* args);
void ScriptObjPos(std::vector<std::string>* args);
void ScriptObjDel(std::vector<std::string>* args);
void ScriptObjCreate(std::vector<std::string>* args);
void ScriptUndo(std::vector<std::string>* args);
void ScriptTopText(std::vector<std::string>* args);

// Variables, texts and arithmetic.
void ScriptSetVar(std::vector<std::string>* args);
void ScriptGetVar(std::vector<std::string>* args);
void ScriptConcat(std::vector<std::string>* args);
void ScriptAdd(std::vector<std::string>* args);
void ScriptSubtract(std::vector<std::string>* args);
void ScriptMultiply(std::vector<std::string>* args);
void ScriptDivide(std::vector<std::string>* args);
void ScriptListFuncs(std::vector<std::string>* args);
void ScriptListVars(std::vector<std::string>* args);

// Maps and the display.
void ScriptMapCreate(std::vector<std::string>* args);
void ScriptMapFree(std::vector<std::string>* args);
void ScriptMapTiles(std::vector<std::string>* args);
void ScriptMapLoad(std::vector<std::string>* args);
void ScriptReload(std::vector<std::string>* args);
void ScriptMapSave(std::vector<std::string>* args);
void ScriptCds(std::vector<std::string>* args);
void ScriptConvert(std::vector<std::string>* args);

// Levels of the open pack.
void ScriptLevel(std::vector<std::string>* args);
void ScriptNextLevel(std::vector<std::string>* args);

// Loads NAME as the current map, as the console's MapLoad does (the name as given,
// under "data\maps\", then with ".map"). A map that cannot be loaded is logged and
// leaves no map; only a level start (LEVEL_START) then ends the game and goes back
// to the main menu. True when the map loaded.
bool LoadMap(const std::string& name, bool levelStart);
