// The module's own globals, with their values at load.
#include "ModuleGlobals.h"

bool gModuleInitialized = false;
uint32_t gMainWindow = 0;
SettingsFile* gConfig = nullptr;
int gScreenWidth = 800;
int gScreenHeight = 600;
int gBitsPerPixel = 16;
bool gWindowed = false;
bool gUseD3D = true;
bool gNoEnv = false;
bool gShowFps = false;
bool gAllowConsole = false;
