// Start-up and shutdown of the module. The order of the singletons lives here and nowhere else.
#include "ModuleLifecycle.h"

#include <string>

#include "EngineErrors.h"
#include "EngineGameres.h"
#include "EngineLog.h"
#include "EngineStrings.h"
#include "InputHandlerTable.h"
#include "ModuleGlobals.h"
#include "ModuleHooks.h"
#include "ModuleServices.h"
#include "SettingsFile.h"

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

// "game.cfg": a missing file leaves every key at its default.
void ReadConfig() {
  gConfig = new SettingsFile();
  if (gConfig->Load(kConfigFile))
    Log(__LINE__, "Reading config file..");
  else
    Log(__LINE__, "Failed to load config: ", kConfigFile);

  gScreenWidth = 800;
  gScreenHeight = 600;
  gBitsPerPixel = gConfig->GetInt("Bits_Per_Pixel", 16);
  gWindowed = gConfig->GetInt("Windowed_Mode", 0) != 0;
  gNoEnv = gConfig->GetInt("No_Env", 0) != 0;
  gLog->SetMsgLocation(gConfig->GetInt("Msg_Location", 0) != 0);
  gShowFps = gConfig->GetInt("Show_Fps", 0) != 0;
  gAllowConsole = gConfig->GetInt("Allow_Console", 0) != 0;
}

// Only the first start asks; the answer is never asked for again, even when the
// player quits from the box's own window.
void AskFullScreenOnFirstStart() {
  if (gConfig->GetInt("Ask_Fullscreen", 1) == 0) return;
  gConfig->SetInt("Ask_Fullscreen", 0);
  gConfig->Save(kConfigFile);
  // Asked before the display is set up, while the loader's plate shows.
  gWindowed = !AskYesNo(gMainWindow, kFullScreenQuestion, kQuestionTitle);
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
  gResManager = new EngineResManager(false);
  gResManager->OpenPackages();
  ReadConfig();
  Log(__LINE__, "Creating global objects..");

  AskFullScreenOnFirstStart();
  gUseD3D = gConfig->GetInt("Use_d3d", 1) != 0;

  gStrings = new EngineStrings();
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
  gConfig->SetInt("Windowed_Mode", gWindowed ? 1 : 0);
  gConfig->Save(kConfigFile);
  if (gModuleHooks.gameFree) gModuleHooks.gameFree();

  // Each only when it exists, each global cleared, the log last.
  delete gConfig;
  gConfig = nullptr;
  delete gResManager;
  gResManager = nullptr;
  delete gStrings;
  gStrings = nullptr;

  gInputHandlers = InputHandlerTable();
  gModuleHooks = ModuleHooks();
  gMainWindow = 0;
  delete gLog;
  gLog = nullptr;
  gModuleInitialized = false;
}
