// EngineDdraw: the display's set-up, the full-screen mode choice, the windowed form, teardown and restore.
#include "EngineDdraw.h"

#include <algorithm>
#include <cstdio>

#include "EngineLog.h"
#include "EngineD3DTester.h"
#include "SurfaceManager.h"
#include "platform/msgbox.h"
#include "platform/present.h"
#include "platform/window.h"

EngineDdraw* gDdraw = nullptr;
const std::string kDefaultCursorFile = "Data\\Images\\Cursors\\default.rgb";

namespace {

using platform::DisplayResult;

// These are macros so that __LINE__ gives the line of the call; inside a function it would always
// be the same number.
#define DDLOG(...) LogAt("Engine\\x86\\EngineDdraw", __LINE__, __VA_ARGS__)
#define DDLOGN(text, n) LogNumberAt("Engine\\x86\\EngineDdraw", __LINE__, text, n)

// The attribute tells the compiler that a failed step does not come back, so the code after each
// check may rely on the object being there.
[[noreturn]] void Fatal() { FatalExit(); }

}  // namespace

int32_t GetDesktopBpp() {
  int bpp = platform::DisplayDesktopBpp();
  if (bpp < 0) {
    DDLOG("Getting screen device context failed.");
    Fatal();
  }
  return bpp;
}

// Only modes that match in width, height and depth count: with 800x600x32 listed at 60, 75 and 85
// Hz the result is 85. When nothing matches the result is 0, which SetDisplayMode hands to SetMode
// as it is.
uint32_t HighestRefreshRate(int32_t width, int32_t height, int32_t bpp, const std::vector<DisplayModeInfo>& modes) {
  uint32_t best = 0;
  for (const auto& m : modes)
    if (m.width == static_cast<uint32_t>(width) && m.height == static_cast<uint32_t>(height) &&
        m.bitsPerPixel == static_cast<uint32_t>(bpp) && m.refreshRate > best)
      best = m.refreshRate;
  return best;
}

// No display object is made here; that happens in Setup, which may be called again later to change
// the mode.
EngineDdraw::EngineDdraw(uint32_t window) : displayLock(DisplayLock()), window_(window) {
  ResetCursor();
  // The presenter outlives displays: what an earlier display showed is not this one's.
  shownSeen_ = platform::CurrentPresenter().FramesShown();
}

EngineDdraw::~EngineDdraw() { Finalize(); }

void EngineDdraw::Setup(int32_t w, int32_t h, uint8_t depth, bool isWindowed, bool wantD3d) {
  // A frame of the loading clock's thread never sees the objects half torn down.
  platform::ScopedLock lock(displayLock);
  width = w;
  height = h;
  bpp = depth;
  windowed = isWindowed;
  useD3d = wantD3d;
  // Finalize reads none of the settings just stored, so it can take down the old display after
  // they have changed. On the first call it finds nothing to release.
  Finalize();
  Init();
}

