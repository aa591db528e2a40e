// Windows: the class, the one main window and what the game does with it.
#pragma once

#include <cstdint>
#include <string>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// Window styles and class styles, as plain values.
namespace style {
constexpr uint32_t Overlapped = 0x00000000;
constexpr uint32_t Popup = 0x80000000;
constexpr uint32_t Visible = 0x10000000;
constexpr uint32_t Caption = 0x00C00000;  // a title bar and a thin border
constexpr uint32_t SysMenu = 0x00080000;
constexpr uint32_t ThickFrame = 0x00040000;
constexpr uint32_t MinimizeBox = 0x00020000;
constexpr uint32_t MaximizeBox = 0x00010000;
}  // namespace style
namespace exstyle {
constexpr uint32_t Topmost = 0x00000008;
}  // namespace exstyle
namespace classstyle {
constexpr uint32_t VRedraw = 0x0001;
constexpr uint32_t HRedraw = 0x0002;
constexpr uint32_t DblClks = 0x0008;  // the second press of a double click arrives as DblClk
}  // namespace classstyle

// Show commands.
namespace show {
constexpr int Hide = 0;
constexpr int ShowNormal = 1;
constexpr int Minimize = 6;
constexpr int Show = 5;
}  // namespace show

// A window's procedure: the answer to each message sent or dispatched to it.
using WindowProc = int32_t (*)(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam);

struct WindowClass {
  std::string name;
  uint32_t style = 0;           // classstyle flags
  WindowProc proc = nullptr;
  // Optional icon: ARGB8888 pixels, rows top down, no padding.
  const uint32_t* iconPixels = nullptr;
  int iconSize = 0;
};

// False when PROC is missing or the name is taken.
bool RegisterWindowClass(const WindowClass& wc);

struct WindowDesc {
  std::string className;
  std::string title;
  uint32_t style = style::Popup;
  uint32_t exStyle = 0;
  int x = 0, y = 0, width = 0, height = 0;  // the outer rectangle, in screen pixels
};

// A new hidden window (unless Visible is in the style); returns its 32-bit id,
// or 0 when the class is unknown or the window system refuses. The ids are small
// numbers, so they fit the game's 32-bit arguments.
uint32_t CreateWindow(const WindowDesc& desc);
bool IsWindow(uint32_t window);
// Sends Destroy to the window's procedure, then forgets the window.
bool DestroyWindow(uint32_t window);
// The default answer to a message: Close destroys the window, everything else 0.
int32_t DefWindowProc(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam);

// Shows or hides it. The first showing makes it the active window and sends it
// Activate (active) at once, on this thread.
bool ShowWindow(uint32_t window, int command);
// Sends Paint to the window's procedure at once.
bool UpdateWindow(uint32_t window);
// Asks for a Paint message (posted; coalesced with one already waiting).
bool InvalidateWindow(uint32_t window);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The outer rectangle in screen pixels, and the client area (origin 0, 0).
bool GetWindowRect(uint32_t window, Rect* r);
bool GetClientRect(uint32_t window, Rect* r);
bool ClientToScreen(uint32_t window, int* x, int* y);

// Restyle: a Caption style gets a title bar and a thin border from the window
// system; Popup alone is borderless. Topmost in EXSTYLE keeps it above others.
uint32_t GetWindowStyle(uint32_t window);
bool SetWindowStyle(uint32_t window, uint32_t style);
bool SetWindowExStyle(uint32_t window, uint32_t exStyle);

// Move and resize the outer rectangle (in screen pixels); the client area is the
// outer rectangle less the frame that GetFrameMetrics gives for the window's style.
bool MoveWindow(uint32_t window, int x, int y, int width, int height);
// Topmost on or off, as with the Topmost ex-style.
bool SetWindowTopmost(uint32_t window, bool topmost);

// Full screen on the desktop's own mode, the game's picture scaled to fit with
// its proportions kept; off returns to the rectangle the window had. This takes
// the place of a display mode change. While full screen, MoveWindow only
// remembers its rectangle, which applies again when full screen ends.
bool SetWindowFullscreen(uint32_t window, bool on);
bool IsWindowFullscreen(uint32_t window);

std::string GetWindowTitle(uint32_t window);
bool SetWindowTitle(uint32_t window, const std::string& title);

// The window that has the keyboard (0 when none).
uint32_t GetActiveWindow();

// The desktop: its size, the part not taken by panels, and its colour depth.
int GetScreenWidth();
int GetScreenHeight();
Rect GetWorkArea();
int GetDesktopBpp();  // 16 or 32 (a 24-bit desktop counts as 32), or the real depth below 15

// The frame a window of the Caption style gets: border widths and the title bar.
struct FrameMetrics {
  int frameX = 0;    // each side
  int frameY = 0;    // top and bottom
  int captionY = 0;  // the title bar
};
FrameMetrics GetFrameMetrics();

// The mouse.
// Capture: every mouse message goes to WINDOW until released, even outside it.
uint32_t SetCapture(uint32_t window);  // returns the window that had it
bool ReleaseCapture();
uint32_t GetCapture();
// The system cursor: a display count, shown while it is 0 or more; returns the new count.
int ShowCursor(bool show);
// The pointer in screen pixels; SetCursorPos moves it there.
bool GetCursorPos(int* x, int* y);
bool SetCursorPos(int x, int y);
// Moves the pointer to (x, y) of WINDOW's client area in the game's own pixels,
// also when the picture is scaled (full screen).
bool WarpCursor(uint32_t window, int x, int y);
// The pointer in WINDOW's client pixels, as mouse messages give them (scaled full screen included).
bool GetClientCursorPos(uint32_t window, int* x, int* y);
// Asks for one MouseLeave message when the pointer next leaves WINDOW's client area.
bool TrackMouseLeave(uint32_t window);

}  // namespace platform

#pragma GCC visibility pop
