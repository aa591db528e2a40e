// Presentation: how a finished frame reaches the screen (or the test's record).
#pragma once

#include <cstdint>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

enum class PixelFormat { Rgb565, Rgb555, Xrgb8888 };

inline int BytesPerPixel(PixelFormat f) { return f == PixelFormat::Xrgb8888 ? 4 : 2; }

// A finished frame. The presenter copies what it needs before Present returns, unless
// the frame is reclaimed: then it may read the pixels later, on its own thread, and their
// owner calls ReclaimFrame before it changes or frees them (surfaces do).
struct FrameView {
  const void* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes per row
  PixelFormat format = PixelFormat::Rgb565;
  bool reclaimed = false;
};

// Each backend installs one presenter. Present may be called from the main thread
// and from the loading clock's worker; the presenter serialises what it must.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows FRAME in WINDOW (the 32-bit id the loader gave the module).
  virtual bool Present(uint32_t window, const FrameView& frame) = 0;
  // Gives back the pixels of a frame it still reads, once they are copied (copying them on
  // the calling thread when its own thread hasn't begun).
  virtual void Reclaim(const void* pixels) { (void)pixels; }
};

// Called before the pixels of a presented frame change: returns at once unless the
// presenter holds them (one test), else once it has let them go.
void ReclaimFrame(const void* pixels);
// The presenter's side: the pixels it reads after Present returned, and their release.
void HoldFrame(const void* pixels);
void ReleaseFrame();

// Frames are shown no faster than the display shows them (and, where it cannot say, no
// faster than the game steps). Benchmarks turn this off to measure a frame's work alone.
void SetFramePacing(bool on);
bool FramePacing();

// The presenter in force; never null (a presenter that drops frames by default).
Presenter& CurrentPresenter();
void InstallPresenter(Presenter* presenter);  // null restores the default

}  // namespace platform

#pragma GCC visibility pop
