// The headless window backend: no window system, a pretended desktop, a record of
// every window operation, scripted input on the virtual clock.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <mutex>

#include "common/window_backend.h"
#include "headless/headless_state.h"
#include "platform/clock.h"
#include "platform/headless.h"

namespace platform {
namespace {

// Answers the window calls without a window system: operations become record lines, and the
// pointer, screen size and message box answers come from stored or scripted values. Pump turns a
// termination signal into a Close message and plays the due script entries, while WaitForInput and
// OnEmptyPeek move the virtual clock so that later entries come due. The atomics here are shared
// between the backend, the signal handler and the control functions at the end. A screen width of
// 0 means the size has not been settled yet.
std::atomic<int> gScreenW{0}, gScreenH{0};
std::atomic<bool> gFailNextCreate{false};
std::atomic<bool> gCloseRequested{false};

// Only sets a flag, since little else is allowed inside a signal handler; Pump does the posting.
void OnTerminateSignal(int) { gCloseRequested.store(true); }

void InstallSignalHandlers() {
  for (int sig : {SIGTERM, SIGINT}) {
    struct sigaction old{};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler != SIG_DFL) continue;  // somebody else (a test runner) wants it
    struct sigaction sa{};
    sa.sa_handler = OnTerminateSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

// A size set earlier wins over PLINKAR_SCREEN. "800x600" is accepted, while "800" or "0x600" keeps
// 1024 by 768.
void ScreenFromEnvironment() {
  if (gScreenW.load() != 0) return;
  int w = 1024, h = 768;
  if (const char* env = std::getenv("PLINKAR_SCREEN")) {
    int ew = 0, eh = 0;
    if (std::sscanf(env, "%dx%d", &ew, &eh) == 2 && ew > 0 && eh > 0) { w = ew; h = eh; }
  }
  gScreenW.store(w);
  gScreenH.store(h);
}

std::string RectText(const detail::WindowState& w) {
  return std::to_string(w.rect.left) + "," + std::to_string(w.rect.top) + "," +
         std::to_string(w.rect.Width()) + "," + std::to_string(w.rect.Height());
}

std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", v);
  return buf;
}

std::string Id(uint32_t id) { return "window=" + std::to_string(id); }

class HeadlessBackend : public detail::WindowBackend {
 public:
  HeadlessBackend() { InstallSignalHandlers(); }

  bool CreateNative(const detail::WindowState& w) override {
    // PLINKAR_HEADLESS_FAIL=window makes every window creation fail (whole-run tests).
    const char* fail = std::getenv("PLINKAR_HEADLESS_FAIL");
    bool failAll = fail && std::strstr(fail, "window");
    // The exchange comes first so that a requested single failure is used up even when every
    // creation fails anyway.
    if (gFailNextCreate.exchange(false) || failAll) {
      headless::Record("create failed class=" + headless::Quote(w.className));
      return false;
    }
    headless::Record("create " + Id(w.id) + " class=" + headless::Quote(w.className) + " title=" +
                     headless::Quote(w.title) + " rect=" + RectText(w) + " style=" + Hex(w.style) +
                     " exstyle=" + Hex(w.exStyle));
    return true;
  }
  void DestroyNative(uint32_t id) override { headless::Record("destroy " + Id(id)); }
  void ShowNative(const detail::WindowState& w) override {
    headless::Record(std::string("show ") + Id(w.id) + (w.visible ? " visible" : " hidden"));
  }
  void ApplyStyle(const detail::WindowState& w) override {
    headless::Record("style " + Id(w.id) + " style=" + Hex(w.style) + " exstyle=" + Hex(w.exStyle));
  }
  void ApplyRect(const detail::WindowState& w) override {
    headless::Record("move " + Id(w.id) + " rect=" + RectText(w));
  }
  void ApplyFullscreen(const detail::WindowState& w) override {
    headless::Record(std::string("fullscreen ") + Id(w.id) + (w.fullscreen ? " on" : " off"));
  }
  void ApplyTitle(const detail::WindowState& w) override {
    headless::Record("title " + Id(w.id) + " title=" + headless::Quote(w.title));
  }

