// The SDL presenter: frames from any thread, drawn by one render thread that owns
// the renderer; every SDL call made under the video lock.
#include "sdl/sdl_present.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "sdl/sdl_video.h"

namespace platform::sdl {
namespace {

Uint32 SdlFormat(PixelFormat f) {
  switch (f) {
    case PixelFormat::Rgb565: return SDL_PIXELFORMAT_RGB565;
    case PixelFormat::Rgb555: return SDL_PIXELFORMAT_RGB555;
    case PixelFormat::Xrgb8888: return SDL_PIXELFORMAT_RGB888;
  }
  return SDL_PIXELFORMAT_RGB565;
}

void StopPresenterAtExit() { SdlPresenter::Instance().StopAtExit(std::chrono::milliseconds(1000)); }

// The render thread shows at most one frame a game step (16 ms); where the renderer has
// vertical sync, its present waits for the display as well.
constexpr std::chrono::milliseconds kShowGap{16};
// A caller handing frames over faster than that waits in between, so a loop that draws
// without pause doesn't keep a processor busy for frames nobody sees. The wait is shorter
// than a step, with room for a late wake-up, so that it never makes the game's loop miss one.
constexpr std::chrono::milliseconds kHandGap{14};

}  // namespace

SdlPresenter& SdlPresenter::Instance() {
  static SdlPresenter* p = new SdlPresenter;  // the render thread may outlive statics
  return *p;
}

void SdlPresenter::Attach(uint32_t id, SDL_Window* window) {
  std::lock_guard<std::mutex> lock(mutex_);
  id_ = id;
  window_ = window;
  if (!thread_.joinable() && !quit_) {
    thread_ = std::thread([this] { Run(); });
    std::atexit(StopPresenterAtExit);
  }
}

void SdlPresenter::Detach(uint32_t id) {
  std::lock_guard<std::recursive_mutex> video(VideoLock());
  std::lock_guard<std::mutex> lock(mutex_);
  if (id_ != id) return;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  id_ = 0;
}

bool SdlPresenter::Present(uint32_t window, const FrameView& frame) {
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return false;
  int row = frame.width * BytesPerPixel(frame.format);
  if (frame.pitch < row) return false;
  if (FramePacing()) {
    std::chrono::steady_clock::time_point due;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      due = lastHanded_ + kHandGap;
    }
    if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
  }
  std::unique_lock<std::mutex> lock(mutex_);
  lastHanded_ = std::chrono::steady_clock::now();
  if (window != id_ || !window_ || failed_) return false;
  SettleHanded(lock);
  if (frame.reclaimed && idle_ && !quit_) {
    // The render thread copies it, so the caller's thread goes back to its game at once.
    handed_ = frame;
    HoldFrame(frame.pixels);
  } else {
    CopyPending(frame);
  }
  dirty_ = true;
  wake_.notify_one();
  return true;
}

void SdlPresenter::CopyPending(const FrameView& frame) {
  const int row = frame.width * BytesPerPixel(frame.format);
  pending_.resize(static_cast<size_t>(row) * static_cast<size_t>(frame.height));
  const uint8_t* src = static_cast<const uint8_t*>(frame.pixels);
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(&pending_[static_cast<size_t>(y) * row], src + static_cast<size_t>(y) * frame.pitch, row);
  pendingW_ = frame.width;
  pendingH_ = frame.height;
  pendingFormat_ = frame.format;
  hasPending_ = true;
}

void SdlPresenter::SettleHanded(std::unique_lock<std::mutex>& lock) {
  if (!handed_.pixels) return;
  if (!copying_) {  // not begun: copied here, so nobody waits on the render thread's wake-up
    CopyPending(handed_);
  } else {
    released_.wait(lock, [this] { return !copying_; });
    if (!handed_.pixels) return;
  }
  handed_ = FrameView{};
  ReleaseFrame();
  released_.notify_all();
}

void SdlPresenter::Reclaim(const void* pixels) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (handed_.pixels == pixels) SettleHanded(lock);
}

void SdlPresenter::TakeHanded(std::unique_lock<std::mutex>& lock) {
  if (!handed_.pixels || copying_) return;
  const FrameView frame = handed_;
  copying_ = true;
  lock.unlock();
  const int row = frame.width * BytesPerPixel(frame.format);
  staging_.resize(static_cast<size_t>(row) * static_cast<size_t>(frame.height));
  const uint8_t* src = static_cast<const uint8_t*>(frame.pixels);
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(&staging_[static_cast<size_t>(y) * row], src + static_cast<size_t>(y) * frame.pitch, row);
  lock.lock();
  pending_.swap(staging_);
  pendingW_ = frame.width;
  pendingH_ = frame.height;
  pendingFormat_ = frame.format;
  hasPending_ = true;
  copying_ = false;
  handed_ = FrameView{};
  ReleaseFrame();
  released_.notify_all();
}

void SdlPresenter::Refresh() {
  std::lock_guard<std::mutex> lock(mutex_);
  dirty_ = true;
  wake_.notify_one();
}

