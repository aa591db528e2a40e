// The SDL presenter: frames from any thread, drawn by one render thread that owns
// the renderer; every SDL call made under the video lock.
#include "sdl/sdl_present.h"

#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sdl/sdl_video.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// Rows copied with streaming stores: the copy is read next by the other thread (or by the window
// system), not by this one, so pulling its lines into this core's cache first would only cost
// the fetch of each line and push this thread's own frame out of the cache.
#if defined(__x86_64__)
__attribute__((target("avx2"))) void StreamRow(uint8_t* dst, const uint8_t* src, size_t n) {
  size_t head = (32 - reinterpret_cast<uintptr_t>(dst) % 32) % 32;
  if (head > n) head = n;
  std::memcpy(dst, src, head);
  size_t i = head;
  for (; i + 32 <= n; i += 32)
    _mm256_stream_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
  std::memcpy(dst + i, src + i, n - i);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// ROWS rows of ROW bytes from SRC (SRC_PITCH apart) to DST (DST_PITCH apart).
void CopyRows(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* src, ptrdiff_t srcPitch, size_t row, int rows) {
#if defined(__x86_64__)
  if (HasAvx2()) {
    for (int y = 0; y < rows; ++y) StreamRow(dst + y * dstPitch, src + y * srcPitch, row);
    _mm_sfence();  // the streamed stores reach memory before the copy is handed on
    return;
  }
#endif
  for (int y = 0; y < rows; ++y) std::memcpy(dst + y * dstPitch, src + y * srcPitch, row);
}

void StopPresenterAtExit() { SdlPresenter::Instance().StopAtExit(std::chrono::milliseconds(1000)); }

// Every frame is shown as soon as it comes (the game hands one over per step; where the
// renderer has vertical sync, its present waits for the display). Only a caller handing
// frames over much faster than steps come is held back: within this gap after a frame was
// shown, a newer frame takes the waiting one's place.
constexpr std::chrono::milliseconds kShowGap{8};

bool Contains(const std::string& text, const char* word) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(word) != std::string::npos;
}

// The name of the OpenGL implementation behind the renderer (whose context is current on
// this thread); empty for other renderers.
std::string GlRendererName(const std::string& renderer) {
  if (renderer.rfind("opengl", 0) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// OpenGL drawn by the processor: every textured copy costs more than writing the pixels.
bool IsSoftwareGl(const std::string& gl) {
  return Contains(gl, "llvmpipe") || Contains(gl, "softpipe") || Contains(gl, "swrast") ||
         Contains(gl, "software");
}

}  // namespace

SdlPresenter& SdlPresenter::Instance() {
  static SdlPresenter* p = new SdlPresenter;  // the render thread may outlive statics
  return *p;
}

void SdlPresenter::Attach(uint32_t id, SDL_Window* window) {
  std::lock_guard<std::mutex> lock(mutex_);
  id_ = id;
  window_ = window;
  if (!trace_) {
    if (const char* file = std::getenv("PLINKAR_FRAME_TRACE"); file && *file) {
      trace_ = std::fopen(file, "w");
      traceStart_ = std::chrono::steady_clock::now();
    }
  }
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
  if (wrapped_) SDL_FreeSurface(wrapped_);
  texture_ = nullptr;
  renderer_ = nullptr;
  wrapped_ = nullptr;
  window_ = nullptr;
  id_ = 0;
  way_ = Way::Undecided;
  wayText_ = "undecided";
}

bool SdlPresenter::Present(uint32_t window, const FrameView& frame) {
  if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return false;
  const size_t row = static_cast<size_t>(frame.width) * static_cast<size_t>(BytesPerPixel(frame.format));
  if (static_cast<size_t>(frame.pitch) < row) return false;
  const uint32_t stamp = FrameStamp();
  std::vector<uint8_t> copy;
  uint64_t order;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (window != id_ || !window_ || failed_) return false;
    order = ++presented_;
    if (!spare_.empty()) {
      copy.swap(spare_.back());
      spare_.pop_back();
    }
  }
  // The copy is made outside the lock, into a buffer nobody else holds: the render thread
  // never waits for it, nor it for the render thread.
  copy.resize(row * static_cast<size_t>(frame.height));
  CopyRows(copy.data(), static_cast<ptrdiff_t>(row), static_cast<const uint8_t*>(frame.pixels), frame.pitch, row,
           frame.height);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (order < pendingOrder_) {  // the other thread presented a newer frame meanwhile
      spare_.push_back(std::move(copy));
      return true;
    }
    if (hasPending_) spare_.push_back(std::move(pending_));  // replaced before it could be shown
    pending_.swap(copy);
    pendingOrder_ = order;
    pendingW_ = frame.width;
    pendingH_ = frame.height;
    pendingFormat_ = frame.format;
    pendingStamp_ = stamp;
    hasPending_ = true;
    Trace('h', stamp);
    dirty_ = true;
  }
  wake_.notify_one();
  return true;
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
    bool fresh = false;
    uint32_t stamp = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Redraw now and then even unasked: a window system without a compositor
      // may have thrown the picture away.
      wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return quit_ || dirty_; });
      if (quit_) break;
      if (FramePacing()) {  // newer frames may take the pending one's place meanwhile
        const auto due = lastShown_ + kShowGap;
        wake_.wait_until(lock, due, [this] { return quit_; });
        if (quit_) break;
      }
      dirty_ = false;
      if (hasPending_) {
        current_.swap(pending_);
        if (!pending_.empty()) spare_.push_back(std::move(pending_));  // the frame shown before
        pending_ = std::vector<uint8_t>();
        currentW_ = pendingW_;
        currentH_ = pendingH_;
        currentFormat_ = pendingFormat_;
        stamp = pendingStamp_;
        hasPending_ = false;
        fresh = true;
      }
      if (!window_ || current_.empty()) continue;
    }
    bool shown;
    {
      std::lock_guard<std::recursive_mutex> video(VideoLock());
      shown = Draw();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    lastShown_ = std::chrono::steady_clock::now();
    if (fresh && shown) {
      shown_.fetch_add(1, std::memory_order_release);
      Trace('s', stamp);
    }
  }
  {
    std::lock_guard<std::recursive_mutex> video(VideoLock());
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (wrapped_) SDL_FreeSurface(wrapped_);
    texture_ = nullptr;
    renderer_ = nullptr;
    wrapped_ = nullptr;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  finished_ = true;
  wake_.notify_all();
  decided_.notify_all();
}

