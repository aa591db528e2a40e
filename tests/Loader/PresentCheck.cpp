// Presents from two threads at once while the main thread pumps messages and
// resizes, restyles and full-screens the window; then shows a known picture full
// screen and checks the pointer warp and how SDL's events become messages there.
// Run by the smoke test on a virtual X server.
#include <SDL.h>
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

std::vector<uint16_t> Frame(uint16_t left, uint16_t right, int width = 800) {
  std::vector<uint16_t> px(static_cast<size_t>(width) * 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < width; ++x) px[y * width + x] = x < width / 2 ? left : right;
  return px;
}

bool Show(uint32_t window, const std::vector<uint16_t>& px, int width = 800) {
  FrameView v;
  v.pixels = px.data();
  v.width = width;
  v.height = 600;
  v.pitch = width * 2;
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

SDL_Event Key(Uint32 type, SDL_Scancode sc, SDL_Keycode k, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = k;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  return e;
}

SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

std::string Text(const Message& m) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%x %x %d,%d", m.message, m.wParam, LowWordSigned(static_cast<uint32_t>(m.lParam)),
                HighWordSigned(static_cast<uint32_t>(m.lParam)));
  return buf;
}

// SDL events in, window messages out, while the 400 x 600 picture fills the
// 1024 x 768 screen between bars (512 x 768 from x = 256): points come back in
// the picture's own pixels.
bool CheckTranslation() {
  Message m;
  while (PeekMessage(&m, 0, 0, true)) {}
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  std::vector<SDL_Event> events = {
      Motion(512, 384), Motion(0, 0), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 640, 480),
      Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 640, 480), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 640, 480),
      Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 640, 480), wheel,
      Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a), Text("a"), Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a),
      Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT), Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN),
      Key(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
      Text("\r"), Key(SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10), Text("\xc3\xa9"), quit};
  for (SDL_Event& e : events) SDL_PushEvent(&e);
  std::vector<std::string> got;
  while (PeekMessage(&m, 0, 0, true)) got.push_back(Text(m));
  const std::vector<std::string> expected = {
      "200 0 200,300", "200 0 -200,0", "201 1 300,375", "202 0 300,375", "203 1 300,375", "202 0 300,375",
      "20a ff880000 200,300",
      "100 41 1,0", "102 61 1,0", "101 41 1,-16384",
      "100 25 1,0", "100 d 1,0", "102 d 1,0", "100 43 1,0", "102 3 1,0",
      "104 d 1,0",  // Alt+Enter: a system key, its text dropped
      "104 79 1,0", "102 e9 1,0", "10 0 0,0"};
  if (got == expected) return true;
  std::printf("messages differ:\n");
  for (size_t i = 0; i < got.size() || i < expected.size(); ++i)
    std::printf("  %-22s %s\n", i < got.size() ? got[i].c_str() : "-", i < expected.size() ? expected[i].c_str() : "-");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string folder = argv[1];
  ForceBackend(Backend::Sdl);
  WindowClass wc;
  wc.name = "Check";
  wc.style = classstyle::DblClks;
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

  // A known picture, narrower than the screen: red on the left, blue on the right,
  // its proportions kept with black bars beside it.
  Show(w, Frame(0xF800, 0x001F, 400), 400);
  Pump(500);
  WarpCursor(w, 200, 300);
  Pump(100);
  int cx = -1, cy = -1;
  GetCursorPos(&cx, &cy);
  std::printf("pointer at %d,%d\n", cx, cy);
  std::printf("way: %s\n", CurrentPresenter().Path().c_str());
  if (!CheckTranslation()) return 1;
  FILE* f = std::fopen((folder + "/ready").c_str(), "w");
  if (f) std::fclose(f);
  // Hold the picture until the screenshot is taken.
  for (int i = 0; i < 3000 && access((folder + "/done").c_str(), F_OK) != 0; ++i) Pump(10);
  return 0;
}