void SdlPresenter::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    wake_.notify_one();
  }
  if (!thread_.joinable()) return;
  // A lost connection to the window system makes the library end the process from
  // whichever thread noticed, possibly this one: it cannot wait for itself.
  if (thread_.get_id() == std::this_thread::get_id())
    thread_.detach();
  else
    thread_.join();
}

void SdlPresenter::StopAtExit(std::chrono::milliseconds wait) {
  bool finished = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    quit_ = true;
    wake_.notify_all();
    if (!thread_.joinable()) return;
    if (thread_.get_id() != std::this_thread::get_id())
      finished = wake_.wait_for(lock, wait, [this] { return finished_; });
  }
  if (finished)
    thread_.join();
  else
    thread_.detach();
}

void SdlPresenter::Run() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Redraw now and then even unasked: a window system without a compositor
      // may have thrown the picture away.
      idle_ = true;
      wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return quit_ || dirty_; });
      TakeHanded(lock);
      if (quit_) {
        idle_ = false;
        break;
      }
      if (FramePacing()) {  // newer frames may take the pending one's place meanwhile
        const auto due = lastShown_ + kShowGap;
        while (!quit_ && std::chrono::steady_clock::now() < due) {
          wake_.wait_until(lock, due, [this] { return quit_ || handed_.pixels != nullptr; });
          TakeHanded(lock);
        }
        if (quit_) {
          idle_ = false;
          break;
        }
      }
      idle_ = false;
      dirty_ = false;
      if (hasPending_) {
        current_.swap(pending_);
        currentW_ = pendingW_;
        currentH_ = pendingH_;
        currentFormat_ = pendingFormat_;
        hasPending_ = false;
      }
      if (!window_ || current_.empty()) continue;
    }
    std::lock_guard<std::recursive_mutex> video(VideoLock());
    Draw();
  }
  {
    std::lock_guard<std::recursive_mutex> video(VideoLock());
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  finished_ = true;
  wake_.notify_all();
}

void SdlPresenter::Draw() {
  SDL_Window* window;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    window = window_;
  }
  if (!window) return;
  if (!renderer_) {
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      std::lock_guard<std::mutex> lock(mutex_);
      failed_ = true;
      return;
    }
  }
  if (!texture_ || textureW_ != currentW_ || textureH_ != currentH_ || textureFormat_ != currentFormat_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SdlFormat(currentFormat_), SDL_TEXTUREACCESS_STREAMING, currentW_,
                                 currentH_);
    if (!texture_) return;
    textureW_ = currentW_;
    textureH_ = currentH_;
    textureFormat_ = currentFormat_;
  }
  SDL_UpdateTexture(texture_, nullptr, current_.data(), currentW_ * BytesPerPixel(currentFormat_));

  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_GetWindowSize(window, &winW, &winH);
  bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_Rect dst{0, 0, outW, outH};
  if (fullscreen && outW > 0 && outH > 0) {
    // Full screen keeps the picture's proportions, centred with black bars.
    if (static_cast<long>(outW) * currentH_ > static_cast<long>(outH) * currentW_) {
      dst.w = static_cast<int>(static_cast<long>(outH) * currentW_ / currentH_);
      dst.x = (outW - dst.w) / 2;
    } else {
      dst.h = static_cast<int>(static_cast<long>(outW) * currentH_ / currentW_);
      dst.y = (outH - dst.h) / 2;
    }
  }
  bool exact = dst.w == currentW_ && dst.h == currentH_;
  SDL_SetTextureScaleMode(texture_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);

  std::lock_guard<std::mutex> lock(mutex_);
  lastShown_ = std::chrono::steady_clock::now();
  // The mouse works in window points, the renderer in output pixels.
  if (outW > 0 && outH > 0 && winW > 0 && winH > 0) {
    dst_ = SDL_Rect{dst.x * winW / outW, dst.y * winH / outH, dst.w * winW / outW, dst.h * winH / outH};
  }
  frameW_ = currentW_;
  frameH_ = currentH_;
}

void SdlPresenter::WindowToFrame(int* x, int* y) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (dst_.w <= 0 || dst_.h <= 0 || frameW_ <= 0 || frameH_ <= 0) return;
  if (dst_.w == frameW_ && dst_.h == frameH_ && dst_.x == 0 && dst_.y == 0) return;
  // Floor division keeps points left of or above the picture negative.
  auto map = [](int v, int origin, int span, int size) {
    long d = static_cast<long>(v - origin) * size;
    long q = d / span;
    if (d < 0 && q * span != d) --q;
    return static_cast<int>(q);
  };
  *x = map(*x, dst_.x, dst_.w, frameW_);
  *y = map(*y, dst_.y, dst_.h, frameH_);
}

void SdlPresenter::FrameToWindow(int* x, int* y) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (dst_.w <= 0 || dst_.h <= 0 || frameW_ <= 0 || frameH_ <= 0) return;
  *x = dst_.x + static_cast<int>(static_cast<long>(*x) * dst_.w / frameW_);
  *y = dst_.y + static_cast<int>(static_cast<long>(*y) * dst_.h / frameH_);
}

}  // namespace platform::sdl
