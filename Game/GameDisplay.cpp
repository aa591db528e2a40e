// The framework's display calls, made through the engine's display and surface manager.
#include "GameDisplay.h"

#if __has_include("EngineDdraw.h") && __has_include("SurfaceManager.h")
#define GAME_HAS_DISPLAY 1
#include "EngineDdraw.h"
#include "SurfaceManager.h"
#endif

#ifndef GAME_HAS_DISPLAY

// Until the display exists, the framework runs on an 800 x 600 screen that shows nothing.
int32_t DisplayWidth() { return 800; }
int32_t DisplayHeight() { return 600; }
bool DisplayUsesD3D() { return false; }
bool DisplayWindowed() { return true; }
void DisplayDrawSprite(int32_t, int32_t, const std::string&, bool, bool, int32_t) {}
// A zero extent makes DrawTextCentred start its text at the middle of the rectangle: edges 100 and
// 200 give x = 150.
std::pair<int32_t, int32_t> DisplayTextExtent(int32_t, const std::string&) { return {0, 0}; }
void DisplayDrawText(int32_t, int32_t, int32_t, const std::string&, bool, int32_t) {}
bool DisplayDrawFilledBox(const std::string&, int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t,
                          bool) {
  return false;
}
bool DisplayCursorShown() { return false; }
std::pair<int32_t, int32_t> DisplayMousePoint() { return {0, 0}; }
void DisplaySetMousePoint(int32_t, int32_t) {}
void DisplaySetCursor(const std::string&, bool) {}
std::pair<int32_t, int32_t> DisplayCursorSize() { return {0, 0}; }
void DisplayScreenshot() {}
// Null stands for no surface, so callers must test the result.
EngineSurface* DisplayGetSurface(const std::string&) { return nullptr; }
uint32_t DisplaySurfaceGeneration() { return 0; }
std::pair<int32_t, int32_t> DisplaySurfaceSize(EngineSurface*) { return {0, 0}; }
bool DisplaySurfaceOpaqueAt(EngineSurface*, int32_t, int32_t) { return false; }
BackBufferLock::BackBufferLock() {}
BackBufferLock::~BackBufferLock() {}

#endif
