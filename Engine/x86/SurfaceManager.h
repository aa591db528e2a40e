// SurfaceManager: every image loaded once by name into a cached surface, released all together.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "EngineFont.h"
#include "EngineGeometry.h"
#include "EngineSurface.h"

class RgbImage;

class SurfaceManager {
 public:
  SurfaceManager();
  ~SurfaceManager();
  SurfaceManager(const SurfaceManager&) = delete;
  SurfaceManager& operator=(const SurfaceManager&) = delete;

  // The cached surface of exactly NAME (case included), or null.
  EngineSurface* Find(const std::string& name);
  // Cached, or loaded now; null (and logged, every time) when it cannot be had.
  EngineSurface* GetSurface(const std::string& name);
  SIZE GetSurfaceSize(const std::string& name);
  // Finds the file under one of its name forms, decodes it and caches it under NAME.
  EngineSurface* LoadImage(const std::string& name);
  // A new cached surface of IMAGE. Null for an empty image.
  EngineSurface* CreateFromImage(const std::string& name, RgbImage& image);
  // A new cached surface holding RECT of SOURCE (glyph cells).
  EngineSurface* CreateFromRect(const std::string& name, const RECT& rect, EngineSurface* source);
  EngineSurface* Add(std::shared_ptr<platform::Surface> surface, const std::string& name, int32_t width,
                     int32_t height);
  // A cached copy of SOURCE named "Clone" and a number (the 3D path's per-frame rule).
  EngineSurface* Clone(EngineSurface* source);
  // Deletes SURFACE when it is cached and clears the caller's pointer.
  void Remove(EngineSurface*& surface);
  void ReleaseAll();
  void ClearFrameCounts();

  size_t Count() const { return surfaces.size(); }

  // The cache owns every surface; the pointers it hands out live until Remove or ReleaseAll.
  std::map<std::string, std::unique_ptr<EngineSurface>> surfaces;
  uint32_t generation = 0;

 private:
  EngineSurface* Store(const std::string& name, std::unique_ptr<EngineSurface> surface);
  // Fills the surface's opacity mask from its pixels; the surface must be locked.
  static void BuildOpacityMask(EngineSurface& surface);
};

// Singleton: made by the module's start-up after the display, deleted at shutdown; the main thread
// and the loading clock's thread use it under the display lock.
extern SurfaceManager* gSurfaceManager;