  void Pump() override {
    headless::LoadScriptFromEnvironmentOnce();
    // Reading and clearing in one step means several signals between two pumps post a single
    // Close.
    if (gCloseRequested.exchange(false)) {
      if (uint32_t w = detail::FirstWindow()) PostMessage(w, msg::Close, 0, 0);
    }
    headless::RunDueScript(TickCount());
  }

  // Returns false on the 10000th idle wait in a row and starts counting again, which bounds a wait
  // that nothing will end. On the real clock each wait sleeps 1 ms and the script is not
  // consulted.
  bool WaitForInput() override {
    // Nothing queued: let virtual time run to the next scripted entry.
    if (!IsVirtualClock()) {
      SleepMs(1);
      return ++idleWaits_ < 10000 || (idleWaits_ = 0, false);
    }
    uint32_t next;
    uint32_t now = TickCount();
    if (headless::NextScriptTime(&next)) {
      // Jumps straight to the entry: at 100 with the next one at 250, the clock moves by 150. An
      // overdue entry moves nothing, and the test also keeps the unsigned subtraction from
      // wrapping.
      if (next > now) AdvanceVirtualClock(next - now);
      idleWaits_ = 0;
      return true;
    }
    AdvanceVirtualClock(1);
    if (++idleWaits_ >= 10000) {
      idleWaits_ = 0;
      return false;
    }
    return true;
  }

  void OnEmptyPeek() override {
    // Lets a loop that polls without sleeping still see time pass, 1 ms for each empty peek.
    if (IsVirtualClock()) AdvanceVirtualClock(1);
  }

  int ScreenWidth() override { ScreenFromEnvironment(); return gScreenW.load(); }
  int ScreenHeight() override { ScreenFromEnvironment(); return gScreenH.load(); }
  int DesktopBpp() override { return 32; }
  void Capture(bool on) override { headless::Record(on ? "capture on" : "capture off"); }
  void CursorCountChanged(int count, bool) override { headless::Record("cursor count=" + std::to_string(count)); }
  bool GetCursorPos(int* x, int* y) override { headless::GetPointer(x, y); return true; }
  bool SetCursorPos(int x, int y) override {
    // Moves the stored pointer without posting a mouse move.
    headless::SetPointer(x, y);
    headless::Record("cursorpos " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  bool WarpCursor(const detail::WindowState& w, int x, int y) override {
    Rect c = detail::ClientScreenRect(w);
    // X and Y are relative to the client area: with its corner at 100,50, a warp to 10,20 stores
    // 110,70. The record line keeps the relative values.
    headless::SetPointer(c.left + x, c.top + y);
    headless::Record("warp " + Id(w.id) + " " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  int MessageBox(uint32_t owner, const std::string& text, const std::string& caption, uint32_t flags) override {
    // Returns at once, with no waiting for input. The answer is taken first so that the record can
    // include it.
    int a = headless::NextAnswer(flags);
    headless::NoteMessageBox(owner, text, caption, flags, a);
    return a;
  }

 private:
  int idleWaits_ = 0;
};

}  // namespace

namespace detail {
// Construction also installs the signal handlers, for signals that still have their default
// action.
WindowBackend* CreateHeadlessBackend() { return new HeadlessBackend; }
}  // namespace detail

// A width of 0 makes the next size query read PLINKAR_SCREEN again.
void SetHeadlessScreen(int width, int height) {
  gScreenW.store(width);
  gScreenH.store(height);
}

void FailNextCreateWindow() { gFailNextCreate.store(true); }

// After this the script and answers from the environment are no longer loaded, because both resets
// mark them as already read. The screen size stays as it was.
void ResetHeadless() {
  detail::ResetWindowCore();
  detail::ResetQueue();
  detail::ResetKeys();
  headless::ResetScript();
  headless::ResetRecord();
  gFailNextCreate.store(false);
}

}  // namespace platform
