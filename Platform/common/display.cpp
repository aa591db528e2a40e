// The display object: modes, the primary with its flip chain, off-screen surfaces, clippers.
#include "platform/display.h"

#include <algorithm>
#include <mutex>

#include "platform/backend.h"

namespace platform {
namespace {

// Keeps one set of display settings for the whole process, behind a mutex, and lets a Display hand
// out surfaces and clippers according to them. Operations that can be made to fail ask
// CheckDisplayFailure before they check their own arguments. A Display is set up in order:
// SetCooperativeLevel stores the window and the exclusive flag, SetMode needs that flag, and
// CreatePrimary needs the window. The headless setters change what later calls see, not surfaces
// already made.
struct DisplaySettings {
  std::mutex mutex;
  // 0 means no override: DisplayDesktopBpp then asks the backend.
  int desktopBpp = 0;
  std::vector<DisplayMode> modes;
  // Kept apart from the list so that an empty custom list is reported as empty and doesn't fall
  // back to the standard modes.
  bool customModes = false;
  std::vector<uint32_t> refused;
  PixelFormat format16 = PixelFormat::Rgb565;
  // Every SetMode call is logged here before any check, so refused requests show up too.
  std::vector<DisplayMode> requests;
};
// Allocated once and never deleted, so it can still be used while other static objects are being
// destroyed.
DisplaySettings& S() {
  static DisplaySettings* s = new DisplaySettings;
  return *s;
}

std::vector<DisplayMode> StandardModes() {
  std::vector<DisplayMode> m;
  const uint32_t sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}};
  for (auto& sz : sizes)
    for (uint32_t bpp : {16u, 32u}) m.push_back({sz[0], sz[1], bpp, 60});
  return m;
}

// Takes the settings lock itself, so a caller must not hold it: std::mutex is not recursive. Any
// depth but 32 gets the 16-bit format.
PixelFormat FormatForDepth(int bpp) {
  if (bpp == 32) return PixelFormat::Xrgb8888;
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().format16;
}

}  // namespace

// Returns -1 on a planned failure. The inner scope drops the lock before the backend is asked.
int DisplayDesktopBpp() {
  if (CheckDisplayFailure(DisplayOp::DesktopDepth) != DisplayResult::Ok) return -1;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    if (S().desktopBpp != 0) return S().desktopBpp;
  }
  return GetDesktopBpp();
}

DisplayResult Display::Create(std::unique_ptr<Display>* out) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::CreateDisplay); r != DisplayResult::Ok) return r;
  if (IsHeadless()) InstallHeadlessPresenter();
  out->reset(new Display);
  return DisplayResult::Ok;
}

Display::~Display() = default;

DisplayResult Display::SetCooperativeLevel(uint32_t window, bool exclusiveFullScreen) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::SetCooperativeLevel); r != DisplayResult::Ok) return r;
  if (!IsWindow(window)) return DisplayResult::InvalidParams;
  window_ = window;
  exclusive_ = exclusiveFullScreen;
  return DisplayResult::Ok;
}

std::vector<DisplayMode> Display::Modes() const {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().customModes ? S().modes : StandardModes();
}

// The stored mode changes only once every check has passed, so a refused call leaves the earlier
// mode in force. The size is not compared with Modes(): 1234x567 at 16 bits is accepted.
DisplayResult Display::SetMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t refreshRate) {
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().requests.push_back({width, height, bitsPerPixel, refreshRate});
  }
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::SetMode); r != DisplayResult::Ok) return r;
  if (!exclusive_) return DisplayResult::NoExclusiveMode;
  if (bitsPerPixel != 16 && bitsPerPixel != 32) return DisplayResult::UnsupportedMode;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto& r = S().refused;
    if (std::find(r.begin(), r.end(), bitsPerPixel) != r.end()) return DisplayResult::UnsupportedMode;
  }
  if (width == 0 || height == 0) return DisplayResult::InvalidMode;
  mode_ = {width, height, bitsPerPixel, refreshRate};
  modeSet_ = true;
  return DisplayResult::Ok;
}

