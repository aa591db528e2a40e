// The game's own start-up and release, in the one order the log and the screens rely on.
#include "ProjectInit.h"

#include "GameUiServices.h"
#include "GameMapObject.h"
#include "InGameScreen.h"
#include "LevelScreen.h"
#include "LogoScreen.h"
#include "MainMenuScreen.h"
#include "ObjectKinds.h"
#include "ParticleFolders.h"
#include "QuitScreen.h"
#include "Screen.h"
#include "ScriptFunctions.h"

LogoScreen* gLogoScreen = nullptr;
QuitScreen* gQuitScreen = nullptr;

namespace {

const char kLogSource[] = "GameAPI";
// Paths found through the playfield's grid use cells this size.
constexpr int32_t kPathCellSize = 16;

template <typename T>
void DeleteScreen(T*& screen) {
  delete screen;
  screen = nullptr;
}

}  // namespace

void ProjectInit() {
  UiServices().Log(kLogSource, __LINE__, "Project Init...");
  gPathCellSize = kPathCellSize;
  AddGameParticleFolders();

  // All five exist before any builds its areas: the main menu's profiles take one
  // progress record per pack of the level screen.
  gMainMenuScreen = new MainMenuScreen();
  gLogoScreen = new LogoScreen();
  gLevelScreen = new LevelScreen();
  gQuitScreen = new QuitScreen();
  gInGameScreen = new InGameScreen();
  // Every way back leads to the main menu.
  gLogoScreen->next = gMainMenuScreen;
  gLevelScreen->menu = gMainMenuScreen;
  gInGameScreen->menuScreen = gMainMenuScreen;

  gMainMenuScreen->Create();
  gLogoScreen->Create();
  gLevelScreen->Create();
  gQuitScreen->Create();
  gInGameScreen->Create();

  // The logo shows now, before the functions and kinds exist and before the user
  // classes are read: "Logo screen shown." comes before "Done.".
  SetCurrentScreen(gLogoScreen);

  RegisterScriptFunctions();
  RegisterObjectKinds();
  UiServices().Log(kLogSource, __LINE__, "Done.");
}

void ProjectFree() {
  // No screen is hidden on the way out; the current one goes like the others. Their
  // areas belong to the area manager, which deletes them later.
  DeleteScreen(gMainMenuScreen);
  DeleteScreen(gLevelScreen);
  DeleteScreen(gQuitScreen);
  DeleteScreen(gLogoScreen);
  DeleteScreen(gInGameScreen);
  ClearCurrentScreen();
}
