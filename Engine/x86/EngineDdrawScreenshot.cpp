// EngineDdraw::Screenshot: the drawing buffer written as the next free "Screen0000.bmp" or a given name.
#include <cstdio>

#include "EngineBitmap.h"
#include "EngineDdraw.h"
#include "EnginePaths.h"

namespace {
int32_t gScreenshotCounter = 0;
}  // namespace

bool EngineDdraw::Screenshot(std::string name, RECT rect, int32_t w, int32_t h) {
  if (!backSurface || !backSurface->surface || !backSurface->GetDC()) return false;
  bool written = false;
  if (name.empty()) {
    // Earlier pictures are kept: a name that is taken (by this run or an earlier
    // one) is passed over, so the counter finds the next free one.
    while (gScreenshotCounter < 1000) {
      char text[32];
      std::snprintf(text, sizeof text, "Screen%04d.bmp", gScreenshotCounter);
      ++gScreenshotCounter;
      if (!FileExists(text)) {
        name = text;
        break;
      }
    }
  }
  if (!name.empty()) {
    if (w <= 0) w = width;
    if (h <= 0) h = height;
    if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0) rect = RECT{0, 0, width, height};
    const platform::Surface& s = *backSurface->surface;
    BitmapPicture picture;
    if (PictureFromPixels(s.Data(), s.Pitch(), s.Format(), s.Width(), s.Height(), rect, w, h, picture))
      written = WriteBitmapFile(name, picture);
  }
  backSurface->ReleaseDC();
  return written;
}