DisplayResult Display::AvailableVideoMemory(uint64_t* total) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::AvailableVideoMemory); r != DisplayResult::Ok) return r;
  if (total) *total = 64ull * 1024 * 1024;
  return DisplayResult::Ok;
}

// Without an exclusive mode set, the desktop decides: only 16 gives the 16-bit format, while 24,
// or the -1 of a failed query, counts as 32. That query can use up a planned DesktopDepth failure.
PixelFormat Display::Format() const {
  if (exclusive_ && modeSet_) return FormatForDepth(static_cast<int>(mode_.bitsPerPixel));
  int desktop = DisplayDesktopBpp();
  return FormatForDepth(desktop == 16 ? 16 : 32);
}

DisplayResult Display::CreatePrimary(bool flipChain, std::shared_ptr<Surface>* out) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::CreatePrimary); r != DisplayResult::Ok) return r;
  if (window_ == 0) return DisplayResult::NoCooperativeLevelSet;
  if (flipChain) {
    if (!exclusive_) return DisplayResult::NoExclusiveMode;
    // A flip chain may be made before SetMode; it then takes the screen's size.
    int w = modeSet_ ? static_cast<int>(mode_.width) : GetScreenWidth();
    int h = modeSet_ ? static_cast<int>(mode_.height) : GetScreenHeight();
    auto primary = std::make_shared<Surface>(w, h, Format(), Surface::Role::FlipPrimary, window_);
    // The back buffer hangs from the primary by a shared pointer, so it lives at least as long as
    // the primary keeps it attached.
    primary->attached_ = std::make_shared<Surface>(w, h, Format(), Surface::Role::FlipBuffer, window_);
    *out = primary;
  } else {
    *out = std::make_shared<Surface>(GetScreenWidth(), GetScreenHeight(), Format(), Surface::Role::WindowedPrimary,
                                     window_);
  }
  return DisplayResult::Ok;
}

DisplayResult Display::CreateOffscreen(int width, int height, bool for3D, std::shared_ptr<Surface>* out) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::CreateOffscreen); r != DisplayResult::Ok) return r;
  // A 3D surface passes two checks, so one request can use up a skip in both plans; a plain one
  // leaves the second plan alone.
  if (for3D)
    if (DisplayResult r = CheckDisplayFailure(DisplayOp::CreateOffscreen3D); r != DisplayResult::Ok) return r;
  if (width <= 0 || height <= 0) return DisplayResult::InvalidParams;
  if (width > 16384 || height > 16384) return DisplayResult::TooBigSize;
  *out = std::make_shared<Surface>(width, height, Format());
  return DisplayResult::Ok;
}

DisplayResult Display::CreateClipper(std::shared_ptr<Clipper>* out) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::CreateClipper); r != DisplayResult::Ok) return r;
  *out = std::make_shared<Clipper>();
  return DisplayResult::Ok;
}

void SetHeadlessDesktopBpp(int bpp) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().desktopBpp = bpp;
}

void SetHeadlessModes(const std::vector<DisplayMode>& modes) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().modes = modes;
  S().customModes = true;
}

void SetHeadlessRefusedDepths(const std::vector<uint32_t>& depths) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().refused = depths;
}

void SetHeadless16BitFormat(PixelFormat format) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().format16 = format;
}

std::vector<DisplayMode> HeadlessModeRequests() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().requests;
}

// The two clears run before the lock is taken, so the failure plans' mutex is never held together
// with this one. Existing Display objects keep their window and mode.
void ResetHeadlessDisplay() {
  ClearDisplayFailures();
  ClearHeadlessFrames();
  std::lock_guard<std::mutex> lock(S().mutex);
  S().desktopBpp = 0;
  S().modes.clear();
  S().customModes = false;
  S().refused.clear();
  S().format16 = PixelFormat::Rgb565;
  S().requests.clear();
}

}  // namespace platform
