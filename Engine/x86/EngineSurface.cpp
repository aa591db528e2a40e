// EngineSurface: locking, the key colour, clipping and the keyed blit onto the drawing buffer.
#include "EngineSurface.h"

#include <algorithm>
#include <cstring>

#include "EngineDdraw.h"
#include "EngineLog.h"

#include "platform/alpha.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\x86\\EngineSurface";

#if __has_include("EngineD3DSurface.h")
#include "EngineD3DSurface.h"
#else
// Without the quad path's per-frame rule, a quad is drawn straight.
inline void DrawCountedD3D(EngineSurface& surface, int32_t x, int32_t y, bool, uint8_t alpha) {
  surface.DrawD3D(x, y, alpha);
}
inline void EngineSurface::DrawD3D(int32_t, int32_t, uint8_t) {}
#endif

bool gAlphaSwitch = true;

platform::CriticalSection& DisplayLock() {
  // Created on first use and never deleted, so destructors that run at program exit can still take
  // it. The language guarantees a single construction even when two threads make the first call
  // together.
  static platform::CriticalSection* lock = new platform::CriticalSection;
  return *lock;
}

EngineSurface::EngineSurface() = default;

EngineSurface::~EngineSurface() {
  // Both calls come before the members are destroyed: the display surface is held by a shared
  // pointer, and another holder must not inherit an open lock or device context.
  ReleaseDC();
  Unlock();
}

void EngineSurface::Attach(std::shared_ptr<platform::Surface> s, int32_t width, int32_t height) {
  surface = std::move(s);
  surfaceWidth = imageWidth = width;
  surfaceHeight = imageHeight = height;
  name.clear();
}

// Locks are not counted: a second call does nothing, and one Unlock ends them all. A failure is
// only logged, so callers must test locked afterwards.
void EngineSurface::Lock() {
  if (locked || !surface) return;
  description = LockDescription{};
  uint8_t* bits = nullptr;
  int pitch = 0;
  platform::DisplayResult r = surface->Lock(&bits, &pitch);
  if (r != platform::DisplayResult::Ok) {
    LogAt(kLogSource, __LINE__, "Lock failed: ", DdrawErrorText(r));
    return;
  }
  description.bits = bits;
  description.pitch = pitch;
  locked = true;
}

void EngineSurface::Unlock() {
  if (!locked || !surface) return;
  platform::DisplayResult r = surface->Unlock();
  if (r != platform::DisplayResult::Ok) {
    LogAt(kLogSource, __LINE__, "Unlock failed: ", DdrawErrorText(r));
    // The lock state and the pixel pointer stay as they were, so a later Unlock tries again.
    return;
  }
  locked = false;
  description = LockDescription{};
}

bool EngineSurface::GetDC() {
  if (!deviceContext && surface) deviceContext = surface->GetDc() == platform::DisplayResult::Ok;
  return deviceContext;
}

void EngineSurface::ReleaseDC() {
  if (deviceContext && surface) surface->ReleaseDc();
  deviceContext = false;
}

SurfaceLockGuard::SurfaceLockGuard(EngineSurface* surface, bool lockNow) : surface_(surface) {
  if (surface_ && !surface_->locked && lockNow) {
    surface_->Lock();
    // Ownership is read back from the flag, so neither a failed lock nor one the caller already
    // held is undone by the destructor.
    ownsLock_ = surface_->locked;
  }
}

SurfaceLockGuard::~SurfaceLockGuard() {
  if (ownsLock_) {
    ownsLock_ = false;
    surface_->Unlock();
  }
}

uint32_t EngineSurface::GetPixel(int32_t x, int32_t y) {
  SurfaceLockGuard guard(this, true);
  if (!locked) return 0xFFFFFFFFu;
  // Out of the picture is not a pixel: the key stays unread rather than reading past the rows.
  if (x < 0 || y < 0 || x >= surfaceWidth || y >= surfaceHeight) return 0xFFFFFFFFu;
  return LockedPixel(x, y);
}

void EngineSurface::SetKeyColor() {
  // 0xFFFFFFFF stands for a key not read yet; with any other value the work below has been done or
  // is not wanted.
  if (keyColor != 0xFFFFFFFFu) return;
  keyColor = GetPixel(0, 0);
  if (keyColor == 0) {
    LogAt(kLogSource, __LINE__, "Invalid keycolor: ", name);
    FatalExit();
  }
  // On the 3D path a keyed plain picture becomes a texture with transparent holes.
  if (gDdraw && gDdraw->D3d() && !hasAlpha && keyColor != 0xFFFFFFFFu) {
    SurfaceLockGuard guard(this, true);
    if (locked && surface->BytesPerPixel() == 4) {
      // The smaller of the two sizes bounds the walk, as image and surface sizes are separate
      // fields and may differ.
      for (int32_t y = 0; y < std::min(imageHeight, surfaceHeight); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(description.bits + static_cast<ptrdiff_t>(y) * description.pitch);
        for (int32_t x = 0; x < std::min(imageWidth, surfaceWidth); ++x)
          if (row[x] == keyColor) row[x] &= 0x00FFFFFFu;
      }
      // The key must change together with the pixels, or it would no longer equal them: 0xFFFF00FF
      // becomes 0x00FF00FF in both.
      keyColor &= 0x00FFFFFFu;
    }
  }
}

