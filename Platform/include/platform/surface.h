// Software surfaces of 5-6-5, 5-5-5 and 32-bit pixels, and the results of every display call.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/present.h"
#include "platform/window.h"

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// The result of every display operation. Callers branch on SurfaceLost and log
// the rest by name; the order is fixed (the engine's error texts follow it).
enum class DisplayResult : int32_t {
  Ok, Unsupported, Generic, NotInitialized, OutOfMemory, InvalidParams, AlreadyInitialized,
  CannotAttachSurface, CannotDetachSurface, CurrentlyNotAvailable, Exception, HeightAlign,
  IncompatiblePrimary, InvalidCaps, InvalidClipList, InvalidMode, InvalidObject, InvalidPixelFormat,
  InvalidRect, LockedSurfaces, No3D, NoAlphaHardware, NoStereoHardware, NoSurfaceLeft, NoClipList,
  NoColorConversionHardware, NoCooperativeLevelSet, NoColorKey, NoColorKeyHardware, NoDisplaySupport,
  NoExclusiveMode, NoFlipHardware, NoGdi, NoMirrorHardware, NotFound, NoOverlayHardware,
  OverlappingRects, NoRasterOpHardware, NoRotationHardware, NoStretchHardware, Not4BitColor,
  Not4BitColorIndex, Not8BitColor, NoTextureHardware, NoVsyncHardware, NoZBufferHardware,
  NoZOverlayHardware, OutOfCaps, OutOfVideoMemory, OverlayCannotClip, OverlayColorKeyOnlyOneActive,
  PaletteBusy, ColorKeyNotSet, SurfaceAlreadyAttached, SurfaceAlreadyDependent, SurfaceBusy,
  CannotLockSurface, SurfaceIsObscured, SurfaceLost, SurfaceNotAttached, TooBigHeight, TooBigSize,
  TooBigWidth, UnsupportedFormat, UnsupportedMask, InvalidStream, VerticalBlankInProgress,
  WasStillDrawing, ComplexRequired, XAlign, InvalidDeviceGuid, DisplayAlreadyCreated, NoDisplayHardware,
  PrimarySurfaceAlreadyExists, NoEmulation, RegionTooSmall, ClipperIsUsingWindow, NoClipperAttached,
  NoWindow, WindowSubclassed, WindowAlreadySet, NoPaletteAttached, NoPaletteHardware, BltFastCannotClip,
  NoBltHardware, NoDrawOpsHardware, OverlayNotVisible, NoOverlayDest, InvalidPosition,
  NotAnOverlaySurface, ExclusiveModeAlreadySet, NotFlippable, CannotDuplicate, NotLocked,
  CannotCreateDc, NoDc, WrongMode, ImplicitlyCreated, NotPalettized, UnsupportedMode, NoMipmapHardware,
  InvalidSurfaceType, NoOptimizeHardware, NotLoaded, NoFocusWindow, DcAlreadyCreated,
  NoNonLocalVideoMemory, CannotPageLock, CannotPageUnlock, NotPageLocked, MoreData, Expired,
  TestFinished, NewMode, VideoNotActive, NoMonitorInformation, NoDriverSupport, DeviceDoesNotOwnSurface,
  Count
};

// The bit count and colour masks of a pixel format.
struct PixelMasks {
  uint32_t bitCount = 0;
  uint32_t red = 0;
  uint32_t green = 0;
  uint32_t blue = 0;
};
PixelMasks MasksOf(PixelFormat format);

class Clipper;
namespace blit {
struct OpaqueRuns;
struct AlphaRuns;
}

// A block of pixels in memory. Rows are padded past their width, so code that
// confuses the width with the pitch shows itself.
class Surface {
 public:
  enum class Role { Plain, WindowedPrimary, FlipPrimary, FlipBuffer };

  Surface(int width, int height, PixelFormat format, Role role = Role::Plain, uint32_t window = 0);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return pitch_; }
  PixelFormat Format() const { return format_; }
  int BytesPerPixel() const { return platform::BytesPerPixel(format_); }
  Role GetRole() const { return role_; }

  // The whole surface: its first pixel and bytes per row. A second Lock fails.
  DisplayResult Lock(uint8_t** bits, int* pitch);
  DisplayResult Unlock();
  bool IsLocked() const { return locked_; }

  // The source colour key used by keyed blits from this surface.
  DisplayResult SetColorKey(uint32_t key);
  bool HasColorKey() const { return hasKey_; }
  uint32_t ColorKey() const { return key_; }

  // A colour fill of the whole surface.
  DisplayResult Fill(uint32_t value);
  // The source rectangle (all of SRC when null) scaled into the destination
  // rectangle (all of this when null). Onto a windowed primary it shows the
  // source in the clipper's window instead.
  DisplayResult Blt(const Rect* dstRect, Surface& src, const Rect* srcRect);
  // SRCRECT of SRC copied unscaled to (X, Y); with USEKEY the source key's pixels
  // are skipped (a source without a key copies whole). Nothing is clipped: a
  // rectangle outside either surface is refused with InvalidRect.
  DisplayResult BltFast(int x, int y, Surface& src, const Rect& srcRect, bool useKey);

  // Full-screen primary: the attached back buffer, and showing it.
  DisplayResult GetAttachedBuffer(std::shared_ptr<Surface>* out);
  DisplayResult Flip();
  DisplayResult SetClipper(std::shared_ptr<Clipper> clipper);
  std::shared_ptr<Clipper> GetClipper() const { return clipper_; }

  // A device-context stand-in: only whether one is held (it blocks blits).
  DisplayResult GetDc();
  void ReleaseDc() { dcHeld_ = false; }
  bool HasDc() const { return dcHeld_; }

  bool IsLost() const { return lost_; }
  DisplayResult Restore();
  void MarkLost() { lost_ = true; }

  // Direct access for the blitters, presenters and tests; game code locks.
  uint8_t* Data() {
    Writing();  // whoever asks for the pixels may change them
    return data_.get();
  }
  const uint8_t* Data() const { return data_.get(); }
  FrameView View() const;
  // The runs of this surface's texels by their alpha, for the quad rasteriser; found on
  // the first use after the pixels last changed.
  const blit::AlphaRuns& TexelRuns() const;

 private:
  friend class Display;  // builds the flip chain
  DisplayResult Busy() const;
  DisplayResult Present(const Surface& src);
  // The opaque runs of this surface under its key, found on the first keyed copy
  // after the pixels or the key last changed.
  const blit::OpaqueRuns& Runs();
  // Before the pixels change: the runs are stale, and a presenter still reading them as a
  // shown frame lets them go.
  void Writing() {
    runsValid_ = false;
    texelRunsValid_ = false;
    ReclaimFrame(data_.get());
  }

  int width_;
  int height_;
  int pitch_;
  PixelFormat format_;
  Role role_;
  uint32_t window_;
  std::unique_ptr<uint8_t[]> data_;
  bool locked_ = false;
  bool hasKey_ = false;
  uint32_t key_ = 0;
  bool dcHeld_ = false;
  bool lost_ = false;
  bool runsValid_ = false;
  std::unique_ptr<blit::OpaqueRuns> runs_;
  mutable bool texelRunsValid_ = false;
  mutable std::unique_ptr<blit::AlphaRuns> texelRuns_;
  std::shared_ptr<Surface> attached_;
  std::shared_ptr<Clipper> clipper_;
};

}  // namespace platform

#pragma GCC visibility pop
