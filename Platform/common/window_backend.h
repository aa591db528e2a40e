// What each backend does for windows, input and boxes; the shared core keeps the books.
#pragma once

#include <cstdint>
#include <string>

#include "platform/messages.h"
#include "platform/window.h"

namespace platform::detail {

// The core's view of one window; the backend keeps its own native part.
struct WindowState {
  uint32_t id = 0;
  std::string className;
  uint32_t classStyle = 0;
  WindowProc proc = nullptr;
  const uint32_t* iconPixels = nullptr;
  int iconSize = 0;
  std::string title;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  Rect rect;            // outer rectangle, screen pixels
  bool visible = false;
  bool everShown = false;
  bool fullscreen = false;
  bool trackLeave = false;
};

// The client rectangle of W in screen pixels (outer less the frame of a captioned window).
Rect ClientScreenRect(const WindowState& w);

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  virtual bool CreateNative(const WindowState& w) = 0;
  virtual void DestroyNative(uint32_t id) = 0;
  virtual void ShowNative(const WindowState& w) = 0;
  virtual void ApplyStyle(const WindowState& w) = 0;
  virtual void ApplyRect(const WindowState& w) = 0;
  virtual void ApplyFullscreen(const WindowState& w) = 0;
  virtual void ApplyTitle(const WindowState& w) = 0;
  // Moves what the window system (or the script) has into the queue.
  virtual void Pump() = 0;
  // GetMessage found nothing: wait a little for input. False: give up (answer Null).
  virtual bool WaitForInput() = 0;
  // After an empty look at the queue.
  virtual void OnEmptyPeek() {}
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  virtual Rect WorkArea() { return Rect{0, 0, ScreenWidth(), ScreenHeight()}; }
  virtual int DesktopBpp() = 0;
  virtual void Capture(bool on) = 0;
  // The system cursor's display count moved to COUNT (shown while 0 or more);
  // CHANGED when that flipped its visibility.
  virtual void CursorCountChanged(int count, bool changed) = 0;
  virtual bool GetCursorPos(int* x, int* y) = 0;
  virtual bool SetCursorPos(int x, int y) = 0;
  virtual bool WarpCursor(const WindowState& w, int x, int y) = 0;
  // The pointer in W's client pixels (the frame's, a scaled full screen included).
  virtual bool ClientCursorPos(const WindowState& w, int* x, int* y) {
    int sx = 0, sy = 0;
    if (!GetCursorPos(&sx, &sy)) return false;
    Rect c = ClientScreenRect(w);
    *x = sx - c.left;
    *y = sy - c.top;
    return true;
  }
  virtual int MessageBox(uint32_t owner, const std::string& text, const std::string& caption,
                         uint32_t flags) = 0;
};

WindowBackend& Backend();
WindowBackend* CreateSdlBackend();
WindowBackend* CreateHeadlessBackend();

// Services of the core for the backends.
bool FindWindow(uint32_t id, WindowState* out);
uint32_t FirstWindow();
// The window that input goes to: the capture, else the active window, else the first.
uint32_t InputWindow();
// Focus changes from the window system: posts Activate when the state changes.
void SetFocusState(uint32_t window, bool focused);
// Posts MouseLeave when it was asked for, and stops asking.
void PointerLeft(uint32_t window);
bool ClassHasDblClks(uint32_t window);
void PostInput(const Message& m);  // appends, stamping the time
void PostInput(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam);
bool HasQueued(uint32_t window, uint32_t message);

// Key state kept by the backends (async) and by the queue (sync).
void SetAsyncKey(int vk, bool down);
bool AsyncKeyDown(int vk);
void NoteMessageTaken(const Message& m);
void ResetKeys();

// Forget everything (headless tests).
void ResetWindowCore();
void ResetQueue();

}  // namespace platform::detail
