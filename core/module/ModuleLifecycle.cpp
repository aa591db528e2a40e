// Start-up and shutdown of the module. The order of the singletons lives here and nowhere else.
#include "ModuleLifecycle.h"

#include <string>

#include "EngineDSound.h"
#include "EngineDdraw.h"
#include "EngineErrors.h"
#include "EngineGameres.h"
#include "EngineLog.h"
#include "EngineMp3.h"
#include "EngineStrings.h"
#include "GameAreaManager.h"
#include "GameConsole.h"
#include "GameInit.h"
#include "GameMapObject.h"
#include "GameSkin.h"
#include "GameVar.h"
#include "InputHandlerTable.h"
#include "InputHandlers.h"
#include "InputQueue.h"
#include "ModuleGlobals.h"
#include "DemoManager.h"
#include "GameUiServices.h"
#include "ProjectInit.h"
#include "Screen.h"
#include "SettingsFile.h"
#include "SurfaceManager.h"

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
  if (gConfig->Load(kConfigFile)) {
    Log(__LINE__, "Reading config file..");
  } else {
    Log(__LINE__, "Failed to load config: ", kConfigFile);
    // What the game writes back later (the profile chosen) still goes to the program's file.
    gConfig->SetPath(kConfigFile);
  }

  gScreenWidth = 800;
  gScreenHeight = 600;
  gBitsPerPixel = gConfig->GetInt("Bits_Per_Pixel", 16);
  gWindowed = gConfig->GetInt("Windowed_Mode", 0) != 0;
  gNoEnv = gConfig->GetInt("No_Env", 0) != 0;
  gLog->SetMsgLocation(gConfig->GetInt("Msg_Location", 0) != 0);
  gShowFps = gConfig->GetInt("Show_Fps", 0) != 0;
  gAllowConsole = gConfig->GetInt("Allow_Console", 0) != 0;
}

// Only the first start asks. "Ask_Fullscreen" is saved as 0 before the box shows,
// so a game that ends while the box is open doesn't ask again either.
void AskFullScreenOnFirstStart() {
  if (gConfig->GetInt("Ask_Fullscreen", 1) == 0) return;
  gConfig->SetInt("Ask_Fullscreen", 0);
  gConfig->Save(kConfigFile);
  // Asked before the display is set up, while the loader's plate shows.
  gWindowed = !UiServices().AskYesNo(gMainWindow, kFullScreenQuestion, kQuestionTitle);
}

// The display switches start off; scripts read the screen size from v9 and v10.
void SetGlobalProperties() {
  PropertySet& globals = GetGlobalProperties();
  globals.SetProperty("ProgramMode", "Game");
  for (const char* name : {"ShowWayRects", "ShowSpatialRadius", "ShowSelection", "ShowSpatial", "ShowIndex", "ShowInfo"})
    globals.SetProperty(name, "0");
  globals.SetProperty("v9", std::to_string(gScreenWidth));
  globals.SetProperty("v10", std::to_string(gScreenHeight));
}

}  // namespace

void ModuleStartUp(uint32_t window) {
  gLog = new EngineLog(kLogFile);
  Log(__LINE__, "======= ENGINE INIT =======");
  gMainWindow = window;
  GameConsole::SetQuitWindow(window);
  gResManager = new EngineResManager(false);
  gResManager->OpenPackages();
  ReadConfig();
  Log(__LINE__, "Creating global objects..");
  gSound = new EngineDSound(false, gMainWindow);
  gDdraw = new EngineDdraw(gMainWindow);

  AskFullScreenOnFirstStart();
  gUseD3D = gConfig->GetInt("Use_d3d", 1) != 0;

  // Set-up ends the game itself on every failure it cannot fall back from.
  gDdraw->Setup(gScreenWidth, gScreenHeight, static_cast<uint8_t>(gBitsPerPixel), gWindowed, gUseD3D);
  if (!gDdraw->IsReady()) {
    Log(__LINE__, "Unable to setup DirectDraw.");
    FatalExit();
  }
  // Every set-up leaves the mode that came up in gWindowed (see its declaration).
  gWindowed = gDdraw->Windowed();

  gMp3 = new EngineMp3();
  gSurfaceManager = new SurfaceManager();
  gStrings = new EngineStrings();
  gAreaManager = new GameAreaManager();
  gSkinManager = new SkinManager(true);
  gClassRegistry = new ClassRegistry();
  // The demo player is the last singleton; playback hands its events to the handlers.
  gDemoManager = new DemoManager();
  FillInputHandlerTable(gDemoManager->inputHandlers);
  Log(__LINE__, "======= END =======");

  SetGlobalProperties();

  Log(__LINE__, "Init game stuff...");
  GameInit::Run(&ProjectInit);
  Log(__LINE__, "Done.");
  gModuleInitialized = true;
}

void ModuleShutDown() {
  if (!gModuleInitialized) {
    // Only while start-up is still running can the log exist here.
    Log(__LINE__, "Game core already destroyed.");
    return;
  }
  if (gConfig) {
    gConfig->SetInt("Windowed_Mode", gWindowed ? 1 : 0);
    gConfig->Save(kConfigFile);
  }
  // A recording still running is saved while the screens it reports to exist.
  if (DemoRecording()) gDemoManager->StopRecording();
  GameFree(&ProjectFree);

  // Each only when it exists, each global cleared, the log last. The demo player
  // goes first, before "game.cfg", so a recording is saved while the display exists.
  delete gDemoManager;
  gDemoManager = nullptr;
  delete gConfig;
  gConfig = nullptr;
  delete gDdraw;
  gDdraw = nullptr;
  delete gSound;
  gSound = nullptr;
  delete gMp3;
  gMp3 = nullptr;
  delete gSurfaceManager;
  gSurfaceManager = nullptr;
  delete gResManager;
  gResManager = nullptr;
  delete gStrings;
  gStrings = nullptr;
  delete gAreaManager;
  gAreaManager = nullptr;
  delete gSkinManager;
  gSkinManager = nullptr;
  delete gClassRegistry;
  gClassRegistry = nullptr;

  // Input that came after the last step goes nowhere now.
  gInputQueue.Clear();
  ResetInputHandlers();
  gMainWindow = 0;
  GameConsole::SetQuitWindow(0);
  delete gLog;
  gLog = nullptr;
  gModuleInitialized = false;
}
