// The framework's display calls, made through the engine's display and surface manager.
#include "GameDisplay.h"

#include "EngineDdraw.h"
#include "EngineRgb.h"
#include "EngineSurface.h"
#include "SurfaceManager.h"

// Without a display (tools, tests of pure logic) the screen is 800 x 600 and shows nothing.
int32_t DisplayWidth() { return gDdraw && gDdraw->width > 0 ? gDdraw->width : 800; }
int32_t DisplayHeight() { return gDdraw && gDdraw->height > 0 ? gDdraw->height : 600; }
bool DisplayUsesD3D() { return gDdraw && gDdraw->direct3D != nullptr; }
bool DisplayWindowed() { return !gDdraw || gDdraw->windowed; }

void DisplayDrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                       int32_t alpha) {
  if (gDdraw) gDdraw->DrawSprite(x, y, file, useKey, useAlpha, alpha);
}

std::pair<int32_t, int32_t> DisplayTextExtent(int32_t font, const std::string& text) {
  if (!gDdraw) return {0, 0};
  SIZE size{0, 0};
  gDdraw->TextExtent(font, text, size);
  return {size.cx, size.cy};
}

void DisplayDrawText(int32_t font, int32_t x, int32_t y, const std::string& text, bool useAlpha,
                     int32_t alpha) {
  if (gDdraw) gDdraw->DrawText(font, x, y, text, useAlpha, alpha);
}

bool DisplayDrawFilledBox(const std::string& name, int32_t left, int32_t top, int32_t width,
                          int32_t height, uint32_t pixel, uint8_t alpha, bool keep) {
  if (!gDdraw || !gSurfaceManager || width <= 0 || height <= 0) return false;
  EngineSurface* surface = gSurfaceManager->Find(name);
  if (!surface) {
    // Made from an image in the display's format of this moment.
    RgbImage image(gDdraw->bpp, gDdraw->is565, false, width, height);
    image.Fill(pixel);
    surface = gSurfaceManager->CreateFromImage(name, image);
  }
  if (!surface) return false;
  surface->DrawAlpha(left, top, false, alpha);
  if (!keep) gSurfaceManager->Remove(surface);
  return true;
}

bool DisplayCursorShown() { return gDdraw && gDdraw->cursorVisible; }

std::pair<int32_t, int32_t> DisplayMousePoint() {
  if (!gDdraw) return {0, 0};
  return {gDdraw->mousePoint.x, gDdraw->mousePoint.y};
}

void DisplaySetMousePoint(int32_t x, int32_t y) {
  if (gDdraw) gDdraw->SetCursorPos(POINT{x, y});
}

std::pair<int32_t, int32_t> DisplayCursorPoint() {
  if (!gDdraw) return {0, 0};
  return {gDdraw->cursorPos.x, gDdraw->cursorPos.y};
}

void DisplaySetCursorPoint(int32_t x, int32_t y) {
  if (gDdraw) gDdraw->cursorPos = POINT{x, y};
}

void DisplaySetCursor(const std::string& file, bool centred) {
  if (gDdraw) gDdraw->SetCursor(file, centred);
}

std::pair<int32_t, int32_t> DisplayCursorSize() {
  if (!gDdraw) return {0, 0};
  return {gDdraw->cursorSize.cx, gDdraw->cursorSize.cy};
}

bool DisplayScreenshot() {
  return gDdraw && gDdraw->Screenshot(std::string(), RECT{0, 0, 0, 0}, -1, -1);
}

EngineSurface* DisplayGetSurface(const std::string& name) {
  return gSurfaceManager ? gSurfaceManager->GetSurface(name) : nullptr;
}

uint32_t DisplaySurfaceGeneration() { return gSurfaceManager ? gSurfaceManager->generation : 0; }

std::pair<int32_t, int32_t> DisplaySurfaceSize(EngineSurface* surface) {
  if (!surface) return {0, 0};
  return {surface->imageWidth, surface->imageHeight};
}

bool DisplaySurfaceOpaqueAt(EngineSurface* surface, int32_t x, int32_t y) {
  if (!surface) return false;
  // The key is read at the surface's first keyed draw; a hit test never reads it
  // itself, so it cannot change how the picture draws (or stop the game on a
  // picture whose corner is black).
  if (surface->keyColor == 0xFFFFFFFFu) return true;
  return surface->GetPixel(x, y) != surface->keyColor;
}

BackBufferLock::BackBufferLock() {
  if (gDdraw && gDdraw->backSurface)
    guard_ = std::make_unique<SurfaceLockGuard>(gDdraw->backSurface, gAlphaSwitch);
}

BackBufferLock::~BackBufferLock() = default;
