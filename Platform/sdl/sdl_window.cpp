// The SDL window backend: real windows, SDL events turned into window messages.
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "common/window_backend.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "sdl/sdl_msgbox.h"
#include "sdl/sdl_present.h"
#include "sdl/sdl_video.h"

namespace platform {
namespace {

using sdl::SdlPresenter;
using sdl::VideoLock;

// Keeps the program's window ids paired with SDL windows, so that a call carrying window state
// reaches the right SDL window and an SDL event reaches the right id. CreateNative fills the two
// maps, DestroyNative empties them, and the calls between look their window up first and give up
// when it is unknown. Input runs the other way: Pump takes SDL's queue on the video thread, and
// Translate records key and button state, then posts messages. mutex_ guards only the maps; where
// it is held together with VideoLock, VideoLock is taken first, and new code must keep that order.
class SdlBackend : public detail::WindowBackend {
 public:
  bool CreateNative(const detail::WindowState& w) override {
    if (!sdl::EnsureVideo()) return false;
    Rect c = detail::ClientScreenRect(w);
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    // The comparison needs every bit of Caption, so a style holding only part of the mask still
    // gets no border.
    if ((w.style & style::Caption) != style::Caption) flags |= SDL_WINDOW_BORDERLESS;
    if (w.exStyle & exstyle::Topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* win;
    {
      std::lock_guard<std::recursive_mutex> lock(VideoLock());
      // SDL places and sizes a window by its client area, with the frame outside it, hence the
      // client rectangle and not the outer one.
      win = SDL_CreateWindow(w.title.c_str(), c.left, c.top, c.Width(), c.Height(), flags);
      // A second try without OpenGL, so a system that cannot give a GL window still gets a plain
      // one.
      if (!win) win = SDL_CreateWindow(w.title.c_str(), c.left, c.top, c.Width(), c.Height(), flags & ~SDL_WINDOW_OPENGL);
      if (!win) return false;
      if (w.iconPixels && w.iconSize > 0) {
        // The surface borrows the icon's pixels and does not copy them; a row is four bytes a
        // pixel, so a 32-pixel icon has a pitch of 128. SDL keeps its own copy once the icon is
        // set, which is why the surface can be freed at once.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(w.iconPixels), w.iconSize,
                                                               w.iconSize, 32, w.iconSize * 4, SDL_PIXELFORMAT_ARGB8888);
        if (icon) {
          SDL_SetWindowIcon(win, icon);
          SDL_FreeSurface(icon);
        }
      }
    }
    {
      // Both directions are entered under one lock, so no other thread finds a window in one map
      // and misses it in the other.
      std::lock_guard<std::mutex> lock(mutex_);
      windows_[w.id] = win;
      bySdlId_[SDL_GetWindowID(win)] = w.id;
    }
    // The first window shows the game's frames.
    if (!presenterAttached_) {
      presenterAttached_ = true;
      // The presenter gets its window before it is installed, so it is not put to use without one.
      SdlPresenter::Instance().Attach(w.id, win);
      InstallPresenter(&SdlPresenter::Instance());
    }
    return true;
  }

  void DestroyNative(uint32_t id) override {
    SDL_Window* win = Find(id);
    if (!win) return;
    // The presenter must let go of the window while it still exists; SDL_DestroyWindow below ends
    // the pointer's life.
    SdlPresenter::Instance().Detach(id);
    std::lock_guard<std::recursive_mutex> video(VideoLock());
    std::lock_guard<std::mutex> lock(mutex_);
    // SDL's id can only be asked of a living window, so the map entries go before the window does.
    bySdlId_.erase(SDL_GetWindowID(win));
    windows_.erase(id);
    SDL_DestroyWindow(win);
  }

  void ShowNative(const detail::WindowState& w) override {
    SDL_Window* win = Find(w.id);
    if (!win) return;
    std::lock_guard<std::recursive_mutex> lock(VideoLock());
    if (w.visible) {
      SDL_ShowWindow(win);
      SDL_RaiseWindow(win);
    } else {
      SDL_HideWindow(win);
    }
  }