void SdlPresenter::Trace(char what, uint32_t stamp) {
  if (!trace_) return;
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - traceStart_).count();
  std::fprintf(trace_, "%c %lld %u\n", what, static_cast<long long>(us), stamp);
  std::fflush(trace_);
}

std::string SdlPresenter::Path() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (window_ && thread_.joinable())
    decided_.wait_for(lock, std::chrono::seconds(2), [this] { return way_ != Way::Undecided || finished_ || quit_; });
  return wayText_;
}

void SdlPresenter::ChooseWay(SDL_Window* window) {
  // PLINKAR_PRESENT=renderer or =surface takes one way whatever the machine has, to compare them.
  const char* asked = std::getenv("PLINKAR_PRESENT");
  const bool wantRenderer = asked && std::strcmp(asked, "renderer") == 0;
  const bool wantSurface = asked && std::strcmp(asked, "surface") == 0;
  std::string found;
  bool software = true;
  if (!wantSurface) {
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      const std::string name = info.name ? info.name : "";
      const std::string gl = GlRendererName(name);
      found = gl.empty() ? name : name + " on " + gl;
      software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || name == "software" || IsSoftwareGl(gl);
      if (wantRenderer) software = false;
    }
  }
  Way way = Way::Renderer;
  std::string text;
  if (!software) {
    text = "accelerated renderer (" + found + ")";
  } else {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    // The window's own surface, written directly: SDL would otherwise back it with a
    // texture of the same software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::string why = found.empty() ? "no accelerated renderer" : "the renderer draws in software: " + found;
    if (SDL_GetWindowSurface(window)) {
      way = Way::WindowSurface;
      text = "window surface (" + why + ")";
    } else {
      renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      text = "software renderer, streaming texture (" + why + ")";
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (way == Way::Renderer && !renderer_) {
    failed_ = true;
    text = "none (no renderer)";
  }
  way_ = way;
  wayText_ = text;
  decided_.notify_all();
}

bool SdlPresenter::Draw() {
  SDL_Window* window;
  bool undecided;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    window = window_;
    undecided = way_ == Way::Undecided;
  }
  if (!window) return false;
  if (undecided) ChooseWay(window);
  Way way;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    way = way_;
  }
  return way == Way::WindowSurface ? DrawToSurface(window) : DrawRendered(window);
}

