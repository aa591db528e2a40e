// Start-up, the single-instance guard, the plate window, and shutdown.
#include "WinMain.h"

#include <cstdio>

#include "Application.h"
#include "LoaderLog.h"
#include "LoaderState.h"
#include "LoadingPlate.h"
#include "MainLoop.h"
#include "MainWindow.h"
#include "OsCheck.h"
#include "platform/instance.h"
#include "platform/system.h"
#include "platform/window.h"

using namespace platform;

bool InitApplication(const std::string& commandLine) {
  SetErrorMode(errormode::FailCriticalErrors | errormode::NoGpFaultErrorBox);

  // The guard comes first, quietly: a second copy must leave the running game's
  // log alone, so it ends before it touches "log.txt".
  InstanceGuard guard = AcquireInstanceGuard("Plinkar2_AppMainEvent");
  if (guard == InstanceGuard::AlreadyExists) {
    std::fprintf(stderr, "Application already launched.\n");
    return false;
  }

  ResetLog("log.txt");
  Log("======= WinMain =======");
  Log("Checking operating system version...");
  if (!CheckOSVersion()) {
    Log("Sorry, this operating system is not supported.");
    return false;
  }
  Log("It's Ok.");
  Log("Checking app instance...");
  if (guard == InstanceGuard::Failed) {
    Log("Failed to create event.");
    gExitCode = 1;
    return false;
  }
  Log("..Done.");
  Log("Initializing COM...");
  Log("..Done.");

  RegisterLoaderWindowClass();
  Log("Creating main window...");
  WindowDesc desc;
  desc.className = "Plinkar2_Loader";
  desc.title = "Plinkar 2";
  desc.style = style::Popup;
  desc.exStyle = exstyle::Topmost;
  desc.x = GetScreenWidth() / 2 - 52;
  desc.y = GetScreenHeight() / 2 - 15;
  desc.width = kPlateWidth;
  desc.height = kPlateHeight;
  gMainWindow = CreateWindow(desc);
  if (!gMainWindow) {
    ShowErrorBox("Failed to create main window.");
    Log("Failed to create main window.");
    gExitCode = 1;
    return false;
  }
  Log("..Done.");
  ShowWindow(gMainWindow, show::Show);
  UpdateWindow(gMainWindow);

  Log("====== Init application =======");
  Application::Instance().Init(gMainWindow, commandLine);
  Log("======= End of Init application =======");
  if (!isInitialized) gExitCode = 1;
  return isInitialized;
}

void FreeApplication() {
  Application& app = Application::Instance();
  // The loop can also end without a close (the window destroyed, the queue
  // failing): the module still gets to save and free what it holds.
  if (!app.IsTerminated()) app.Terminate();
  Log("======= Free application =======");
  app.Free();
  Log("======= End of Free application =======");
  Log("Finalization COM...");
  Log("..Done.");
  Log("======= End of WinMain =======");
}

int WinMain(const std::string& commandLine) {
  try {
    if (InitApplication(commandLine)) {
      MainLoop();
      FreeApplication();
    }
  } catch (...) {
    Log("!!!! Exception in WinMain !!!!");
    return 1;
  }
  return gExitCode;
}
