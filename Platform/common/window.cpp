// The window table: classes, windows, activation, capture and the cursor count.
#include "platform/window.h"

#include <map>
#include <mutex>

#include "common/window_backend.h"
#include "platform/messages.h"

namespace platform {
namespace detail {
namespace {

struct Core {
  // Recursive, so code that already holds it, such as a callback given to With, may call functions
  // that lock again.
  std::recursive_mutex mutex;
  std::map<std::string, WindowClass> classes;
  std::map<uint32_t, WindowState> windows;
  // Starts at 1 because 0 stands for no window in active, capture and the return values.
  uint32_t nextId = 1;
  uint32_t active = 0;
  uint32_t capture = 0;
  // Not clamped in either direction, so hides and shows must balance.
  int cursorCount = 0;
};

Core& C() {
  static Core* core = new Core;  // outlives every exit handler
  return *core;
}

// Runs F on the window's state under the lock; false for an unknown window.
template <typename F>
bool With(uint32_t id, F f) {
  std::lock_guard<std::recursive_mutex> lock(C().mutex);
  auto it = C().windows.find(id);
  if (it == C().windows.end()) return false;
  f(it->second);
  return true;
}

}  // namespace

// Screen position of the area inside the frame. With the sizes from GetFrameMetrics, an outer
// rectangle of 0, 0, 646, 505 gives 3, 22, 643, 502, which is 640 by 480. The frame comes off only
// if all bits of style::Caption are set and the window is not full screen.
Rect ClientScreenRect(const WindowState& w) {
  Rect r = w.rect;
  if (!w.fullscreen && (w.style & style::Caption) == style::Caption) {
    FrameMetrics fm = GetFrameMetrics();
    r.left += fm.frameX;
    r.right -= fm.frameX;
    r.top += fm.frameY + fm.captionY;
    r.bottom -= fm.frameY;
    // A window smaller than its frame gets an empty client area instead of an inverted one.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
  }
  return r;
}

bool FindWindow(uint32_t id, WindowState* out) {
  // The caller gets a copy, which does not follow later changes. A null out makes this a plain
  // test for existence.
  return With(id, [&](WindowState& w) { if (out) *out = w; });
}

uint32_t FirstWindow() {
  std::lock_guard<std::recursive_mutex> lock(C().mutex);
  // The map is ordered by id, so this is the lowest id still in the table.
  return C().windows.empty() ? 0 : C().windows.begin()->first;
}

uint32_t InputWindow() {
  std::lock_guard<std::recursive_mutex> lock(C().mutex);
  // Each id is checked against the table, so one that no longer names a window is passed over.
  if (C().capture && C().windows.count(C().capture)) return C().capture;
  if (C().active && C().windows.count(C().active)) return C().active;
  return C().windows.empty() ? 0 : C().windows.begin()->first;
}

void SetFocusState(uint32_t window, bool focused) {
  {
    std::lock_guard<std::recursive_mutex> lock(C().mutex);
    if (!C().windows.count(window)) return;
    bool isActive = C().active == window;
    // Repeated reports are dropped, and so is a loss of focus for a window that is not the active
    // one: if B gained focus before A's loss arrives, B stays active.
    if (isActive == focused) return;
    C().active = focused ? window : 0;
  }
  // Posted after the lock is released, so the queue is not entered with the table held.
  PostMessage(window, msg::Activate, focused ? kActive : kInactive, 0);
}

void PointerLeft(uint32_t window) {
  bool post = false;
  With(window, [&](WindowState& w) {
    // Read and cleared under one lock, so a single request yields at most one MouseLeave.
    post = w.trackLeave;
    w.trackLeave = false;
  });
  if (post) PostMessage(window, msg::MouseLeave, 0, 0);
}

bool ClassHasDblClks(uint32_t window) {
  bool yes = false;
  With(window, [&](WindowState& w) { yes = (w.classStyle & classstyle::DblClks) != 0; });
  return yes;
}

void ResetWindowCore() {
  std::lock_guard<std::recursive_mutex> lock(C().mutex);
  // Only the native parts are taken down; no Destroy message reaches the window procedures.
  for (auto& [id, w] : C().windows) Backend().DestroyNative(id);
  C().classes.clear();
  C().windows.clear();
  C().nextId = 1;
  C().active = 0;
  C().capture = 0;
  C().cursorCount = 0;
}

}  // namespace detail

using detail::Backend;
using detail::C;
using detail::WindowState;

bool RegisterWindowClass(const WindowClass& wc) {
  if (!wc.proc || wc.name.empty()) return false;
  std::lock_guard<std::recursive_mutex> lock(C().mutex);
  // emplace does not overwrite: a second class of the same name returns false and the first stays.
  return C().classes.emplace(wc.name, wc).second;
}

uint32_t CreateWindow(const WindowDesc& desc) {
  WindowState w;
  {
    std::lock_guard<std::recursive_mutex> lock(C().mutex);
    auto cls = C().classes.find(desc.className);
    if (cls == C().classes.end()) return 0;
    w.id = C().nextId;
    w.className = desc.className;
    w.classStyle = cls->second.style;
    w.proc = cls->second.proc;
    w.iconPixels = cls->second.iconPixels;
    w.iconSize = cls->second.iconSize;
  }
  w.title = desc.title;
  // Visibility lives in WindowState::visible, not in the style bits. A window asked to be visible
  // is shown by ShowWindow at the end, once it is in the table.
  w.style = desc.style & ~style::Visible;
  w.exStyle = desc.exStyle;
  w.rect = Rect{desc.x, desc.y, desc.x + desc.width, desc.y + desc.height};
  // If the native window cannot be made, the table and nextId stay as they were.
  if (!Backend().CreateNative(w)) return 0;
  {
    std::lock_guard<std::recursive_mutex> lock(C().mutex);
    C().windows[w.id] = w;
    C().nextId++;
  }
  if (desc.style & style::Visible) ShowWindow(w.id, show::Show);
  return w.id;
}

bool IsWindow(uint32_t window) { return detail::FindWindow(window, nullptr); }

bool DestroyWindow(uint32_t window) {
  if (!IsWindow(window)) return false;
  // Sent before anything is removed and without the lock, so the window procedure can still look
  // the window up while it handles Destroy.
  SendMessage(window, msg::Destroy, 0, 0);
  Backend().DestroyNative(window);
  std::lock_guard<std::recursive_mutex> lock(C().mutex);
  C().windows.erase(window);
  if (C().active == window) C().active = 0;
  if (C().capture == window) C().capture = 0;
  return true;
}

int32_t DefWindowProc(uint32_t window, uint32_t message, uint32_t, int32_t) {
  // Close is the one message with a default action; a procedure that handles it without calling
  // this keeps its window.
  if (message == msg::Close) DestroyWindow(window);
  return 0;
}

bool ShowWindow(uint32_t window, int command) {
  WindowState copy;
  bool firstShow = false;
  bool ok = detail::With(window, [&](WindowState& w) {
    // Minimizing counts as not visible, just like hiding.
    bool visible = command != show::Hide && command != show::Minimize;
    firstShow = visible && !w.everShown;
    w.visible = visible;
    // Never cleared by hiding, so activation below happens on the first showing only.
    if (visible) w.everShown = true;
    copy = w;
  });
  if (!ok) return false;
  // The backend gets a copy taken under the lock and is called after its release; the setters
  // below follow the same pattern.
  Backend().ShowNative(copy);
  if (firstShow) {
    // The window that appears first takes the keyboard, and is told so at once.
    bool tell = false;
    {
      std::lock_guard<std::recursive_mutex> lock(C().mutex);
      // A window that is already active, for instance through SetFocusState, is not told a second
      // time.
      if (C().active != window) {
        C().active = window;
        tell = true;
      }
    }
    if (tell) SendMessage(window, msg::Activate, kActive, 0);
  }
  return true;
}

bool UpdateWindow(uint32_t window) {
  if (!IsWindow(window)) return false;
  SendMessage(window, msg::Paint, 0, 0);
  return true;
}

bool InvalidateWindow(uint32_t window) {
  if (!IsWindow(window)) return false;
  // A Paint still in the queue covers this request too, so repeated calls do not pile up messages.
  if (detail::HasQueued(window, msg::Paint)) return true;
  return PostMessage(window, msg::Paint, 0, 0);
}

bool GetWindowRect(uint32_t window, Rect* r) {
  return detail::With(window, [&](WindowState& w) { if (r) *r = w.rect; });
}

bool GetClientRect(uint32_t window, Rect* r) {
  return detail::With(window, [&](WindowState& w) {
    Rect c = detail::ClientScreenRect(w);
    if (r) *r = Rect{0, 0, c.Width(), c.Height()};
  });
}

bool ClientToScreen(uint32_t window, int* x, int* y) {
  return detail::With(window, [&](WindowState& w) {
    Rect c = detail::ClientScreenRect(w);
    // Shifts the caller's point in place: in a captioned window at 100, 100 the client point 0, 0
    // becomes 103, 122.
    if (x) *x += c.left;
    if (y) *y += c.top;
  });
}

uint32_t GetWindowStyle(uint32_t window) {
  uint32_t s = 0;
  // Puts back the Visible bit that the stored style leaves out. An unknown window gives 0.
  detail::With(window, [&](WindowState& w) { s = w.style | (w.visible ? style::Visible : 0); });
  return s;
}

bool SetWindowStyle(uint32_t window, uint32_t newStyle) {
  WindowState copy;
  if (!detail::With(window, [&](WindowState& w) {
        // Visible is ignored here; ShowWindow is the way to change it.
        w.style = newStyle & ~style::Visible;
        copy = w;
      }))
    return false;
  Backend().ApplyStyle(copy);
  return true;
}

bool SetWindowExStyle(uint32_t window, uint32_t exStyle) {
  WindowState copy;
  if (!detail::With(window, [&](WindowState& w) {
        w.exStyle = exStyle;
        copy = w;
      }))
    return false;
  Backend().ApplyStyle(copy);
  return true;
}

bool MoveWindow(uint32_t window, int x, int y, int width, int height) {
  WindowState copy;
  if (!detail::With(window, [&](WindowState& w) {
        w.rect = Rect{x, y, x + width, y + height};
        copy = w;
      }))
    return false;
  Backend().ApplyRect(copy);
  return true;
}

bool SetWindowTopmost(uint32_t window, bool topmost) {
  uint32_t ex = 0;
  if (!detail::With(window, [&](WindowState& w) { ex = w.exStyle; })) return false;
  // Only the Topmost bit changes; the other extended bits go back as they were read.
  return SetWindowExStyle(window, topmost ? (ex | exstyle::Topmost) : (ex & ~exstyle::Topmost));
}

bool SetWindowFullscreen(uint32_t window, bool on) {
  WindowState copy;
  if (!detail::With(window, [&](WindowState& w) {
        // The stored rectangle is left alone, but with the flag set ClientScreenRect no longer
        // takes off the frame.
        w.fullscreen = on;
        copy = w;
      }))
    return false;
  Backend().ApplyFullscreen(copy);
  return true;
}

bool IsWindowFullscreen(uint32_t window) {
  bool on = false;
  detail::With(window, [&](WindowState& w) { on = w.fullscreen; });
  return on;
}

std::string GetWindowTitle(uint32_t window) {
  std::string t;
  detail::With(window, [&](WindowState& w) { t = w.title; });
  return t;
}

bool SetWindowTitle(uint32_t window, const std::string& title) {
  WindowState copy;
  if (!detail::With(window, [&](WindowState& w) {
        w.title = title;
        copy = w;
      }))
    return false;
  Backend().ApplyTitle(copy);
  return true;
}

uint32_t GetActiveWindow() {
  std::lock_guard<std::recursive_mutex> lock(C().mutex);
  // Gives 0 when the active id is unset or not in the table.
  return C().windows.count(C().active) ? C().active : 0;
}

int GetScreenWidth() { return Backend().ScreenWidth(); }
int GetScreenHeight() { return Backend().ScreenHeight(); }
Rect GetWorkArea() { return Backend().WorkArea(); }
int GetDesktopBpp() { return Backend().DesktopBpp(); }

FrameMetrics GetFrameMetrics() {
  // The window system draws the frame outside our client area; these are the
  // sizes the game reckons with when it turns a client size into a window size.
  FrameMetrics fm;
  fm.frameX = 3;
  fm.frameY = 3;
  fm.captionY = 19;
  return fm;
}

uint32_t SetCapture(uint32_t window) {
  uint32_t previous;
  {
    std::lock_guard<std::recursive_mutex> lock(C().mutex);
    previous = C().capture;
    // An unknown window changes nothing, yet the old capture is returned as usual, so the result
    // does not tell success.
    if (!C().windows.count(window)) return previous;
    C().capture = window;
  }
  Backend().Capture(true);
  return previous;
}

bool ReleaseCapture() {
  {
    std::lock_guard<std::recursive_mutex> lock(C().mutex);
    // Succeeds even if no window held the capture.
    C().capture = 0;
  }
  Backend().Capture(false);
  return true;
}

uint32_t GetCapture() {
  std::lock_guard<std::recursive_mutex> lock(C().mutex);
  return C().capture;
}

int ShowCursor(bool showIt) {
  int count;
  bool changed;
  {
    std::lock_guard<std::recursive_mutex> lock(C().mutex);
    int before = C().cursorCount;
    C().cursorCount += showIt ? 1 : -1;
    count = C().cursorCount;
    // True only when the count crosses between 0 and -1: going from 0 to -1 hides the cursor,
    // going on to -2 changes nothing visible, and two shows are then needed to bring it back.
    changed = (before >= 0) != (count >= 0);
  }
  Backend().CursorCountChanged(count, changed);
  return count;
}

bool GetCursorPos(int* x, int* y) { return Backend().GetCursorPos(x, y); }
bool SetCursorPos(int x, int y) { return Backend().SetCursorPos(x, y); }

bool WarpCursor(uint32_t window, int x, int y) {
  WindowState w;
  if (!detail::FindWindow(window, &w)) return false;
  return Backend().WarpCursor(w, x, y);
}

bool GetClientCursorPos(uint32_t window, int* x, int* y) {
  WindowState w;
  if (!detail::FindWindow(window, &w)) return false;
  // Locals give the backend valid pointers even if the caller passed null, and leave the caller's
  // values untouched on failure.
  int px = 0, py = 0;
  if (!Backend().ClientCursorPos(w, &px, &py)) return false;
  if (x) *x = px;
  if (y) *y = py;
  return true;
}

bool TrackMouseLeave(uint32_t window) {
  // Good for one MouseLeave; PointerLeft clears the request, so it must be made again for the
  // next.
  return detail::With(window, [&](WindowState& w) { w.trackLeave = true; });
}

}  // namespace platform
