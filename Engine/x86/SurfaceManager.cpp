// SurfaceManager: the cache of surfaces, image loading under the name forms, cells cut from strips.
#include "SurfaceManager.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "EngineDdraw.h"
#include "EngineGameres.h"
#include "EngineLog.h"
#include "EngineRgb.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\x86\\EngineSurface";

SurfaceManager* gSurfaceManager = nullptr;

namespace {

std::string Lower(std::string s) {
  // The cast to unsigned char matters: tolower is undefined for the negative values that non-ASCII
  // characters can have as plain char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// How the file was found: under the name itself, with an "a" appended, or as an "_aa" colour file
// with a separate alpha map. The form picks the decoder in LoadImage.
enum class Kind { None, Plain, Rgba, Split };

// An empty file counts as missing, so the search goes on to the next name form.
bool Try(const std::string& name, ResBuffer& out) { return ExtractFile(name, out) && out.size > 0; }

}  // namespace

SurfaceManager::SurfaceManager() { LogAt(kLogSource, __LINE__, "Surface manager initialized."); }

SurfaceManager::~SurfaceManager() {
  ReleaseAll();
  LogAt(kLogSource, __LINE__, "Surface manager finished.");
}

EngineSurface* SurfaceManager::Find(const std::string& name) {
  platform::ScopedLock lock(DisplayLock());
  auto it = surfaces.find(name);
  return it == surfaces.end() ? nullptr : it->second.get();
}

EngineSurface* SurfaceManager::GetSurface(const std::string& name) {
  // Held over both the lookup and the load, so two threads asking for one name cannot both load
  // it. The nested calls take the same recursive lock again.
  platform::ScopedLock lock(DisplayLock());
  if (EngineSurface* s = Find(name)) return s;
  if (EngineSurface* s = LoadImage(name)) return s;
  LogAt(kLogSource, __LINE__, "Unable to create surface from: ", name);
  return nullptr;
}

SIZE SurfaceManager::GetSurfaceSize(const std::string& name) {
  platform::ScopedLock lock(DisplayLock());
  // Asking for a size loads the picture if it is not cached yet; a failed load gives 0 x 0.
  EngineSurface* s = GetSurface(name);
  return s ? SIZE{s->imageWidth, s->imageHeight} : SIZE{0, 0};
}

EngineSurface* SurfaceManager::LoadImage(const std::string& name) {
  platform::ScopedLock lock(DisplayLock());
  const bool d3d = gDdraw && gDdraw->D3d();
  const std::string lower = Lower(name);
  ResBuffer bytes;
  Kind kind = Kind::None;
  std::string splitName;
  // The plain path prefers the file of exactly this name and falls back to the alpha forms. The 3D
  // path tries the alpha forms first and this one last.
  if (!d3d && Try(name, bytes)) kind = Kind::Plain;
  if (kind == Kind::None) {
    if (Try(name + "a", bytes)) {
      kind = Kind::Rgba;
    } else if (size_t at = lower.find(".rgb"); at != std::string::npos) {
      splitName = lower.substr(0, at) + "_aa" + lower.substr(at);
      if (Try(splitName, bytes)) kind = Kind::Split;
    }
  }
  if (kind == Kind::None && d3d && lower.rfind("data\\", 0) == 0) {
    if (Try("Data\\rgbacache" + lower.substr(4) + "a", bytes)) kind = Kind::Rgba;
  }
  if (kind == Kind::None && d3d && Try(name, bytes)) kind = Kind::Plain;  // the plain path tried it first
  if (kind == Kind::None) {
    LogAt(kLogSource, __LINE__, "Bitmap not extracted: ", name);
    return nullptr;
  }

  const int32_t bpp = gDdraw ? gDdraw->Bpp() : 32;
  const bool is565 = gDdraw ? gDdraw->Is565() : true;
  // For a 16-bit display the picture is decoded at 24 bits and reduced afterwards by To16Bit.
  RgbImage image(bpp > 16 ? bpp : 24, false, false, 0, 0);
  switch (kind) {
    case Kind::Rgba:
      if (!image.LoadRgba(bytes.data, bytes.size)) return nullptr;
      // Only the plain path converts here; on the 3D path the image goes on as loaded, with its
      // alpha.
      if (!d3d) {
        if (bpp > 16) image.AlphaToKey();
        else image.To16Bit(is565);
      }
      break;
    case Kind::Split: {
      if (!image.LoadRgb(bytes.data, bytes.size)) return nullptr;
      RgbImage alpha(24, false, false, 0, 0);
      std::string mapName = splitName;
      mapName.insert(mapName.find(".rgb"), "_");
      if (!alpha.LoadFile(mapName)) return nullptr;
      // The map has to be merged before the conversions below, which work on the image as it then
      // stands.
      image.LoadAlphaMap(alpha);
      if (!d3d) {
        if (bpp > 16) image.AlphaToKey();
        else image.To16Bit(is565);
      }
      break;
    }
    default:
      if (!image.LoadRgb(bytes.data, bytes.size)) return nullptr;
      if (bpp == 16) image.To16Bit(is565);
      break;
  }
  // Cached under the name asked for, not the form found, so the next Find with that name succeeds.
  return CreateFromImage(name, image);
}

EngineSurface* SurfaceManager::CreateFromImage(const std::string& name, RgbImage& image) {
  platform::ScopedLock lock(DisplayLock());
  // An empty picture cannot become a surface; asking the display for a 0 x 0 one
  // would end the game, so the image is refused here with its line.
  if (image.IsEmpty() || image.width <= 0 || image.height <= 0) {
    LogAt(kLogSource, __LINE__, "Empty image for file: ", name);
    return nullptr;
  }
  if (!gDdraw) return nullptr;
  auto s = std::make_unique<EngineSurface>();
  s->surfaceWidth = image.width;
  s->surfaceHeight = image.height;
  gDdraw->CreateSurface(&s->surface, s->surfaceWidth, s->surfaceHeight);
  s->name = name;
  s->imageWidth = image.width;
  s->imageHeight = image.height;
  s->hasAlpha = image.hasAlpha;
  // Plain pictures are opaque textures on the 3D path.
  if (gDdraw->D3d() && !image.hasAlpha && !image.is16 && image.plane32)
    for (int32_t i = 0; i < image.pixelCount; ++i) image.plane32[i] |= 0xFF000000u;
  s->Lock();
  // Lock does nothing without a display surface, so this test covers a failed creation as well as
  // a failed lock. The new object is freed on return and nothing enters the cache.
  if (!s->locked) return nullptr;
  // The surface's own depth decides the row size: an image of another depth is
  // converted on the way rather than copied past the rows.
  const int b = s->surface->BytesPerPixel();
  // Rows are copied one at a time because the pitch may be larger than the width in bytes.
  for (int32_t y = 0; y < image.height; ++y) {
    uint8_t* row = s->description.bits + static_cast<ptrdiff_t>(y) * s->description.pitch;
    if (image.is16 && b == 2) {
      std::memcpy(row, image.plane16.get() + static_cast<size_t>(y) * image.width, static_cast<size_t>(image.width) * 2);
    } else if (!image.is16 && b == 4) {
      const uint32_t* src = static_cast<const uint32_t*>(image.Pixels()) + static_cast<size_t>(y) * image.width;
      std::memcpy(row, src, static_cast<size_t>(image.width) * 4);
    } else if (!image.is16 && b == 2) {
      const uint32_t* src = static_cast<const uint32_t*>(image.Pixels()) + static_cast<size_t>(y) * image.width;
      bool is565 = s->surface->Format() == platform::PixelFormat::Rgb565;
      for (int32_t x = 0; x < image.width; ++x) {
        uint32_t v = src[x];
        // Exactly 0x00FF00FF is given its 16-bit value directly, full red and blue with no green,
        // so it stays one fixed colour that a key can match.
        uint16_t p = v == 0xFF00FF ? (is565 ? 0xF81F : 0x7C1F)
                                   : RgbImage::To16(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                                                    static_cast<uint8_t>(v), is565, true);
        std::memcpy(row + x * 2, &p, 2);
      }
    } else {
      for (int32_t x = 0; x < image.width; ++x) {
        uint16_t v = image.plane16[static_cast<size_t>(y) * image.width + x];
        uint32_t r, g, bl;
        if (image.is565) r = (v >> 11) & 31, g = (v >> 5) & 63, bl = v & 31, g = g * 255 / 63;
        else r = (v >> 10) & 31, g = (v >> 5) & 31, bl = v & 31, g = g * 255 / 31;
        // Each field is stretched to 0..255 and the top byte stays zero: 0xF81F in 565 has red 31,
        // green 0 and blue 31, and becomes 0x00FF00FF.
        uint32_t p = ((r * 255 / 31) << 16) | (g << 8) | (bl * 255 / 31);
        std::memcpy(row + x * 4, &p, 4);
      }
    }
  }
  // Must come before Unlock, as it reads the locked pixels, and after the copy, so it compares
  // them in the surface's own depth.
  BuildOpacityMask(*s);
  s->Unlock();
  return Store(name, std::move(s));
}

void SurfaceManager::BuildOpacityMask(EngineSurface& s) {
  const int32_t w = std::min(s.imageWidth, s.surfaceWidth), h = std::min(s.imageHeight, s.surfaceHeight);
  if (!s.locked || w <= 0 || h <= 0) return;
  // Sized by the image because MaskOpaqueAt steps by imageWidth: in a picture 4 wide, (1, 2) is
  // byte 2 * 4 + 1 = 9. Whatever lies beyond the surface stays 0, transparent.
  s.opacity.assign(static_cast<size_t>(s.imageWidth) * static_cast<size_t>(s.imageHeight), 0);
  // The same value a keyed draw takes as its key later: the top-left pixel.
  const uint32_t key = s.LockedPixel(0, 0);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* out = s.opacity.data() + static_cast<size_t>(y) * static_cast<size_t>(s.imageWidth);
    for (int32_t x = 0; x < w; ++x) out[x] = s.LockedPixel(x, y) != key ? 1 : 0;
  }
}

