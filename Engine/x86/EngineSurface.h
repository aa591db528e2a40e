// EngineSurface: one picture on a display surface, with its name, sizes, key colour and lock state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EngineGeometry.h"
#include "platform/surface.h"
#include "platform/thread.h"

class EngineSurface {
 public:
  EngineSurface();
  ~EngineSurface();
  EngineSurface(const EngineSurface&) = delete;
  EngineSurface& operator=(const EngineSurface&) = delete;

  // Wraps SURFACE (null allowed); both sizes become WIDTH x HEIGHT, the name empty.
  void Attach(std::shared_ptr<platform::Surface> surface, int32_t width, int32_t height);

  void Lock();
  void Unlock();
  // The device-context stand-in: true while one is held (it blocks blits).
  bool GetDC();
  void ReleaseDC();

  // The pixel at (X, Y), 0xFFFFFFFF when the surface cannot be locked.
  uint32_t GetPixel(int32_t x, int32_t y);
  // The pixel at (X, Y) as the surface keeps it (2 or 4 bytes); the surface must be locked
  // and (X, Y) inside it.
  uint32_t LockedPixel(int32_t x, int32_t y) const {
    const int b = surface->BytesPerPixel();
    const uint8_t* p = description.bits + static_cast<ptrdiff_t>(y) * description.pitch + x * b;
    if (b == 2) {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  // Reads the key colour from the top-left pixel, once.
  void SetKeyColor();
  // The whole picture with its top-left corner at (X, Y) on the drawing buffer.
  void Draw(int32_t x, int32_t y, bool useKey);
  void DrawAlpha(int32_t x, int32_t y, bool useKey, uint8_t alpha);
  // The 3D path: one textured quad of the whole surface.
  void DrawD3D(int32_t x, int32_t y, uint8_t alpha);

  std::shared_ptr<platform::Surface> surface;
  std::string name;
  int32_t surfaceWidth = 0;
  int32_t surfaceHeight = 0;
  int32_t imageWidth = 0;
  int32_t imageHeight = 0;
  uint32_t keyColor = 0xFFFFFFFFu;
  // Valid while locked: the first pixel and the bytes per row.
  struct LockDescription {
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
  } description;
  bool locked = false;
  bool deviceContext = false;
  bool hasAlpha = false;
  int32_t drawsThisFrame = 0;
  std::string cloneName;
  // The picture's opaque pixels, one byte each, row by row: everything that is not
  // the key colour (the top-left pixel). Taken when the picture loads, so hit tests
  // answer the same before the first draw, on either path and without a screen.
  // Empty for surfaces that were not loaded from a picture.
  std::vector<uint8_t> opacity;
  // True when (X, Y) of the picture is opaque by the mask; the mask must exist.
  bool MaskOpaqueAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= imageWidth || y >= imageHeight) return false;
    return opacity[static_cast<size_t>(y) * static_cast<size_t>(imageWidth) + static_cast<size_t>(x)] != 0;
  }
};

// A scoped lock: unlocks at its end only what it locked itself.
class SurfaceLockGuard {
 public:
  SurfaceLockGuard(EngineSurface* surface, bool lockNow);
  ~SurfaceLockGuard();
  SurfaceLockGuard(const SurfaceLockGuard&) = delete;
  SurfaceLockGuard& operator=(const SurfaceLockGuard&) = delete;

 private:
  EngineSurface* surface_;
  bool ownsLock_ = false;
};

// The part of SURFACE placed at (X, Y) that lies in CLIP: the source rectangle and
// where it lands. False when nothing (or only an edge) is inside.
bool ClipBlitRect(const EngineSurface& surface, const RECT& clip, int32_t x, int32_t y, RECT& source,
                  POINT& destination);

// The smallest of 2, 4, 8, ... that is not below N.
int32_t NextPowerOfTwo(int32_t n);

// True at load, then the player's "alpha" setting: while false, blended drawing
// on the plain path is drawn opaque.
extern bool gAlphaSwitch;

// The display lock: one recursive lock for the frame operations and the surface
// cache, shared by both threads that draw (the main one, the loading clock's). It
// outlives the display object. Lock order: this one first, then the resource
// packages' lock (an image being loaded), then the log's; never the other way.
platform::CriticalSection& DisplayLock();