SDL_Rect SdlPresenter::Fit(SDL_Window* window, int outW, int outH) const {
  SDL_Rect dst{0, 0, outW, outH};
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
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
  return dst;
}

void SdlPresenter::NoteShown(SDL_Window* window, const SDL_Rect& dst, int outW, int outH) {
  int winW = 0, winH = 0;
  SDL_GetWindowSize(window, &winW, &winH);
  std::lock_guard<std::mutex> lock(mutex_);
  // The mouse works in window points, the output in pixels.
  if (outW > 0 && outH > 0 && winW > 0 && winH > 0) {
    dst_ = SDL_Rect{dst.x * winW / outW, dst.y * winH / outH, dst.w * winW / outW, dst.h * winH / outH};
  }
  frameW_ = currentW_;
  frameH_ = currentH_;
}

bool SdlPresenter::DrawRendered(SDL_Window* window) {
  if (!renderer_) return false;
  if (!texture_ || textureW_ != currentW_ || textureH_ != currentH_ || textureFormat_ != currentFormat_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SdlFormat(currentFormat_), SDL_TEXTUREACCESS_STREAMING, currentW_,
                                 currentH_);
    if (!texture_) return false;
    textureW_ = currentW_;
    textureH_ = currentH_;
    textureFormat_ = currentFormat_;
  }
  SDL_UpdateTexture(texture_, nullptr, current_.data(), currentW_ * BytesPerPixel(currentFormat_));

  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const SDL_Rect dst = Fit(window, outW, outH);
  bool exact = dst.w == currentW_ && dst.h == currentH_;
  SDL_SetTextureScaleMode(texture_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  NoteShown(window, dst, outW, outH);
  return true;
}

bool SdlPresenter::DrawToSurface(SDL_Window* window) {
  SDL_Surface* out = SDL_GetWindowSurface(window);  // made again after a resize
  if (!out || out->w <= 0 || out->h <= 0) return false;
  const SDL_Rect dst = Fit(window, out->w, out->h);
  const int row = currentW_ * BytesPerPixel(currentFormat_);
  const Uint32 outFormat = out->format->format;
  const bool same = outFormat == SdlFormat(currentFormat_) && dst.w == currentW_ && dst.h == currentH_;
  bool drawn = true;
  if (same || outFormat == SDL_PIXELFORMAT_RGB888 || outFormat == SDL_PIXELFORMAT_ARGB8888) {
    // Written here, under the surface's lock where it wants one.
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
    uint8_t* at = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(dst.y) * out->pitch +
                  dst.x * out->format->BytesPerPixel;
    if (same) {
      CopyRows(at, out->pitch, current_.data(), row, static_cast<size_t>(row), currentH_);
    } else {
      FrameView frame;
      frame.pixels = current_.data();
      frame.width = currentW_;
      frame.height = currentH_;
      frame.pitch = row;
      frame.format = currentFormat_;
      ConvertFrameToXrgb(frame, at, out->pitch, dst.w, dst.h);
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  } else {
    // A window of another depth: SDL converts (and stretches) it, slower but rarely needed.
    if (wrapped_) SDL_FreeSurface(wrapped_);
    wrapped_ = SDL_CreateRGBSurfaceWithFormatFrom(current_.data(), currentW_, currentH_,
                                                  BytesPerPixel(currentFormat_) * 8, row, SdlFormat(currentFormat_));
    SDL_Rect to = dst;
    drawn = wrapped_ && SDL_BlitScaled(wrapped_, nullptr, out, &to) == 0;
  }
  // The bars beside or above and below the picture, black.
  if (dst.x > 0 || dst.y > 0) {
    SDL_Rect bars[2];
    if (dst.x > 0) {
      bars[0] = SDL_Rect{0, 0, dst.x, out->h};
      bars[1] = SDL_Rect{dst.x + dst.w, 0, out->w - dst.x - dst.w, out->h};
    } else {
      bars[0] = SDL_Rect{0, 0, out->w, dst.y};
      bars[1] = SDL_Rect{0, dst.y + dst.h, out->w, out->h - dst.y - dst.h};
    }
    SDL_FillRects(out, bars, 2, SDL_MapRGB(out->format, 0, 0, 0));
  }
  if (!drawn || SDL_UpdateWindowSurface(window) != 0) return false;
  NoteShown(window, dst, out->w, out->h);
  return true;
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
