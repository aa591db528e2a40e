// The display services: the display object, its modes, primary and off-screen surfaces, clippers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/present.h"
#include "platform/surface.h"
#include "platform/window.h"

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// One display mode the display can take.
struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bitsPerPixel = 0;
  uint32_t refreshRate = 0;  // Hz, 0 when unknown
};

// Binds a primary surface's output to a window.
class Clipper {
 public:
  DisplayResult SetWindow(uint32_t window);
  uint32_t Window() const { return window_; }

 private:
  uint32_t window_ = 0;
};

// The display object. Surfaces it makes take the pixel format of the current
// mode (full screen) or of the desktop (windowed, or when no mode was set).
// "Setting a mode" fixes the frame size, the depth and the full-screen flag; the
// window itself is restyled by its owner through the window calls.
class Display {
 public:
  // The display object of the default device.
  static DisplayResult Create(std::unique_ptr<Display>* out);
  ~Display();

  DisplayResult SetCooperativeLevel(uint32_t window, bool exclusiveFullScreen);
  std::vector<DisplayMode> Modes() const;
  DisplayResult SetMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t refreshRate);
  DisplayResult AvailableVideoMemory(uint64_t* total);

  // The primary: windowed, a surface whose blits show the source in the clipper's
  // window; full screen with FLIPCHAIN, it has one attached back buffer that Flip shows.
  DisplayResult CreatePrimary(bool flipChain, std::shared_ptr<Surface>* out);
  // A zero-filled off-screen surface in the display's format. FOR3D asks for the
  // 3D capability, which our surfaces do not need; it is kept so the request can fail alone.
  DisplayResult CreateOffscreen(int width, int height, bool for3D, std::shared_ptr<Surface>* out);
  DisplayResult CreateClipper(std::shared_ptr<Clipper>* out);

  PixelFormat Format() const;
  bool FullScreen() const { return exclusive_ && modeSet_; }
  uint32_t Window() const { return window_; }

 private:
  Display() = default;
  uint32_t window_ = 0;
  bool exclusive_ = false;
  bool modeSet_ = false;
  DisplayMode mode_;
};

// The desktop's colour depth as the display sees it: 16 or 32, or -1 when it
// cannot be read.
int DisplayDesktopBpp();

// ---- Controls for tests (the headless backend; harmless elsewhere) ----

// Every display operation that can fail on its own.
enum class DisplayOp {
  CreateDisplay, SetCooperativeLevel, SetMode, AvailableVideoMemory, CreatePrimary, GetAttachedBuffer,
  CreateOffscreen, CreateOffscreen3D, CreateClipper, ClipperSetWindow, SetClipper, Lock, Unlock, Fill, Blt,
  BltFast, Flip, Restore, SetColorKey, GetDc, Present, DesktopDepth, Count
};

// The next TIMES calls of OP, after SKIP successful ones, fail with RESULT.
void InjectDisplayFailure(DisplayOp op, DisplayResult result, int skip = 0, int times = 1);
void ClearDisplayFailures();
// Called by each operation: Ok, or the injected failure.
DisplayResult CheckDisplayFailure(DisplayOp op);

// The desktop depth (0: the window system's own), the modes offered, the depths
// that SetMode refuses, and the layout of 16-bit surfaces.
void SetHeadlessDesktopBpp(int bpp);
void SetHeadlessModes(const std::vector<DisplayMode>& modes);
void SetHeadlessRefusedDepths(const std::vector<uint32_t>& depths);
void SetHeadless16BitFormat(PixelFormat format);
// Every live surface loses its memory: until Restore, its operations report SurfaceLost.
void LoseAllSurfaces();
// The modes the last SetMode calls asked for, in order.
std::vector<DisplayMode> HeadlessModeRequests();

// Frames shown through the headless presenter.
struct RecordedFrame {
  uint32_t window = 0;
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::Rgb565;
  std::vector<uint8_t> pixels;  // rows top down, no padding
};
size_t HeadlessFrameCount();                  // presented since the last reset
bool HeadlessFrame(size_t back, RecordedFrame* out);  // 0 = the newest of the kept frames
void ClearHeadlessFrames();
void InstallHeadlessPresenter();
// Back to the defaults: no failures, standard modes, frames cleared.
void ResetHeadlessDisplay();

}  // namespace platform

#pragma GCC visibility pop
