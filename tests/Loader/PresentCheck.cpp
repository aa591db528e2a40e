// Presents from two threads at once while the main thread pumps messages and
// resizes, restyles and full-screens the window; then shows a known picture full
// screen and checks the pointer warp. Run by the smoke test on a virtual X server.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/present.h"
#include "platform/window.h"

using namespace platform;

namespace {

int32_t Proc(uint32_t w, uint32_t m, uint32_t wp, int32_t lp) { return DefWindowProc(w, m, wp, lp); }

std::vector<uint16_t> Frame(uint16_t left, uint16_t right) {
  std::vector<uint16_t> px(800 * 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) px[y * 800 + x] = x < 400 ? left : right;
  return px;
}

bool Show(uint32_t window, const std::vector<uint16_t>& px) {
  FrameView v;
  v.pixels = px.data();
  v.width = 800;
  v.height = 600;
  v.pitch = 1600;
  v.format = PixelFormat::Rgb565;
  return CurrentPresenter().Present(window, v);
}

void Pump(uint32_t ms) {
  uint32_t end = TickCount() + ms;
  while (static_cast<int32_t>(TickCount() - end) < 0) {
    Message m;
    while (PeekMessage(&m, 0, 0, true)) DispatchMessage(m);
    SleepMs(5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string folder = argv[1];
  ForceBackend(Backend::Sdl);
  WindowClass wc;
  wc.name = "Check";
  wc.proc = Proc;
  RegisterWindowClass(wc);
  WindowDesc d;
  d.className = "Check";
  d.title = "Check";
  d.style = style::Popup;
  d.x = 10;
  d.y = 10;
  d.width = 105;
  d.height = 30;
  uint32_t w = CreateWindow(d);
  if (!w) { std::puts("no window"); return 1; }
  ShowWindow(w, show::Show);

  std::atomic<bool> stop{false};
  std::atomic<int> shown{0};
  auto presenter = [&](uint16_t a, uint16_t b) {
    std::vector<uint16_t> one = Frame(a, b), two = Frame(b, a);
    for (int i = 0; !stop.load(); ++i) {
      if (Show(w, i % 2 ? one : two)) shown++;
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
  };
  std::thread t1(presenter, 0x07E0, 0xFFE0), t2(presenter, 0x001F, 0xF81F);

  // The game's own window changes while frames arrive from both threads.
  FrameMetrics fm = GetFrameMetrics();
  SetWindowStyle(w, style::Popup | style::Caption | style::SysMenu | style::MinimizeBox);
  MoveWindow(w, 20, 20, 800 + 2 * fm.frameX, 600 + 2 * fm.frameY + fm.captionY);
  Pump(300);
  SetWindowStyle(w, style::Popup);
  SetWindowFullscreen(w, true);
  Pump(300);
  SetWindowFullscreen(w, false);
  MoveWindow(w, 0, 0, 640, 480);
  Pump(300);
  SetWindowFullscreen(w, true);
  Pump(300);
  stop = true;
  t1.join();
  t2.join();
  if (shown.load() < 20) { std::printf("only %d frames taken\n", shown.load()); return 1; }

  // A known picture, full screen: red on the left, blue on the right.
  Show(w, Frame(0xF800, 0x001F));
  Pump(500);
  WarpCursor(w, 400, 300);
  Pump(100);
  int cx = -1, cy = -1;
  GetCursorPos(&cx, &cy);
  std::printf("pointer at %d,%d\n", cx, cy);
  FILE* f = std::fopen((folder + "/ready").c_str(), "w");
  if (f) std::fclose(f);
  // Hold the picture until the screenshot is taken.
  for (int i = 0; i < 3000 && access((folder + "/done").c_str(), F_OK) != 0; ++i) Pump(10);
  return 0;
}