  void ApplyStyle(const detail::WindowState& w) override {
    SDL_Window* win = Find(w.id);
    if (!win) return;
    {
      std::lock_guard<std::recursive_mutex> lock(VideoLock());
      SDL_SetWindowBordered(win, (w.style & style::Caption) == style::Caption ? SDL_TRUE : SDL_FALSE);
      SDL_SetWindowAlwaysOnTop(win, (w.exStyle & exstyle::Topmost) ? SDL_TRUE : SDL_FALSE);
    }
    ApplyRect(w);  // the frame takes its share of the outer rectangle
  }

  void ApplyRect(const detail::WindowState& w) override {
    SDL_Window* win = Find(w.id);
    // A full-screen window keeps its size whatever rectangle is set meanwhile; ApplyFullscreen
    // calls here again on the way out to put the rectangle into effect.
    if (!win || w.fullscreen) return;
    Rect c = detail::ClientScreenRect(w);
    std::lock_guard<std::recursive_mutex> lock(VideoLock());
    // SDL refuses a width or height below 1, so an empty client area, say 200 by 0, becomes 200 by
    // 1.
    SDL_SetWindowSize(win, c.Width() > 0 ? c.Width() : 1, c.Height() > 0 ? c.Height() : 1);
    SDL_SetWindowPosition(win, c.left, c.top);
    SdlPresenter::Instance().Refresh();
  }

  void ApplyFullscreen(const detail::WindowState& w) override {
    SDL_Window* win = Find(w.id);
    if (!win) return;
    {
      std::lock_guard<std::recursive_mutex> lock(VideoLock());
      if (w.fullscreen) {
        // Cover the display first: without a window manager to honour the
        // full-screen request, the window still fills the screen.
        int display = SDL_GetWindowDisplayIndex(win);
        SDL_Rect b;
        // A negative index means SDL could not tell the display; the first one is used then.
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &b) == 0) {
          SDL_SetWindowPosition(win, b.x, b.y);
          SDL_SetWindowSize(win, b.w, b.h);
        }
      }
      // The desktop kind of full screen keeps the display's current mode and stretches the window
      // over it; 0 goes back to a window.
      SDL_SetWindowFullscreen(win, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    // Runs after the switch back, when w.fullscreen is already false and ApplyRect no longer
    // returns early.
    if (!w.fullscreen) ApplyRect(w);
    SdlPresenter::Instance().Refresh();
  }

  void ApplyTitle(const detail::WindowState& w) override {
    SDL_Window* win = Find(w.id);
    if (!win) return;
    std::lock_guard<std::recursive_mutex> lock(VideoLock());
    SDL_SetWindowTitle(win, w.title.c_str());
  }

