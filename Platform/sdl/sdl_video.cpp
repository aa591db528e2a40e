// Starting SDL's video, and the video lock.
#include "sdl/sdl_video.h"

#include <atomic>
#include <thread>

namespace platform::sdl {
namespace {
std::atomic<std::thread::id> gVideoThread{};
}

bool IsVideoThread() { return gVideoThread.load() == std::this_thread::get_id(); }

std::recursive_mutex& VideoLock() {
  static std::recursive_mutex* m = new std::recursive_mutex;
  return *m;
}

bool EnsureVideo() {
  static std::atomic<int> state{0};  // 0 not tried, 1 up, -1 failed
  int s = state.load();
  if (s != 0) return s > 0;
  std::lock_guard<std::recursive_mutex> lock(VideoLock());
  if (state.load() != 0) return state.load() > 0;
  // The first click on an inactive window counts as a click, as the game expects.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  gVideoThread.store(std::this_thread::get_id());
  state.store(ok ? 1 : -1);
  return ok;
}

}  // namespace platform::sdl
