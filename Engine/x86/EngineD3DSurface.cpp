// EngineSurface::DrawD3D, SurfaceManager::Clone and the per-frame draw rule of the 3D path.
#include "EngineD3DSurface.h"

#include <cstring>
#include <memory>

#include "EngineDdraw.h"
#include "EngineLog.h"
#include "SurfaceManager.h"
#include "platform/quad.h"

// Draws surfaces as textured quads through the 3D device and keeps one surface from drawing more
// than its share of a frame. DrawCountedD3D counts a draw on the surface and, past the limit,
// passes it to a copy that Clone makes and the surface manager stores, so copies form a chain
// linked by cloneName. DrawD3D and Clone both hold the display lock while they work. A lost
// display is restored inside the draw itself.
int32_t gCloneCounter = 0;

void EngineSurface::DrawD3D(int32_t x, int32_t y, uint8_t alpha) {
  // Text reaches here without the display lock; the device's texture and the clock's
  // frames must not interleave, so every quad holds it (it is recursive).
  platform::ScopedLock lock(DisplayLock());
  if (!gDdraw || !gDdraw->Device() || !surface) return;
  platform::Device3D& device = *gDdraw->Device();
  // The cast comes before the shift because a uint8_t promotes to a signed int, which 0x80 << 24
  // would overflow. Alpha 0x80 gives 0x80FFFFFF.
  const uint32_t diffuse = (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu;
  const float left = static_cast<float>(x), top = static_cast<float>(y);
  const float right = static_cast<float>(x + surfaceWidth), bottom = static_cast<float>(y + surfaceHeight);
  platform::QuadVertex v[4];
  // The strip needs this corner order: vertices 0, 1, 2 and 1, 2, 3 form the two halves of the
  // rectangle.
  v[0].x = left;  v[0].y = top;    v[0].u = 0; v[0].v = 0;
  v[1].x = left;  v[1].y = bottom; v[1].u = 0; v[1].v = 1;
  v[2].x = right; v[2].y = top;    v[2].u = 1; v[2].v = 0;
  v[3].x = right; v[3].y = bottom; v[3].u = 1; v[3].v = 1;
  for (platform::QuadVertex& e : v) {
    e.z = 0.0f;
    e.rhw = 1.0f;
    e.diffuse = diffuse;
    e.specular = 0;
  }
  device.SetTexture(0, surface);
  const platform::DisplayResult r = device.DrawPrimitive(platform::Primitive::TriangleStrip, v, 4);
  // The restore releases every managed surface, this one too: nothing of it is
  // touched after that.
  device.SetTexture(0, nullptr);
  if (r == platform::DisplayResult::SurfaceLost) {
    LogAt("Engine\\x86\\EngineSurface", __LINE__, "Surface has been lost -> restoring");
    gDdraw->RestoreSurfaces();
  }
}

EngineSurface* SurfaceManager::Clone(EngineSurface* source) {
  if (!source || !source->surface || !gDdraw) return nullptr;
  platform::ScopedLock lock(DisplayLock());
  auto copy = std::make_unique<EngineSurface>();
  int32_t w = source->surfaceWidth, h = source->surfaceHeight;
  gDdraw->CreateSurface(&copy->surface, w, h);
  copy->surfaceWidth = w;
  copy->surfaceHeight = h;
  ++gCloneCounter;
  copy->name = "Clone" + std::to_string(gCloneCounter);
  copy->imageWidth = source->imageWidth;
  copy->imageHeight = source->imageHeight;
  copy->hasAlpha = false;
  copy->keyColor = source->keyColor;
  copy->Lock();
  if (!copy->locked) return nullptr;
  {
    SurfaceLockGuard guard(source, true);
    if (!source->locked) return nullptr;
    const int b = source->surface->BytesPerPixel();
    const int32_t rows = std::min(source->imageHeight, copy->surfaceHeight);
    // Rows are copied one by one since the two pitches may differ. A 100 by 50 image at 4 bytes
    // per pixel moves 50 rows of 400 bytes.
    const size_t rowBytes = static_cast<size_t>(std::min(source->imageWidth, copy->surfaceWidth)) * b;
    for (int32_t row = 0; row < rows; ++row)
      std::memcpy(copy->description.bits + static_cast<size_t>(row) * copy->description.pitch,
                  source->description.bits + static_cast<size_t>(row) * source->description.pitch, rowBytes);
    copy->Unlock();
  }
  // A separate string, because the move in the next call may empty copy before its name is read.
  const std::string name = copy->name;
  return Store(name, std::move(copy));
}

void DrawCountedD3D(EngineSurface& surface, int32_t x, int32_t y, bool useKey, uint8_t alpha) {
  if (surface.drawsThisFrame < kDrawsPerFrame) {
    // Counted before the draw: a lost display releases the surface inside it.
    ++surface.drawsThisFrame;
    surface.DrawD3D(x, y, alpha);
    return;
  }
  if (!gSurfaceManager) return;
  // The link is a name, looked up at each draw, so a clone that is no longer found is simply made
  // again. Draw 65 goes to the clone, draw 129 to the clone's own clone.
  EngineSurface* clone = surface.cloneName.empty() ? nullptr : gSurfaceManager->Find(surface.cloneName);
  if (!clone) {
    clone = gSurfaceManager->Clone(&surface);
    if (!clone) return;
    surface.cloneName = clone->name;
  }
  if (useKey && clone->keyColor == 0xFFFFFFFFu) clone->SetKeyColor();
  DrawCountedD3D(*clone, x, y, useKey, alpha);
}