// A failure of the display object, the cooperative level or the basic surfaces ends the process. A
// failure on the Direct3D path only clears useD3d, and the set-up goes on in 2D.
void EngineDdraw::Init() {
  const uint32_t window = window_;
  DDLOG("DirectDraw initialization...");
  if (!platform::IsWindow(window)) {
    DDLOG("Invalid main window.");
    Fatal();
  }
  // The rectangle is taken once, before the first set-up moves the window. Later set-ups keep it,
  // so Finalize puts the window back where it stood at the start and not where an earlier mode
  // left it.
  if (!hasSavedWindowRect) {
    platform::Rect r;
    platform::GetWindowRect(window, &r);
    savedWindowRect = RECT{r.left, r.top, r.right, r.bottom};
    hasSavedWindowRect = true;
  }
  // This has to be settled before the mode and the buffers are chosen, because SetDisplayMode asks
  // for 32 bits when useD3d is set.
  if (useD3d) {
    D3DTester tester;  // gone before the display makes its own objects
    if (!tester.TestD3D(window, nullptr)) {
      useD3d = false;
      DDLOG("D3D test failed -> use 2d graphics");
    }
  }
  DDLOG(".. creating object instance");
  if (DisplayResult r = platform::Display::Create(&directDraw); r != DisplayResult::Ok) {
    DDLOG("Failed to create DirectDraw7 object: ", DdrawErrorText(r));
    Fatal();
  }
  DDLOG("DirectDraw created.");
  DDLOG(".. setting coop mode");
  DDLOG(windowed ? "Windowed mode." : "Exclusive mode.");
  // DirectDraw wants the cooperative level before any mode change or surface creation, so this
  // comes first.
  if (DisplayResult r = directDraw->SetCooperativeLevel(window, !windowed); r != DisplayResult::Ok) {
    DDLOG("SetCooperativeLevel failed: ", DdrawErrorText(r));
    Fatal();
  }
  DDLOG("Set cooperative mode.");
  // Setup overwrites windowed before it calls Finalize, so the mode these objects were made in is
  // remembered separately.
  builtWindowed_ = windowed;
  if (windowed) {
    SetupWindow();
    CreateWindowedBuffers();
  } else {
    SetDisplayMode();
    CreateFullscreenBuffers();
  }
  // The surfaces decide the depth: a refused mode leaves the desktop's, and every
  // later copy and blend must follow what the drawing buffer really holds.
  {
    platform::PixelMasks m = platform::MasksOf(backBuffer->Format());
    bpp = static_cast<uint8_t>(m.bitCount);
  }
  // An example is a window on a 16-bit desktop: SetupWindow takes the desktop's depth, the back
  // buffer follows it, and 3D is dropped here even though the test passed.
  if (useD3d && bpp != 32) {
    DDLOGN("D3D will be turned off for current color depth: ", bpp);
    useD3d = false;
  }
  // After this block useD3d is true only if both direct3D and device exist. Each failing branch
  // clears the flag and lets go of whatever was made, the device before the object that created
  // it.
  if (useD3d) {
    if (DisplayResult r = platform::Direct3D::Create(*directDraw, &direct3D); r != DisplayResult::Ok) {
      DDLOG("Failed to create D3D object: ", DdrawErrorText(r));
      direct3D.reset();
      useD3d = false;
    } else {
      DDLOG("Direct3D created.");
      if (direct3D->CreateDevice(backBuffer, &device) != DisplayResult::Ok || !device) {
        device.reset();
        direct3D.reset();
        useD3d = false;
      } else {
        DDLOG("Direct3D device created.");
        platform::Viewport viewport{0, 0, width, height, 0.0f, 0.1f};
        if (device->SetViewport(viewport) != DisplayResult::Ok) {
          DDLOG("Failed to set viewport.");
          useD3d = false;
          device.reset();
          direct3D.reset();
        } else {
          DDLOG("Viewport is set.");
        }
      }
    }
  }
  backSurface = std::make_unique<EngineSurface>();
  // The drawing surface works on the same back buffer, so Finalize detaches it before the buffer
  // is released.
  backSurface->Attach(backBuffer, width, height);
  fonts = std::make_unique<FontList>();
  platform::ShowCursor(false);
  ResetCursor();
  // Full screen, the pointer stands wherever the mode switch left it: the drawn cursor starts
  // under it rather than at the corner, where it would jump at the first move.
  if (!windowed) {
    int px = 0, py = 0;
    if (platform::GetClientCursorPos(window_, &px, &py)) {
      // The last valid pixel is width - 1: on an 800-wide screen a pointer at 1023 starts at 799.
      // Pointer and position get the same value, so the cursor starts without a jump.
      cursor.pointer = POINT{std::clamp(px, 0, width - 1), std::clamp(py, 0, height - 1)};
      cursor.position = cursor.pointer;
    }
  }
  Erase();
  Flip();
  DDLOG("Frames reach the window through: ", platform::CurrentPresenter().Path());
  is565 = false;
  if (bpp == 16) {
    platform::PixelMasks m = platform::MasksOf(backBuffer->Format());
    // These masks hold 5, 6 and 5 bits for red, green and blue, those below 5 bits each. Any other
    // 16-bit layout leaves is565 false and logs nothing.
    if (m.red == 0xF800 && m.green == 0x07E0 && m.blue == 0x001F) {
      is565 = true;
      DDLOG("565 mode.");
    } else if (m.red == 0x7C00 && m.green == 0x03E0 && m.blue == 0x001F) {
      DDLOG("555 mode.");
    }
  }
  isReady = true;
  DDLOG("DirectDraw initialized successful.");
}

