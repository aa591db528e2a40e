// The in-game test fixture: the stand-in map functions and the screen's set-up and release.
#include "InGameFixture.h"

#include "GameAreaManager.h"
#include "GameMapObject.h"
#include "Screen.h"

namespace ingametest {
namespace {

// The map functions are plain function pointers that receive only their arguments, so they find
// the recording object here. While it is null, no load or creation is recorded or carried out.
MapFunctions* gFunctions = nullptr;

void FakeMapFree(std::vector<std::string>*) {
  InGameScreen* screen = gInGameScreen;
  if (!screen || !screen->map) return;
  // Only a map that really goes is counted; a free without a map returns above.
  if (gFunctions) ++gFunctions->frees;
  // The undo data and the screen's references to map objects go first, while the map they belong
  // to still exists.
  screen->ClearUndo();
  screen->ForgetMapObjects();
  delete screen->map;
  screen->map = nullptr;
  screen->Hide();
}

void FakeMapLoad(std::vector<std::string>* args) {
  InGameScreen* screen = gInGameScreen;
  if (!screen || !gFunctions || !args || args->size() != 1) return;
  // The old map goes before failLoads is looked at, so a failed load leaves the screen with no map
  // at all. The name is recorded either way.
  FakeMapFree(nullptr);
  gFunctions->loaded.push_back((*args)[0]);
  if (gFunctions->failLoads) return;  // as the real one: logged, no map, no screen switch
  screen->map = new GameMap("", false);
  screen->map->SetViewSize(600, 600);
  screen->map->SetViewRect(0, 0, 600, 600);
  screen->map->drawHook1 = &InGameScreen::PaintRail;
  screen->map->restNoticeOn = false;
  screen->map->edgeScrollOn = false;
  screen->map->zOrderOn = false;
  screen->map->SetRubberBand(false);
  // Runs after the view and the switches are set, so a test's build can override them, and before
  // the screen is shown in the waiting state.
  if (gFunctions->build) gFunctions->build(screen->map);
  screen->Show();
  screen->SetState(kStateWaiting);
}

void FakeObjCreate(std::vector<std::string>* args) {
  if (!gFunctions || !args) return;
  // Recorded before the checks below, so a test sees the request even when no object results, for
  // example with no map or with other than three arguments (class, x, y).
  gFunctions->created.push_back(*args);
  InGameScreen* screen = gInGameScreen;
  if (!screen || !screen->map || !gClassRegistry || args->size() != 3) return;
  GameMapObject* object = gClassRegistry->Create(screen->map, (*args)[0]);
  if (!object) return;
  screen->map->AddObject(object);
  object->SetPosition(std::stoi((*args)[1]), std::stoi((*args)[2]));
}

// The global set's function table. The set has no way to take a function back, and a test
// must leave the table as it found it: a stand-in left behind is called by the next test in the
// same process (the module's own shutdown runs "mapfree"), long after its fixture is gone.
std::map<std::string, ScriptFunction>& FunctionTable() {
  struct Access : PropertySet {
    static std::map<std::string, ScriptFunction>& Of(PropertySet& set) { return set.*(&Access::functions_); }
  };
  return Access::Of(GetGlobalProperties());
}

const std::pair<const char*, ScriptFunction> kStandIns[] = {
    {"mapload", &FakeMapLoad}, {"mapfree", &FakeMapFree}, {"objcreate", &FakeObjCreate}};

}  // namespace

MapFunctions::MapFunctions() {
  // The stand-ins take the place of whatever is registered (the real functions, when a test
  // before this one started the module in this process), and give it back afterwards.
  std::map<std::string, ScriptFunction>& table = FunctionTable();
  for (const auto& [name, function] : kStandIns) {
    auto it = table.find(name);
    replaced_.push_back({name, it != table.end(), it != table.end() ? it->second : nullptr});
    table[name] = function;
  }
  outer_ = gFunctions;
  gFunctions = this;
}

MapFunctions::~MapFunctions() {
  std::map<std::string, ScriptFunction>& table = FunctionTable();
  for (const Replaced& r : replaced_) {
    if (r.existed)
      table[r.name] = r.previous;
    else
      table.erase(r.name);
  }
  gFunctions = outer_;
}

InGameFixture::InGameFixture() {
  InstallPlayProgress(&progress);
  screen = new InGameScreen();
  // Set before Create and Arrange, so code they reach can already find the screen through the
  // global.
  gInGameScreen = screen;
  screen->Create();
  screen->Arrange();
}

// The screen stops being the current one before it is deleted, and the progress it was built with
// stays installed until it is gone.
InGameFixture::~InGameFixture() {
  ClearCurrentScreen();
  delete screen;
  gInGameScreen = nullptr;
  InstallPlayProgress(nullptr);
}

}  // namespace ingametest
