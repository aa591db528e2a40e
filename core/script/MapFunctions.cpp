// Script functions on the current map: create, free, load, reload, save, convert, and the display mode.
#include <memory>
#include <vector>

#include "EngineErrors.h"
#include "EngineLog.h"
#include "EngineRandom.h"
#include "EngineSurface.h"
#include "EngineText.h"
#include "EngineWords.h"
#include "Environment.h"
#include "GameMap.h"
#include "GameUiServices.h"
#include "GameVar.h"
#include "InGameScreen.h"
#include "LoadingClock.h"
#include "MapInputHandler.h"
#include "ModuleGlobals.h"
#include "Screen.h"
#include "ScriptFunctions.h"
#include "ScriptRules.h"
#include "platform/thread.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "core\\Script";

using script::Args;
using script::ArgsOf;

namespace {

// Every map of the game fills the playfield, left of the side panel.
constexpr int32_t kFieldWidth = 600;
constexpr int32_t kFieldHeight = 600;

void Log(int line, const std::string& text) { LogAt(kLogSource, line, text); }

MapInputHandler* Handler() { return static_cast<MapInputHandler*>(gInGameScreen->mapInput.get()); }

void BindHandler(GameMap* map) {
  Handler()->SetMap(map);
  map->listener = Handler();
}

// Every cached image goes, without a log line for each.
void SurfaceCacheClearQuiet() { UiServices().ReleaseSurfacesQuietly(); }

// Replaces the current map by a new empty one shaped for the playfield.
GameMap* MapSetUp() {
  if (gInGameScreen->map) ScriptMapFree(nullptr);
  GameMap* map = new GameMap("", false);
  gInGameScreen->map = map;
  map->SetViewSize(kFieldWidth, kFieldHeight);
  map->SetViewRect(0, 0, kFieldWidth, kFieldHeight);
  map->restNoticeOn = false;
  map->edgeScrollOn = false;
  map->zOrderOn = false;
  map->drawHook1 = &InGameScreen::PaintRail;
  map->SetRubberBand(false);
  if (!gInGameScreen->mapInput) gInGameScreen->mapInput = std::make_unique<MapInputHandler>();
  return map;
}

void PublishMapSize(const GameMap* map) {
  script::SetResult("v7", map->GetWidth());
  script::SetResult("v8", map->GetHeight());
}

// The background named by the map's "env", unless backgrounds are switched off.
void DeleteEnvironment() {
  delete gInGameScreen->environment;
  gInGameScreen->environment = nullptr;
}

void MakeEnvironment(GameMap* map) {
  DeleteEnvironment();
  if (gNoEnv) return;
  std::unique_ptr<Environment> environment = CreateEnvironment(map->Properties().GetValue("env"), map);
  if (!environment) return;
  environment->Init();
  gInGameScreen->environment = environment.release();
}

bool ContainsText(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// A depth that does not fit the display's byte is no depth at all: the set-up
// refuses it and falls back, instead of taking what is left of the number.
int32_t Depth(int32_t bpp) { return bpp > 0 && bpp < 256 ? bpp : 0; }

}  // namespace

namespace {

// The names a map is looked for under: the name as given, then under "data\maps\",
// then with ".map"; a part the name already has is not added again, and its try
// repeats the one before.
std::vector<std::string> NamesToTry(const std::string& name) {
  std::vector<std::string> names{name};
  std::string tried = name;
  if (!ContainsText(tried, "data\\maps\\")) tried = "data\\maps\\" + tried;
  names.push_back(tried);
  if (!ContainsText(tried, ".map")) tried += ".map";
  names.push_back(tried);
  return names;
}

// Whether one of NAMES is there and arrives whole, asked without a log line: the load
// logs every try itself, in its order.
bool AnyWhole(const std::vector<std::string>& names) {
  // As for a quiet release of the images: the loading clock's thread never finds the
  // log switched off under its own lines.
  platform::ScopedLock lock(DisplayLock());
  const bool logging = gLog && gLog->Enabled();
  if (gLog) gLog->SetEnabled(false);
  bool found = false;
  for (const std::string& name : names) {
    if (!GameMap::FileProblem(name)) {
      found = true;
      break;
    }
  }
  if (gLog) gLog->SetEnabled(logging);
  return found;
}

bool LoadNamed(const std::string& name, bool levelStart) {
  if (!gInGameScreen) return false;
  const std::vector<std::string> names = NamesToTry(name);
  // The map shown goes only once a file is there to replace it: a mistyped name from
  // the console leaves the level author the map (and the edits) on the screen.
  if (!AnyWhole(names)) {
    for (const std::string& tried : names) GameMap::LogFileProblem(tried);
    LogAt(kLogSource, __LINE__, "Failed to load map: ", names.back());
    // A level that can't start ends the game over it.
    if (levelStart) gInGameScreen->QuitToMenu();
    return false;
  }

  gInGameScreen->ClosePanels();
  GameMap* map = MapSetUp();
  // The clock starts only once the old map and its images are gone.
  LoadingClockHandle clock;
  ResetRandom();
  const size_t cachedBefore = UiServices().SurfaceCount();

  // The tries again, in order, each failed one logging its own reason.
  std::string tried;
  bool loaded = false;
  for (size_t i = 0; i < names.size() && !loaded; ++i) {
    tried = names[i];
    loaded = map->LoadFromFile(tried);
  }
  if (!loaded) {
    LogAt(kLogSource, __LINE__, "Failed to load map: ", tried);
    // A whole file that still does not read as a map: the old one is gone, and
    // nothing is left to play or edit. A level start ends the game over it; a map
    // loaded from the console, by Reload or by Convert leaves the game and the best
    // players alone.
    if (levelStart) {
      gInGameScreen->QuitToMenu();
    } else {
      ScriptMapFree(nullptr);
      if (gInGameScreen->menuScreen && IsCurrentScreen(gInGameScreen)) SetCurrentScreen(gInGameScreen->menuScreen);
    }
    return false;
  }

  LogAt(kLogSource, __LINE__, "Map loaded: ", tried);
  map->SetViewRect(0, 0, kFieldWidth, kFieldHeight);
  map->restNoticeOn = false;
  map->edgeScrollOn = false;
  gInGameScreen->Show();
  BindHandler(map);
  PublishMapSize(map);
  if (map->Properties().GetValue("env").empty()) map->Properties().SetProperty("env", "space");
  MakeEnvironment(map);
  ResetRandom();
  gInGameScreen->SetState(kStateWaiting);
  const size_t cachedAfter = UiServices().SurfaceCount();
  LogNumberAt(kLogSource, __LINE__, "Cached surfaces: ",
              static_cast<int32_t>(cachedAfter) - static_cast<int32_t>(cachedBefore));
  return true;
}

}  // namespace

bool LoadMap(const std::string& name, bool levelStart) {
  LogAt(kLogSource, __LINE__, "Loading map..");
  return LoadNamed(name, levelStart);
}

void ScriptMapCreate(std::vector<std::string>*) {
  if (!gInGameScreen) return;
  GameMap* map = MapSetUp();
  BindHandler(map);
  gInGameScreen->Show();
  LogNumberAt(kLogSource, __LINE__, "New map created, map tiles: ", map->GetGridSize());
  PublishMapSize(map);
}

void ScriptMapFree(std::vector<std::string>*) {
  GameMap* map = script::NeedMap();
  if (!map) return;
  gInGameScreen->ClearUndo();
  // The screen lets go of the ship and the balls before the objects go.
  gInGameScreen->ForgetMapObjects();
  // The background goes first: it draws from the map it was made for.
  DeleteEnvironment();
  gInGameScreen->map = nullptr;
  delete map;
  if (gInGameScreen->mapInput) Handler()->SetMap(nullptr);
  gInGameScreen->Hide();
  SurfaceCacheClearQuiet();
  Log(__LINE__, "Map deleted.");
}

void ScriptMapTiles(std::vector<std::string>*) {}

void ScriptMapLoad(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  Log(__LINE__, "Loading map..");
  if (!script::CountIs(args, 1)) return;
  LoadNamed(args[0], false);
}

void ScriptReload(std::vector<std::string>*) {
  GameMap* map = script::NeedMap();
  if (!map) return;
  std::vector<std::string> args{map->fileName};
  ScriptMapLoad(&args);
}

void ScriptMapSave(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  Log(__LINE__, "Saving map..");
  GameMap* map = script::NeedMap();
  if (!map) return;
  std::string path;
  if (args.empty()) {
    if (map->fileName.empty()) return Log(__LINE__, "Full path needed to save first time.");
    path = map->fileName;
  } else if (args.size() == 1) {
    path = args[0];
  } else {
    return script::LogCountError(args, 1);
  }
  if (!script::SafeOutputName(path)) return;
  LoadingClockHandle clock;
  const std::string previousName = map->fileName;
  if (map->SaveToFile(path))
    LogAt(kLogSource, __LINE__, "Map saved: ", path);
  else
    map->fileName = previousName;  // a name that could not be written is not the map's name
}

void ScriptCds(std::vector<std::string>* argv) {
  const Args& args = ArgsOf(argv);
  if (args.size() != 3 && args.size() != 4) return script::LogCountError(args, 3);
  if (!gInGameScreen || !gInGameScreen->displaySetup) return;
  const InGameScreen::DisplaySetup setup = gInGameScreen->displaySetup;
  const int32_t bpp = StringToInt(args[2]);
  bool cameUpWindowed = gWindowed;
  bool ready;
  if (args.size() == 4) {
    // The size asked for, for this set-up only: the settings stay as they are.
    ready = setup(StringToInt(args[0]), StringToInt(args[1]), Depth(bpp), gWindowed, gUseD3D, &cameUpWindowed);
  } else {
    // The depth kept for later set-ups (the display-mode switch) is the one set up
    // here, never the raw number.
    gBitsPerPixel = Depth(bpp);
    gScreenWidth = 800;
    gScreenHeight = 600;
    ready = setup(gScreenWidth, gScreenHeight, gBitsPerPixel, gWindowed, gUseD3D, &cameUpWindowed);
  }
  if (!ready) {
    gScreenWidth = 800;
    gScreenHeight = 600;
    gBitsPerPixel = 16;
    if (!setup(gScreenWidth, gScreenHeight, 16, false, false, &cameUpWindowed)) {
      Log(__LINE__, "Unable to init ddraw.");
      FatalExit();
    }
  }
  // What is written back at shutdown is the mode that really came up.
  gWindowed = cameUpWindowed;
  if (GameMap* map = script::CurrentMap()) map->InitView();
  ArrangeCurrentScreen();
  script::SetResult("v9", gScreenWidth);
  script::SetResult("v10", gScreenHeight);
}

void ScriptConvert(std::vector<std::string>*) {
  if (script::CurrentMap()) return Log(__LINE__, "Free current map before this operation.");
  EngineText list;
  list.Load("Data\\Text\\maplist.txt");
  for (const std::string& line : list.Lines()) {
    if (line.empty()) continue;
    std::vector<std::string> name{line};
    ScriptMapLoad(&name);
    ScriptMapSave(nullptr);
    ScriptMapFree(nullptr);
  }
}
