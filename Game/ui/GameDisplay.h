// The older free display calls; each forwards to the services seam (UiServices()), which new code calls itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "GameUiServices.h"

int32_t DisplayWidth();
int32_t DisplayHeight();
bool DisplayUsesD3D();
bool DisplayWindowed();

void DisplayDrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                       int32_t alpha);
std::pair<int32_t, int32_t> DisplayTextExtent(int32_t font, const std::string& text);
void DisplayDrawText(int32_t font, int32_t x, int32_t y, const std::string& text, bool useAlpha,
                     int32_t alpha);
// Draws a WIDTH x HEIGHT box of one pixel value at (LEFT, TOP) with ALPHA, through a
// surface of that NAME made on first need; KEEP leaves the surface cached for reuse.
// False when the surface could not be made (nothing drawn).
bool DisplayDrawFilledBox(const std::string& name, int32_t left, int32_t top, int32_t width,
                          int32_t height, uint32_t pixel, uint8_t alpha, bool keep);

bool DisplayCursorShown();
std::pair<int32_t, int32_t> DisplayMousePoint();
// Moves the system pointer (a point of the main window).
void DisplaySetMousePoint(int32_t x, int32_t y);
// Where the drawn cursor is painted in the next frame; the frame then takes the
// mouse position again.
std::pair<int32_t, int32_t> DisplayCursorPoint();
void DisplaySetCursorPoint(int32_t x, int32_t y);
void DisplaySetCursor(const std::string& file, bool centred);
std::pair<int32_t, int32_t> DisplayCursorSize();
bool DisplayScreenshot();  // true only when a picture file was written

EngineSurface* DisplayGetSurface(const std::string& name);
uint32_t DisplaySurfaceGeneration();
std::pair<int32_t, int32_t> DisplaySurfaceSize(EngineSurface* surface);
// True when the pixel at (x, y) of the surface is not its key colour (always
// true for a surface without one, or whose key no keyed draw has read yet).
bool DisplaySurfaceOpaqueAt(EngineSurface* surface, int32_t x, int32_t y);
