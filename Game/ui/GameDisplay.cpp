// The older free display calls, each a thin forward to the services seam until its callers move over.
#include "GameDisplay.h"

// Gives callers free functions for the display size, drawing, the cursor and surfaces, each of
// which fetches the services object anew and hands its arguments on in the same order. Nothing is
// stored or checked here, so ranges, empty names and failures are left to the services. Sizes and
// points come back as plain pairs.
int32_t DisplayWidth() { return UiServices().DisplayWidth(); }
int32_t DisplayHeight() { return UiServices().DisplayHeight(); }
bool DisplayUsesD3D() { return UiServices().DisplayUsesD3D(); }
bool DisplayWindowed() { return UiServices().DisplayWindowed(); }

void DisplayDrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                       int32_t alpha) {
  UiServices().DrawSprite(x, y, file, useKey, useAlpha, alpha);
}

// Width comes first: a text 80 wide and 12 high returns {80, 12}, and the pair has no field names
// to tell the two apart.
std::pair<int32_t, int32_t> DisplayTextExtent(int32_t font, const std::string& text) {
  const UiSize size = UiServices().TextExtent(font, text);
  return {size.width, size.height};
}

void DisplayDrawText(int32_t font, int32_t x, int32_t y, const std::string& text, bool useAlpha,
                     int32_t alpha) {
  UiServices().DrawText(font, x, y, text, useAlpha, alpha);
}

bool DisplayDrawFilledBox(const std::string& name, int32_t left, int32_t top, int32_t width,
                          int32_t height, uint32_t pixel, uint8_t alpha, bool keep) {
  return UiServices().DrawFilledBox(name, left, top, width, height, pixel, alpha, keep);
}

bool DisplayCursorShown() { return UiServices().CursorVisible(); }

// Reads the point that the widgets use for hover and key events; DisplayCursorPoint reads
// CursorPos, which places the tooltip, so keep the two apart when moving a caller over.
std::pair<int32_t, int32_t> DisplayMousePoint() {
  const UiPoint p = UiServices().MousePoint();
  return {p.x, p.y};
}

void DisplaySetMousePoint(int32_t x, int32_t y) { UiServices().WarpPointer(x, y); }

std::pair<int32_t, int32_t> DisplayCursorPoint() {
  const UiPoint p = UiServices().CursorPos();
  return {p.x, p.y};
}

void DisplaySetCursorPoint(int32_t x, int32_t y) { UiServices().SetCursorPos(x, y); }
void DisplaySetCursor(const std::string& file, bool centred) { UiServices().SetCursor(file, centred); }

std::pair<int32_t, int32_t> DisplayCursorSize() {
  const UiSize size = UiServices().CursorSize();
  return {size.width, size.height};
}

bool DisplayScreenshot() { return UiServices().Screenshot(); }
EngineSurface* DisplayGetSurface(const std::string& name) { return UiServices().GetSurface(name); }
uint32_t DisplaySurfaceGeneration() { return UiServices().SurfaceGeneration(); }

std::pair<int32_t, int32_t> DisplaySurfaceSize(EngineSurface* surface) {
  const UiSize size = UiServices().SurfaceSize(surface);
  return {size.width, size.height};
}

bool DisplaySurfaceOpaqueAt(EngineSurface* surface, int32_t x, int32_t y) {
  return UiServices().SurfaceOpaqueAt(surface, x, y);
}