void EngineDdraw::SetupWindow() {
  const uint32_t window = window_;
  // A window shares the desktop's depth, so the depth passed to Setup is replaced. Below 16 bits
  // the user is asked until the desktop has been changed, which is why it is read again after each
  // Retry; any other answer ends the process.
  bpp = static_cast<uint8_t>(GetDesktopBpp());
  while (bpp < 16) {
    std::string caption = platform::GetWindowTitle(window).substr(0, 49);
    int answer = platform::ShowMessageBox(
        window,
        "Current setting of color depth is unsupported.\n Please change a color depth to 16 bits per pixel or higher.",
        caption, platform::mb::RetryCancel | platform::mb::IconWarning | platform::mb::SetForeground |
                     platform::mb::Topmost);
    if (answer != platform::answer::Retry) {
      DDLOG("Current value of color depth is unsupported.");
      Fatal();
    }
    bpp = static_cast<uint8_t>(GetDesktopBpp());
  }
  platform::SetWindowFullscreen(window, false);
  platform::SetWindowStyle(window, platform::style::Popup | platform::style::Caption | platform::style::SysMenu |
                                       platform::style::MinimizeBox);
  DDLOGN("Needed client area width: ", width);
  DDLOGN("Needed client area height: ", height);
  platform::FrameMetrics fm = platform::GetFrameMetrics();
  // The window has to be larger than the drawing area by its frame on both sides and the caption
  // on top. With a frame of 4 by 4 and a caption of 20, 800x600 needs a window of 808x628.
  int32_t ww = width + 2 * fm.frameX;
  int32_t wh = height + 2 * fm.frameY + fm.captionY;
  DDLOGN("Calculated window width: ", ww);
  DDLOGN("Calculated window height: ", wh);
  platform::Rect work = platform::GetWorkArea();
  int32_t x = 0, y = 0;
  if (work.right > work.left && work.bottom > work.top) {
    // Half the sum of the edges is the middle even when the work area does not start at 0: from
    // 100 to 1380 the middle is 740, and a window 808 wide starts at 336. An empty work area
    // leaves the window at 0, 0.
    x = (work.left + work.right) / 2 - ww / 2;
    y = (work.top + work.bottom) / 2 - wh / 2;
  }
  platform::SetWindowTopmost(window, true);
  platform::MoveWindow(window, x, y, ww, wh);
  platform::ShowWindow(window, platform::show::ShowNormal);
}

void EngineDdraw::CreateWindowedBuffers() {
  DDLOG(".. creating primary surface for windowed");
  if (DisplayResult r = directDraw->CreatePrimary(false, &primary); r != DisplayResult::Ok) {
    DDLOG("Failed to create ddraw primary surface for windowed mode: ", DdrawErrorText(r));
    Fatal();
  }
  DDLOG("Primary surface for windowed created.");
  DDLOG(".. creating back buffer for windowed");
  if (DisplayResult r = directDraw->CreateOffscreen(width, height, true, &backBuffer); r != DisplayResult::Ok) {
    DDLOG("Failed to create back buffer for windowed mode: ", DdrawErrorText(r));
    // The second try passes false and gives up 3D, so Init will not build a device on this buffer.
    // Only when that fails too does the process end.
    useD3d = false;
    if (directDraw->CreateOffscreen(width, height, false, &backBuffer) != DisplayResult::Ok) Fatal();
  }
  DDLOG("Back buffer for windowed created.");
  DDLOG(".. creating clipper");
  // In a window the primary surface stands for the whole desktop; the clipper keeps copies within
  // the visible part of this window. It gets its window before it is attached to the primary.
  if (DisplayResult r = directDraw->CreateClipper(&clipper); r != DisplayResult::Ok) {
    DDLOG("Failed to create the clipper for windowed mode: ", DdrawErrorText(r));
    Fatal();
  }
  DDLOG("Clipper created.");
  if (DisplayResult r = clipper->SetWindow(window_); r != DisplayResult::Ok) {
    DDLOG("Failed to set the clipper HWND: ", DdrawErrorText(r));
    Fatal();
  }
  if (DisplayResult r = primary->SetClipper(clipper); r != DisplayResult::Ok) {
    DDLOG("Failed to set the primary surface clipper: ", DdrawErrorText(r));
    Fatal();
  }
  platform::InvalidateWindow(window_);
}