bool ClipBlitRect(const EngineSurface& s, const RECT& clip, int32_t x, int32_t y, RECT& source,
                  POINT& destination) {
  int32_t w = s.surfaceWidth, h = s.surfaceHeight;
  // This quick test lets a picture through that merely touches an edge; the empty-overlap test
  // further down rejects it.
  if (!(x + w >= clip.left && y + h >= clip.top && y <= clip.bottom && x <= clip.right)) return false;
  if (x >= clip.left && y >= clip.top && y + h <= clip.bottom && x + w <= clip.right) {
    source = RECT{0, 0, w, h};
    destination = POINT{x, y};
    return true;
  }
  int32_t l = std::max(x, clip.left), t = std::max(y, clip.top);
  int32_t r = std::min(x + w, clip.right), b = std::min(y + h, clip.bottom);
  if (l >= r || t >= b) return false;
  // The source is relative to the picture, the destination to the screen. A 100 x 50 picture at
  // (-30, 10) on a 640 x 480 clip gives source {30, 0, 100, 50} and destination (0, 10).
  source = RECT{l - x, t - y, r - x, b - y};
  destination = POINT{l, t};
  return true;
}

int32_t NextPowerOfTwo(int32_t n) {
  // Starts at 2, so 1 gives 2, 64 stays 64 and 65 gives 128. The loop stops at 1 << 30 because
  // another shift would overflow.
  int32_t p = 2;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

void EngineSurface::Draw(int32_t x, int32_t y, bool useKey) {
  if (!gDdraw || !surface || !gDdraw->BackBuffer()) return;
  // The key is read before either path draws, since reading it locks this surface and may rewrite
  // its pixels.
  if (useKey && keyColor == 0xFFFFFFFFu) SetKeyColor();
  if (gDdraw->D3d()) return DrawCountedD3D(*this, x, y, useKey, 255);
  RECT src;
  POINT dst;
  if (!ClipBlitRect(*this, RECT{0, 0, gDdraw->Width(), gDdraw->Height()}, x, y, src, dst)) return;
  if (EngineSurface* back = gDdraw->BackSurface()) {
    // An open lock or device context blocks the blit, so both are closed here. A caller that had
    // the drawing buffer locked must lock it again before touching its pixels.
    back->Unlock();
    back->ReleaseDC();
  }
  if (useKey && keyColor != 0xFFFFFFFFu) surface->SetColorKey(keyColor);
  platform::DisplayResult r = gDdraw->BackBuffer()->BltFast(
      dst.x, dst.y, *surface, platform::Rect{src.left, src.top, src.right, src.bottom}, useKey);
  // The lost draw is not repeated; the picture shows again with the next call.
  if (r == platform::DisplayResult::SurfaceLost) gDdraw->RestoreSurfaces();
}

void EngineSurface::DrawAlpha(int32_t x, int32_t y, bool useKey, uint8_t alpha) {
  if (gDdraw && gDdraw->D3d() && surface) {
    if (useKey && keyColor == 0xFFFFFFFFu) SetKeyColor();
    return DrawCountedD3D(*this, x, y, useKey, alpha);
  }
  // Full opacity, a cleared switch or no drawing buffer to lock all end in the plain blit. The 3D
  // path above has already returned and does not look at the switch.
  if (!gAlphaSwitch || alpha == 255 || !gDdraw || !surface || !gDdraw->BackSurface()) return Draw(x, y, useKey);
  if (useKey && keyColor == 0xFFFFFFFFu) SetKeyColor();
  RECT src;
  POINT dst;
  if (!ClipBlitRect(*this, RECT{0, 0, gDdraw->Width(), gDdraw->Height()}, x, y, src, dst)) return;
  EngineSurface* back = gDdraw->BackSurface();
  SurfaceLockGuard backGuard(back, true);
  SurfaceLockGuard ownGuard(this, true);
  if (!back->locked || !locked) return;
  int b = surface->BytesPerPixel();
  // The blend takes one depth for both sides, so surfaces of different depths draw nothing.
  if (back->surface->BytesPerPixel() != b) return;
  platform::BlendParams p{};
  // Both pointers are moved to the first clipped pixel. With 2 bytes per pixel and a pitch of
  // 1280, destination (10, 3) lies 3 * 1280 + 10 * 2 = 3860 bytes in.
  p.destination = back->description.bits + static_cast<ptrdiff_t>(dst.y) * back->description.pitch + dst.x * b;
  p.destinationPitch = back->description.pitch;
  p.source = description.bits + static_cast<ptrdiff_t>(src.top) * description.pitch + src.left * b;
  p.sourcePitch = description.pitch;
  p.destinationX = dst.x;
  p.destinationY = dst.y;
  p.width = src.right - src.left;
  p.height = src.bottom - src.top;
  p.alpha = alpha;
  p.useKey = useKey ? 1 : 0;
  p.keyColor = useKey && keyColor != 0xFFFFFFFFu ? keyColor : 0xFFFFFFFFu;
  p.bitsPerPixel = b * 8;
  p.is565 = surface->Format() == platform::PixelFormat::Rgb565 ? 1 : 0;
  platform::AlphaBlendMmx(p);
}
