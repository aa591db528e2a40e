// The loader's window procedure and the plate painting.
#include "MainWindow.h"

#include <vector>

#include "Application.h"
#include "LoaderLog.h"
#include "LoaderState.h"
#include "LoadingPlate.h"
#include "platform/messages.h"
#include "platform/present.h"
#include "platform/window.h"

using namespace platform;

// Turns window messages into calls on the Application singleton, and paints the plate itself as
// long as isInitialized is false. WndProc is the way in: it turns messages away once the
// application is terminated, otherwise hands them to Handle and stops exceptions there. Handle
// keeps the shared flags for activity, capture, cursor and buttons in step with the window;
// MainLoop reads isActive to choose between running the module and sleeping. The class has to be
// registered before a window is created under its name.
void RegisterLoaderWindowClass() {
  WindowClass wc;
  wc.name = "Plinkar2_Loader";
  wc.style = classstyle::VRedraw | classstyle::HRedraw | classstyle::DblClks;
  wc.proc = WndProc;
  wc.iconPixels = IconPicture().data();
  wc.iconSize = kIconSize;
  platform::RegisterWindowClass(wc);
}

void PaintPlate(uint32_t window) {
  // White, a black inset, then the picture over both (it covers them whole).
  std::vector<uint32_t> frame(static_cast<size_t>(kPlateWidth) * kPlateHeight, 0xFFFFFFFFu);
  for (int y = 2; y < kPlateHeight - 2; ++y)
    for (int x = 2; x < kPlateWidth - 2; ++x) frame[static_cast<size_t>(y) * kPlateWidth + x] = 0xFF000000u;
  const std::vector<uint32_t>& picture = PlatePicture();
  // Taken only when it has exactly the frame's 105 * 30 = 3150 pixels; otherwise the inset is
  // shown, and Present still gets a full buffer.
  if (picture.size() == frame.size()) frame = picture;
  FrameView view;
  view.pixels = frame.data();
  view.width = kPlateWidth;
  view.height = kPlateHeight;
  view.pitch = kPlateWidth * 4;
  view.format = PixelFormat::Xrgb8888;
  CurrentPresenter().Present(window, view);
}

namespace {

// x is the whole lParam and y the lParam shifted down: the module keeps the low
// 16 bits of each, as signed values.
int X(int32_t lParam) { return lParam; }
// For lParam 0x0014000A this gives 20, while X passes on a value whose low half is 10. The shift
// keeps the sign, so a y above the window stays negative.
int Y(int32_t lParam) { return lParam >> 16; }

int32_t Handle(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam) {
  Application& app = Application::Instance();
  switch (message) {
    case msg::Destroy:
      PostQuitMessage(0);
      return 0;
    case msg::Activate:
      // Only the low half is compared, so nothing in the high half can make an inactive window
      // look active.
      isActive = (wParam & 0xFFFF) != kInactive;
      if (isActive) {
        app.OnActivate();
        Log("App activated.");
      } else {
        app.OnDeactivate();
        Log("App deactivated.");
      }
      return 0;
    case msg::Paint:
      // Once the module is up it draws the window itself.
      if (!isInitialized) PaintPlate(window);
      return 0;
    case msg::Close:
      Log("======= got WM_CLOSE =======");
      // Let go before Terminate: once the application is terminated, WndProc drops the button-up
      // that would have released it.
      if (isCaptured) {
        ReleaseCapture();
        isCaptured = false;
      }
      app.Terminate();
      Log("======= end of WM_CLOSE =======");
      return 0;  // the window stays: it goes with the process
    case msg::NcMouseMove:
      if (!isCursorShown) {
        ShowCursor(true);
        isCursorShown = true;
      }
      return 0;
    case msg::KeyUp:
    case msg::SysKeyUp:
      app.OnKeyUp(static_cast<int>(wParam));
      return 0;
    case msg::SysKeyDown:
      // At once, and with no system handling: Alt+F4 does not close the window.
      app.OnKeyDown(static_cast<int>(wParam));
      return 0;
    case msg::MouseMove:
      TrackMouseLeave(window);
      if (isCursorShown) {
        ShowCursor(false);
        isCursorShown = false;
      }
      app.OnMouseMove(X(lParam), Y(lParam));
      return 0;
    case msg::LButtonDown:
      isLButtonDown = true;
      app.OnLButtonDown(X(lParam), Y(lParam));
      // The first button down takes the capture and the last one up releases it. Left down, right
      // down, left up, right up: captured at the first step, kept at the third because
      // isRButtonDown is set, released at the fourth.
      if (!isRButtonDown && !isCaptured) {
        SetCapture(window);
        isCaptured = true;
      }
      return 0;
    case msg::LButtonUp:
      app.OnLButtonUp(X(lParam), Y(lParam));
      if (!isRButtonDown && isCaptured) {
        ReleaseCapture();
        isCaptured = false;
      }
      isLButtonDown = false;
      return 0;
    case msg::LButtonDblClk:
      app.OnDblClk(X(lParam), Y(lParam));
      return 0;
    case msg::RButtonDown:
      isRButtonDown = true;
      app.OnRButtonDown(X(lParam), Y(lParam));
      if (!isLButtonDown && !isCaptured) {
        SetCapture(window);
        isCaptured = true;
      }
      return 0;
    case msg::RButtonUp:
      app.OnRButtonUp(X(lParam), Y(lParam));
      if (!isLButtonDown && isCaptured) {
        ReleaseCapture();
        isCaptured = false;
      }
      isRButtonDown = false;
      return 0;
    case msg::MouseWheel:
      app.OnMouseWheel(X(lParam), Y(lParam), HighWordSigned(wParam));
      return 0;
    case msg::MouseLeave:
      app.OnMouseLeave();
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

int32_t WndProc(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam) {
  // Even Destroy is dropped here; the loop needs no quit message by then, since MainLoop tests
  // IsTerminated itself.
  if (Application::Instance().IsTerminated()) return 1;
  try {
    return Handle(window, message, wParam, lParam);
  } catch (...) {
    // Stopped here so that it does not unwind through the code that dispatches messages; the
    // message then counts as handled.
    Log("!!!! Exception in WndProc !!!!");
    return 0;
  }
}
