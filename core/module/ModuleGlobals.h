// The module's own globals: its state, its window and the display settings read at start-up.
#pragma once

#include <cstdint>

class SettingsFile;

// False until the end of start-up and again after shutdown; until then every entry
// point but activation returns at once.
extern bool gModuleInitialized;

// The loader's window, as the 32-bit id it handed to ModuleInit.
extern uint32_t gMainWindow;

// "game.cfg": read by the module's start-up after the resource packages, written back and
// deleted at shutdown; main thread only (as every global here).
extern SettingsFile* gConfig;

extern int gScreenWidth;   // 800
extern int gScreenHeight;  // 600
extern int gBitsPerPixel;  // Bits_Per_Pixel
// Windowed or full screen: the one truth the module reads. Before the display exists it
// is the mode asked for (Windowed_Mode, or the answer to the first-start question);
// every set-up (start-up, the in-game switch, cds) writes back the mode that came up, so
// it always equals the display's own (UiServices().DisplayWindowed()) and is what
// "game.cfg" gets at shutdown.
extern bool gWindowed;
extern bool gUseD3D;       // Use_d3d
extern bool gNoEnv;        // No_Env: no background environments
extern bool gShowFps;      // Show_Fps: the frame rate at the top left
extern bool gAllowConsole; // Allow_Console: the console key works