// Drawing goes to backBuffer here as well, just as in a window. flipBuffer is the one attached to
// the primary, so with the separate off-screen buffer there are three. No clipper is made.
void EngineDdraw::CreateFullscreenBuffers() {
  DDLOG(".. creating primary surface");
  if (DisplayResult r = directDraw->CreatePrimary(true, &primary); r != DisplayResult::Ok) {
    DDLOG("Failed to create ddraw primary surface: ", DdrawErrorText(r));
    Fatal();
  }
  DDLOG("Primary surface created.");
  DDLOG(".. triple buffering enabled");
  DDLOG(".. creating back buffer");
  if (DisplayResult r = primary->GetAttachedBuffer(&flipBuffer); r != DisplayResult::Ok) {
    DDLOG("Failed to create back buffer: ", DdrawErrorText(r));
    Fatal();
  }
  DDLOG("Back buffer created.");
  DDLOG(".. creating third buffer");
  if (DisplayResult r = directDraw->CreateOffscreen(width, height, true, &backBuffer); r != DisplayResult::Ok) {
    DDLOG("Failed to create third buffer: ", DdrawErrorText(r));
    useD3d = false;
    if (directDraw->CreateOffscreen(width, height, false, &backBuffer) != DisplayResult::Ok) Fatal();
  }
  DDLOG("Third buffer created.");
}

void EngineDdraw::SetDisplayMode() {
  std::vector<DisplayModeInfo> modes;
  for (const auto& m : directDraw->Modes()) modes.push_back({m.width, m.height, m.bitsPerPixel, m.refreshRate});
  if (bpp != 0 && bpp < 16) {
    DDLOG("bpp not supported -> auto-detect bpp");
    bpp = 0;
  }
  // A candidate of 0 skips the trial loop, and the mode is set directly further down. That is the
  // way for a plain request of 16, 24 or 32 bits without 3D, and for 3D with 32 bits already asked
  // for. 3D with any other depth, 0 included, starts the loop at 32 and skips the auto-detection.
  int32_t candidate = 0;
  if (useD3d && bpp != 32) {
    candidate = 32;
    bpp = 32;
  }
  if (bpp == 0) {
    DDLOG("Auto-detecting best color depth...");
    uint64_t total = 0;
    if (directDraw->AvailableVideoMemory(&total) == DisplayResult::Ok) {
      char text[64];
      float megs = static_cast<float>(total) / 1024.0f / 1024.0f;
      std::snprintf(text, sizeof text, "%.1f megs", static_cast<double>(megs));
      DDLOG("Total avail. vidmem: ", text);
    }
    candidate = GetDesktopBpp();
    DDLOGN("Try to set bpp: ", candidate);
  }
  bool set = false;
  while (candidate != 0) {
    uint32_t refresh = HighestRefreshRate(width, height, candidate, modes);
    DDLOGN("Refresh rate selected (Hz): ", static_cast<int32_t>(refresh));
    if (directDraw->SetMode(width, height, candidate, refresh) == DisplayResult::Ok) {
      bpp = static_cast<uint8_t>(candidate);
      set = true;
      break;
    }
    DDLOGN("SetDisplayMode failed with test bpp: ", candidate);
    int32_t desktop = GetDesktopBpp();
    // With 3D on, 32 refused and a 24-bit desktop, 24 is tried next. If that is refused too, the
    // candidate equals the desktop, so bpp becomes 16 and the loop ends; the block below then
    // makes the last attempt at 16.
    if (useD3d && candidate != desktop) {
      candidate = desktop;
      continue;
    }
    bpp = 16;
    candidate = 0;
  }
  if (!set) {
    uint32_t refresh = HighestRefreshRate(width, height, bpp, modes);
    DDLOGN("Refresh rate selected (Hz): ", static_cast<int32_t>(refresh));
    if (DisplayResult r = directDraw->SetMode(width, height, bpp, refresh); r != DisplayResult::Ok) {
      DDLOG("SetDisplayMode failed: ", DdrawErrorText(r));
      // The window keeps its style and place in this case. Init goes on to create the buffers and
      // takes the depth from them.
      return;
    }
  }
  char text[64];
  std::snprintf(text, sizeof text, "%dx%d,%d", width, height, static_cast<int>(bpp));
  DDLOG("Display mode set: ", text);
  const uint32_t window = window_;
  platform::SetWindowStyle(window, platform::style::Popup);
  platform::SetWindowTopmost(window, true);
  platform::MoveWindow(window, 0, 0, width, height);
  platform::SetWindowFullscreen(window, true);
  platform::ShowWindow(window, platform::show::ShowNormal);
}

