// Start-up and shutdown of the module. The order of the singletons lives here and nowhere else.
#include "ModuleLifecycle.h"

#include <string>

#include "InputHandlerTable.h"
#include "ModuleGlobals.h"
#include "ModuleHooks.h"

namespace {

void InstallInputHandlers() {
  // The game's ten handlers go here as they are built; the demo player copies this table.
}

}  // namespace

void ModuleStartUp(uint32_t window) {
  gMainWindow = window;
  gScreenWidth = 800;
  gScreenHeight = 600;
  InstallInputHandlers();
  if (gModuleHooks.gameInit) gModuleHooks.gameInit();
  gModuleInitialized = true;
}

void ModuleShutDown() {
  if (!gModuleInitialized) return;
  if (gModuleHooks.gameFree) gModuleHooks.gameFree();
  gInputHandlers = InputHandlerTable();
  gMainWindow = 0;
  gModuleInitialized = false;
}