  void Pump() override {
    // Only the thread that made the windows may take SDL's events; a look at the
    // queue from another thread sees what is already there.
    if (!sdl::EnsureVideo() || !sdl::IsVideoThread()) return;
    std::vector<SDL_Event> events;
    {
      // The lock covers only the emptying of the queue. Events are translated after it is
      // released, so the render thread is not held up by that work.
      std::lock_guard<std::recursive_mutex> lock(VideoLock());
      SDL_PumpEvents();
      SDL_Event batch[64];
      int n;
      // Takes up to 64 events at a time in their order: 100 waiting events come as 64, then 36,
      // and the next call's 0 ends the loop, as an error's negative count would.
      while ((n = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        events.insert(events.end(), batch, batch + n);
    }
    for (const SDL_Event& e : events) Translate(e);
  }

  // Does not wait for an event: it sleeps about a millisecond and returns true whether or not
  // input came, so the caller has to pump and look again.
  bool WaitForInput() override {
    SDL_Delay(1);
    return true;
  }

  int ScreenWidth() override { return DesktopMode().w; }
  int ScreenHeight() override { return DesktopMode().h; }

  Rect WorkArea() override {
    SDL_Rect r{0, 0, 0, 0};
    if (sdl::EnsureVideo()) {
      std::lock_guard<std::recursive_mutex> lock(VideoLock());
      // The usable area leaves out task bars and the like; the display's full bounds stand in when
      // SDL cannot tell. With no video the rectangle stays all zero.
      if (SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
    }
    // From position and size to edges: x 0, y 40, 1920 by 1040 becomes 0, 40, 1920, 1080.
    return Rect{r.x, r.y, r.x + r.w, r.y + r.h};
  }

  int DesktopBpp() override {
    SDL_DisplayMode m = DesktopMode();
    // The real depth below 15 bits, so the display set-up can ask the player to change it;
    // 15 and 16 are the 16-bit arrangements, 24 counts as 32, and an unknown depth as 32.
    int bits = SDL_BITSPERPIXEL(m.format);
    if (bits <= 0 || bits >= 24) return 32;
    // RGB565 has 16 bits and RGB555 has 15, and both give 16; an 8-bit palette display gives 8.
    return bits >= 15 ? 16 : bits;
  }

  void Capture(bool on) override {
    if (!sdl::EnsureVideo()) return;
    std::lock_guard<std::recursive_mutex> lock(VideoLock());
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
  }

  void CursorCountChanged(int count, bool changed) override {
    if (!changed || !sdl::EnsureVideo()) return;
    // A count of 0 still shows the pointer; it is hidden from -1 downwards.
    bool show = count >= 0;
    std::lock_guard<std::recursive_mutex> lock(VideoLock());
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }

  bool GetCursorPos(int* x, int* y) override {
    if (!sdl::EnsureVideo()) return false;
    std::lock_guard<std::recursive_mutex> lock(VideoLock());
    SDL_GetGlobalMouseState(x, y);
    return true;
  }

  bool SetCursorPos(int x, int y) override {
    if (!sdl::EnsureVideo()) return false;
    std::lock_guard<std::recursive_mutex> lock(VideoLock());
    return SDL_WarpMouseGlobal(x, y) == 0;
  }

  bool WarpCursor(const detail::WindowState& w, int x, int y) override {
    SDL_Window* win = Find(w.id);
    if (!win) return false;
    // The caller's point is in the game's frame, which may be scaled inside the window, so it is
    // converted before SDL sees it.
    SdlPresenter::Instance().FrameToWindow(&x, &y);
    std::lock_guard<std::recursive_mutex> lock(VideoLock());
    SDL_WarpMouseInWindow(win, x, y);
    return true;
  }

  bool ClientCursorPos(const detail::WindowState& w, int* x, int* y) override {
    SDL_Window* win = Find(w.id);
    if (!win || !sdl::EnsureVideo()) return false;
    {
      std::lock_guard<std::recursive_mutex> lock(VideoLock());
      int gx = 0, gy = 0, wx = 0, wy = 0;
      // Worked out from desktop positions, so it also holds outside the window, where the result
      // may be negative. A pointer at 500, 300 over a window at 400, 250 gives 100, 50, which is
      // then converted to the frame's coordinates.
      SDL_GetGlobalMouseState(&gx, &gy);
      SDL_GetWindowPosition(win, &wx, &wy);
      *x = gx - wx;
      *y = gy - wy;
    }
    SdlPresenter::Instance().WindowToFrame(x, y);
    return true;
  }

  int MessageBox(uint32_t owner, const std::string& text, const std::string& caption, uint32_t flags) override {
    // The box of our own, centred and focused; the system's where ours cannot be drawn.
    const int drawn = sdl::ShowDrawnMessageBox(Find(owner), text, caption, flags);
    if (drawn >= 0) return drawn;
    std::vector<SDL_MessageBoxButtonData> buttons;
    // SDL's structure wants flags, id, label in that order; the labels are literals, so the stored
    // pointers stay good.
    auto add = [&](int id, const char* label, Uint32 f) { buttons.push_back(SDL_MessageBoxButtonData{f, id, label}); };
    const Uint32 kEnter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kEsc = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    // The button sets are alternative values within the mask, not separate bits, so they are
    // compared whole.
    switch (flags & mb::ButtonMask) {
      case mb::OkCancel: add(answer::Ok, "OK", kEnter); add(answer::Cancel, "Cancel", kEsc); break;
      case mb::YesNoCancel:
        add(answer::Yes, "Yes", kEnter); add(answer::No, "No", 0); add(answer::Cancel, "Cancel", kEsc); break;
      // With no Cancel button to take it, Esc answers No here; in the single-button box below,
      // Enter and Esc both answer OK.
      case mb::YesNo: add(answer::Yes, "Yes", kEnter); add(answer::No, "No", kEsc); break;
      case mb::RetryCancel: add(answer::Retry, "Retry", kEnter); add(answer::Cancel, "Cancel", kEsc); break;
      default: add(answer::Ok, "OK", kEnter | kEsc); break;
    }
    Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
    uint32_t icon = flags & mb::IconMask;
    if (icon == mb::IconWarning) kind = SDL_MESSAGEBOX_WARNING;
    else if (icon == mb::IconError) kind = SDL_MESSAGEBOX_ERROR;
    SDL_MessageBoxData data{};
    data.flags = kind;
    data.window = Find(owner);
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    // Taken only after the last button is added, since a growing vector would move its storage.
    data.buttons = buttons.data();
    // Stays negative when the box closes without a button being chosen; that is handled below like
    // a failure, with the default answer.
    int chosen = -1;
    int result;
    {
      // Held for as long as the box is open, so video calls on other threads wait until the player
      // has answered.
      std::lock_guard<std::recursive_mutex> lock(VideoLock());
      result = SDL_ShowMessageBox(&data, &chosen);
    }
    if (result != 0 || chosen < 0) {
      // No box could be shown (no display): say it where somebody may read it.
      std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
      return DefaultAnswer(flags);
    }
    return chosen;
  }

 private:
  // Returns nullptr for an id that was not created or is already destroyed; most callers then do
  // nothing, while MessageBox passes it on as a box without an owner.
  SDL_Window* Find(uint32_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second;
  }

  // Returns 0 for a window that is not ours. Window events are then dropped, while mouse events go
  // to the input window instead.
  uint32_t OurId(Uint32 sdlId) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = bySdlId_.find(sdlId);
    return it == bySdlId_.end() ? 0 : it->second;
  }

  // The mode stays zeroed when there is no display, which gives a screen size of 0 by 0 and an
  // unknown depth.
  SDL_DisplayMode DesktopMode() {
    SDL_DisplayMode m{};
    if (sdl::EnsureVideo()) {
      std::lock_guard<std::recursive_mutex> lock(VideoLock());
      SDL_GetDesktopDisplayMode(0, &m);
    }
    return m;
  }

  // Built from the recorded key state and not from the event, so a button's state must be set
  // before this is called: a left press then carries its own LButton bit and the release does not.
  static uint32_t MouseFlags() {
    uint32_t f = 0;
    if (detail::AsyncKeyDown(key::LButton)) f |= mk::LButton;
    if (detail::AsyncKeyDown(key::RButton)) f |= mk::RButton;
    if (detail::AsyncKeyDown(key::MButton)) f |= mk::MButton;
    if (detail::AsyncKeyDown(key::Shift)) f |= mk::Shift;
    if (detail::AsyncKeyDown(key::Control)) f |= mk::Control;
    return f;
  }

  static void Post(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam) {
    if (window != 0) detail::PostInput(window, message, wParam, lParam);
  }

  // Sided keys also keep their own state, for those who ask about one side.
  static void SetKeyState(const SDL_Keysym& sym, int vk, bool down) {
    detail::SetAsyncKey(vk, down);
    // The scancode names the physical key, and so tells left from right.
    switch (sym.scancode) {
      case SDL_SCANCODE_LSHIFT: detail::SetAsyncKey(key::LShift, down); break;
      case SDL_SCANCODE_RSHIFT: detail::SetAsyncKey(key::RShift, down); break;
      case SDL_SCANCODE_LCTRL: detail::SetAsyncKey(key::LControl, down); break;
      case SDL_SCANCODE_RCTRL: detail::SetAsyncKey(key::RControl, down); break;
      case SDL_SCANCODE_LALT: detail::SetAsyncKey(key::LAlt, down); break;
      case SDL_SCANCODE_RALT: detail::SetAsyncKey(key::RAlt, down); break;
      default: break;
    }
  }

  void TranslateText(const char* utf8, bool drop) {
    if (drop) return;
    uint32_t w = detail::InputWindow();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
      uint32_t cp;
      int extra;
      // The lead byte tells how many bytes follow and gives the top bits. C3 A9 gives 3, then
      // 0xE9, which is posted; E2 82 AC gives 0x20AC, which is above a single byte and is dropped.
      if (*p < 0x80) { cp = *p; extra = 0; }
      else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
      else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
      else { cp = *p & 0x07; extra = 3; }
      ++p;
      // Stops at the first byte that is not a continuation, the closing zero included, so a
      // sequence cut short does not read past the end of the text.
      for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) cp = (cp << 6) | (*p & 0x3F);
      // The game's texts are single-byte; characters beyond that are not typed.
      if (cp >= 0x20 && cp < 0x100 && cp != 0x7F) Post(w, msg::Char, cp, 1);
    }
  }