// Each step checks for or tolerates a missing object, so this can run before the first Init,
// between two modes and again from the destructor.
void EngineDdraw::Finalize() {
  DDLOG("DirectDraw finalization...");
  if (backSurface) {
    backSurface->Attach(nullptr, 0, 0);
    backSurface.reset();
  }
  // Init sets isReady last, after hiding the pointer, so the pointer is shown again only after a
  // set-up that ran to its end.
  if (isReady) platform::ShowCursor(true);
  // The device goes before the Direct3D object, and both go before the back buffer it draws to and
  // the display object they were made from.
  device.reset();
  direct3D.reset();
  if (directDraw) {
    // The objects go by the mode they were made in, whatever the next mode will be.
    if (!builtWindowed_) {
      backBuffer.reset();
      primary.reset();
    } else {
      backBuffer.reset();
      if (primary && clipper) primary->SetClipper(nullptr);
      primary.reset();
      clipper.reset();
    }
    primary.reset();
    backBuffer.reset();
    // Neither branch above touches flipBuffer, so it is let go here, after the primary it was
    // attached to. The other resets find null pointers and do nothing.
    flipBuffer.reset();
    clipper.reset();
    // The managed surfaces have to go while the display object still exists.
    if (gSurfaceManager) gSurfaceManager->ReleaseAll();
    directDraw.reset();
  }
  fonts.reset();
  isReady = false;
  const uint32_t window = window_;
  // At shutdown the window may already be gone, hence the check. The saved rectangle holds edges
  // while MoveWindow takes a size, so 100 to 740 becomes a width of 640.
  if (hasSavedWindowRect && platform::IsWindow(window)) {
    platform::SetWindowFullscreen(window, false);
    platform::SetWindowTopmost(window, true);
    platform::MoveWindow(window, savedWindowRect.left, savedWindowRect.top,
                         savedWindowRect.right - savedWindowRect.left, savedWindowRect.bottom - savedWindowRect.top);
    platform::ShowWindow(window, platform::show::ShowNormal);
  }
  DDLOG("DirectDraw finalization done.");
}

// Restoring a lost DirectDraw surface brings back its memory but not its picture, so the managed
// surfaces are released rather than restored. The primary comes first, and DirectDraw restores the
// buffer attached to it along with it, so flipBuffer needs no call of its own. The log is switched
// off only while the surfaces are released.
void EngineDdraw::RestoreSurfaces() {
  if (!primary) return;
  primary->Restore();
  if (backBuffer) backBuffer->Restore();
  if (gLog) gLog->SetEnabled(false);
  if (gSurfaceManager) gSurfaceManager->ReleaseAll();
  if (gLog) gLog->SetEnabled(true);
}