EngineSurface* SurfaceManager::CreateFromRect(const std::string& name, const RECT& rect, EngineSurface* source) {
  platform::ScopedLock lock(DisplayLock());
  if (!source || !source->surface || !gDdraw) return nullptr;
  // A cell outside its strip (a strip narrower than its font says) is refused
  // rather than read past the strip's edge.
  if (rect.left < 0 || rect.top < 0 || rect.right > source->surfaceWidth || rect.bottom > source->surfaceHeight ||
      rect.right <= rect.left || rect.bottom <= rect.top)
    return nullptr;
  // Right and bottom are exclusive: a cell of {10, 0, 18, 16} is 8 x 16.
  int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
  std::shared_ptr<platform::Surface> made;
  gDdraw->CreateSurface(&made, w, h);
  if (!made) return nullptr;
  platform::Rect dst{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  platform::Rect src{rect.left, rect.top, rect.right, rect.bottom};
  platform::DisplayResult r = made->Blt(&dst, *source->surface, &src);
  if (r != platform::DisplayResult::Ok) {
    // Restoring does not save this copy: the new surface is dropped, nothing is cached, and the
    // caller has to ask again.
    if (r == platform::DisplayResult::SurfaceLost) gDdraw->RestoreSurfaces();
    return nullptr;
  }
  return Add(made, name, w, h);
}

EngineSurface* SurfaceManager::Add(std::shared_ptr<platform::Surface> surface, const std::string& name, int32_t width,
                                   int32_t height) {
  platform::ScopedLock lock(DisplayLock());
  // No opacity mask is built here, so MaskOpaqueAt must not be called on the result. Its key
  // colour stays unread until the first keyed draw.
  auto s = std::make_unique<EngineSurface>();
  s->surface = std::move(surface);
  s->name = name;
  s->surfaceWidth = s->imageWidth = width;
  s->surfaceHeight = s->imageHeight = height;
  return Store(name, std::move(s));
}

// A name made twice replaces the older surface instead of leaking it.
EngineSurface* SurfaceManager::Store(const std::string& name, std::unique_ptr<EngineSurface> surface) {
  std::unique_ptr<EngineSurface>& slot = surfaces[name];
  // The assignment deletes an older surface of this name, so pointers handed out for it are dead
  // from here on. Callers hold the display lock.
  slot = std::move(surface);
  return slot.get();
}

void SurfaceManager::Remove(EngineSurface*& surface) {
  platform::ScopedLock lock(DisplayLock());
  // The search goes by address, not by name. A surface that is not in the cache is left alone, and
  // so is the caller's pointer.
  for (auto it = surfaces.begin(); it != surfaces.end(); ++it)
    if (it->second.get() == surface) {
      surfaces.erase(it);
      surface = nullptr;
      return;
    }
}

void SurfaceManager::ReleaseAll() {
  platform::ScopedLock lock(DisplayLock());
  surfaces.clear();
  // Any surface pointer obtained under an earlier number is dead.
  ++generation;
}

void SurfaceManager::ClearFrameCounts() {
  platform::ScopedLock lock(DisplayLock());
  // Visits the whole cache, whether or not a surface was drawn.
  for (auto& [name, s] : surfaces) s->drawsThisFrame = 0;
}
