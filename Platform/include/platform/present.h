// Presentation: how a finished frame reaches the screen (or the test's record).
#pragma once

#include <cstdint>
#include <string>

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
  // Frames that reached the window so far; a frame replaced before it could be shown is not
  // counted, nor a frame shown again (the window was uncovered).
  virtual uint64_t FramesShown() const { return 0; }
  // How frames reach the window, for the log; waits, briefly, for a window's choice.
  virtual std::string Path() { return "none"; }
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

// The game step a frame shows, set before it is presented: a trace of the frames shown
// (PLINKAR_FRAME_TRACE names its file) tells a step shown twice from one never shown.
void SetFrameStamp(uint32_t stamp);
uint32_t FrameStamp();

// Copies FRAME into 32-bit pixels (0xFFRRGGBB) of DST_W x DST_H at DST, DST_PITCH bytes a row,
// filling them: nearest pixels when the sizes differ. 16-bit frames widen their channels by
// repeating their top bits, so white stays white.
void ConvertFrameToXrgb(const FrameView& frame, void* dst, int dstPitch, int dstW, int dstH);
// Whether ConvertFrameToXrgb may use the processor's vector instructions (it does by default
// where they exist); off, it takes its plain loops, which the vector forms must match. Returns
// the previous setting.
bool UseVectorConvert(bool on);

// The presenter in force; never null (a presenter that drops frames by default).
Presenter& CurrentPresenter();
void InstallPresenter(Presenter* presenter);  // null restores the default

}  // namespace platform

#pragma GCC visibility pop