  void Translate(const SDL_Event& e) {
    // Text right after a system key belongs to it (Alt with a letter): no character.
    bool dropText = dropText_;
    // The mark lasts for one event only: whatever comes next clears it, and only a text event
    // makes use of the saved copy.
    dropText_ = false;
    switch (e.type) {
      case SDL_QUIT:
        // The system asks us to end (a signal, the session): close as the player would.
        Post(detail::FirstWindow(), msg::Close, 0, 0);
        break;
      case SDL_WINDOWEVENT: {
        uint32_t id = OurId(e.window.windowID);
        if (!id) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: Post(id, msg::Close, 0, 0); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: detail::SetFocusState(id, true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: detail::SetFocusState(id, false); break;
          case SDL_WINDOWEVENT_EXPOSED:
            SdlPresenter::Instance().Refresh();
            Post(id, msg::Paint, 0, 0);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: SdlPresenter::Instance().Refresh(); break;
          case SDL_WINDOWEVENT_LEAVE: detail::PointerLeft(id); break;
          default: break;
        }
        break;
      }
      case SDL_KEYDOWN: {
        int vk = sdl::VirtualKeyFor(e.key.keysym);
        if (!vk) break;
        SetKeyState(e.key.keysym, vk, true);
        uint32_t w = detail::InputWindow();
        // As on Windows, a key pressed with Alt held, and F10 by itself, go out as system keys.
        bool sys = (e.key.keysym.mod & KMOD_ALT) || vk == key::F10;
        // The low bits hold a repeat count of 1, and bit 30 says the key was already down, so an
        // auto-repeat carries 0x40000001.
        int32_t lp = 1 | (e.key.repeat ? 0x40000000 : 0);
        Post(w, sys ? msg::SysKeyDown : msg::KeyDown, static_cast<uint32_t>(vk), lp);
        dropText_ = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (!sys) {
          // Follows the key-down it belongs to. TranslateText drops codes below 0x20, so a control
          // character is not posted a second time from there.
          if (int ch = sdl::ControlCharFor(e.key.keysym, vk)) Post(w, msg::Char, static_cast<uint32_t>(ch), lp);
        }
        break;
      }
      case SDL_KEYUP: {
        int vk = sdl::VirtualKeyFor(e.key.keysym);
        if (!vk) break;
        SetKeyState(e.key.keysym, vk, false);
        // Alt is named here because SDL has already cleared its modifier when it reports Alt's own
        // release; the key-down still has it set.
        bool sys = (e.key.keysym.mod & KMOD_ALT) || vk == key::F10 || vk == key::Alt;
        // Bits 30 and 31 say that the key was down and is now going up, with a count of 1.
        Post(detail::InputWindow(), sys ? msg::SysKeyUp : msg::KeyUp, static_cast<uint32_t>(vk),
             static_cast<int32_t>(0xC0000001u));
        break;
      }
      case SDL_TEXTINPUT: TranslateText(e.text.text, dropText); break;
      case SDL_MOUSEMOTION: {
        uint32_t id = OurId(e.motion.windowID);
        if (!id) id = detail::InputWindow();
        // A window that has captured the mouse gets the message wherever the pointer is.
        if (uint32_t cap = GetCapture()) id = cap;
        int x = e.motion.x, y = e.motion.y;
        SdlPresenter::Instance().WindowToFrame(&x, &y);
        Post(id, msg::MouseMove, MouseFlags(), MakePointParam(x, y));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        uint32_t id = OurId(e.button.windowID);
        if (!id) id = detail::InputWindow();
        if (uint32_t cap = GetCapture()) id = cap;
        int x = e.button.x, y = e.button.y;
        SdlPresenter::Instance().WindowToFrame(&x, &y);
        // SDL keeps counting quick clicks, so only the even ones are double: four in a row give
        // down, double, down, double. A window whose class did not ask for double clicks gets
        // plain presses.
        bool dbl = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0 && detail::ClassHasDblClks(id);
        // Stays 0 for buttons beyond left, right and middle, and then nothing is posted.
        uint32_t m = 0;
        switch (e.button.button) {
          case SDL_BUTTON_LEFT:
            detail::SetAsyncKey(key::LButton, down);
            m = down ? (dbl ? msg::LButtonDblClk : msg::LButtonDown) : msg::LButtonUp;
            break;
          case SDL_BUTTON_RIGHT:
            detail::SetAsyncKey(key::RButton, down);
            m = down ? (dbl ? msg::RButtonDblClk : msg::RButtonDown) : msg::RButtonUp;
            break;
          case SDL_BUTTON_MIDDLE:
            detail::SetAsyncKey(key::MButton, down);
            m = down ? msg::MButtonDown : msg::MButtonUp;
            break;
          default: break;
        }
        if (m) Post(id, m, MouseFlags(), MakePointParam(x, y));
        break;
      }
      case SDL_MOUSEWHEEL: {
        uint32_t id = OurId(e.wheel.windowID);
        if (!id) id = detail::InputWindow();
        int notches = e.wheel.y;
        // Flipped (natural) scrolling reports the opposite sign; turning it back keeps positive as
        // away from the player.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        // A purely sideways scroll has no vertical notches and makes no message.
        if (!notches) break;
        int x = 0, y = 0;
        {
          std::lock_guard<std::recursive_mutex> lock(VideoLock());
          SDL_GetMouseState(&x, &y);
        }
        SdlPresenter::Instance().WindowToFrame(&x, &y);
        ClientToScreen(id, &x, &y);  // the wheel's point is a screen point
        // The turn sits in the high 16 bits and the button flags in the low ones. The mask keeps a
        // negative turn to its 16 bits, so the receiver must read that half as signed.
        uint32_t wp = (static_cast<uint32_t>((notches * kWheelDelta) & 0xFFFF) << 16) | MouseFlags();
        Post(id, msg::MouseWheel, wp, MakePointParam(x, y));
        break;
      }
      default: break;
    }
  }

  std::mutex mutex_;
  std::map<uint32_t, SDL_Window*> windows_;
  std::map<Uint32, uint32_t> bySdlId_;
  // Set by the first window and not cleared when it is destroyed, so later windows do not take the
  // presenter over.
  bool presenterAttached_ = false;
  // Carries the Alt mark from one event to the next, across calls of Pump too; only the video
  // thread touches it, so it needs no lock.
  bool dropText_ = false;
};

}  // namespace

namespace detail {
// Hands over a new object by plain pointer; nothing here keeps or deletes it.
WindowBackend* CreateSdlBackend() { return new SdlBackend; }
}  // namespace detail

}  // namespace platform
