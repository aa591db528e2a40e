// Start-up and shutdown of the module. The order of the singletons lives here and nowhere else.
#include "ModuleLifecycle.h"

#include <string>

#include "EngineErrors.h"
#include "EngineLog.h"
#include "InputHandlerTable.h"
#include "ModuleGlobals.h"
#include "ModuleHooks.h"
#include "ModuleServices.h"

namespace {

const char kLogFile[] = "log.txt";
const char kConfigFile[] = "game.cfg";
const char kLogSource[] = "GameModule";

const char kFullScreenQuestion[] =
    "Would you like to play in the FULLSCREEN mode?\n"
    "(You can always change the mode in the \"SETTINGS\" menu)";
const char kQuestionTitle[] = "Plinkar 2";

void Log(int line, const std::string& text, const std::string& extra = std::string()) {
  LogAt(kLogSource, line, text, extra);
}

// The game's ten input handlers; the demo player copies this table.
void InstallInputHandlers() {}

// The game proper's part in the step, the frame and the demos.
void InstallGameHooks() {}

}  // namespace

void ModuleStartUp(uint32_t window) {
  gLog = new EngineLog(kLogFile);
  Log(__LINE__, "======= ENGINE INIT =======");
  gMainWindow = window;

  gScreenWidth = 800;
  gScreenHeight = 600;
  Log(__LINE__, "Creating global objects..");

  // The question comes before the display is set up, while the loader's plate shows.
  gWindowed = !AskYesNo(gMainWindow, kFullScreenQuestion, kQuestionTitle);

  InstallInputHandlers();
  InstallGameHooks();
  Log(__LINE__, "======= END =======");

  Log(__LINE__, "Init game stuff...");
  if (gModuleHooks.gameInit) gModuleHooks.gameInit();
  Log(__LINE__, "Done.");
  gModuleInitialized = true;
}

void ModuleShutDown() {
  if (!gModuleInitialized) {
    // Only while start-up is still running can the log exist here.
    Log(__LINE__, "Game core already destroyed.");
    return;
  }
  if (gModuleHooks.gameFree) gModuleHooks.gameFree();

  gInputHandlers = InputHandlerTable();
  gModuleHooks = ModuleHooks();
  gMainWindow = 0;
  delete gLog;
  gLog = nullptr;
  gModuleInitialized = false;
}
