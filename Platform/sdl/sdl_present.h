// The SDL presenter: one render thread owns the renderer and shows finished frames.
#pragma once

#include <SDL.h>

#include <chrono>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/present.h"

namespace platform::sdl {

class SdlPresenter : public Presenter {
 public:
  static SdlPresenter& Instance();

  // The window whose frames this presenter shows (main thread).
  void Attach(uint32_t id, SDL_Window* window);
  void Detach(uint32_t id);

  // Copies FRAME into a free buffer and hands that to the render thread, which it wakes;
  // callable from any thread, and never waits for the render thread's drawing.
  bool Present(uint32_t window, const FrameView& frame) override;
  uint64_t FramesShown() const override { return shown_.load(std::memory_order_acquire); }
  // The way chosen when the render thread first draws: the accelerated renderer where the
  // machine has one, else the window's own surface (or SDL's software renderer).
  std::string Path() override;
  // Shows the last frame again (the window was uncovered or resized).
  void Refresh();

  // Between window points and the game's frame pixels, following the scaling.
  void WindowToFrame(int* x, int* y) const;
  void FrameToWindow(int* x, int* y) const;

  // Stops the render thread (at exit).
  void Stop();
  // Stop at the process's exit: waits for the render thread at most WAIT and then lets it
  // go. An exit from inside an SDL call (the window system's connection was lost, and the
  // library ends the process from the event pump) still holds the video lock the thread
  // needs for its last steps, so a plain join would never return.
  void StopAtExit(std::chrono::milliseconds wait);

 private:
  SdlPresenter() = default;
  enum class Way { Undecided, Renderer, WindowSurface };

  void Run();
  // Shows the current frame; false when nothing reached the window.
  bool Draw();
  // Picks the way to the window (render thread, video lock held).
  void ChooseWay(SDL_Window* window);
  bool DrawRendered(SDL_Window* window);
  bool DrawToSurface(SDL_Window* window);
  // Where the frame lands in an output of OUT_W x OUT_H: all of it in a window, the
  // largest rectangle of the frame's proportions, centred, in full screen.
  SDL_Rect Fit(SDL_Window* window, int outW, int outH) const;
  // The window points of the picture, for the mouse (mutex_ not held).
  void NoteShown(SDL_Window* window, const SDL_Rect& dst, int outW, int outH);
  // One line of the frame trace (mutex_ held).
  void Trace(char what, uint32_t stamp);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  bool quit_ = false;
  bool finished_ = false;  // the render thread has left its loop and let its renderer go
  bool dirty_ = false;
  bool failed_ = false;
  uint32_t id_ = 0;
  SDL_Window* window_ = nullptr;

  // The newest frame, copied tightly; the render thread swaps it in. Frames are ordered by
  // when Present began, so a slower copy from the other thread never replaces a newer frame.
  std::vector<uint8_t> pending_;
  int pendingW_ = 0, pendingH_ = 0;
  PixelFormat pendingFormat_ = PixelFormat::Rgb565;
  uint32_t pendingStamp_ = 0;
  bool hasPending_ = false;
  uint64_t presented_ = 0, pendingOrder_ = 0;
  // Buffers free for the next copies: one per presenting thread, the pending one and the one
  // shown make the most there ever are.
  std::vector<std::vector<uint8_t>> spare_;

  // Render thread only.
  std::vector<uint8_t> current_;
  int currentW_ = 0, currentH_ = 0;
  PixelFormat currentFormat_ = PixelFormat::Rgb565;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  PixelFormat textureFormat_ = PixelFormat::Rgb565;
  SDL_Surface* wrapped_ = nullptr;  // the current frame as an SDL surface, for SDL's own blit

  // The way to the window (written by the render thread under mutex_); decided_ wakes
  // those waiting for the choice.
  Way way_ = Way::Undecided;
  std::string wayText_ = "undecided";
  std::condition_variable decided_;

  std::atomic<uint64_t> shown_{0};
  std::FILE* trace_ = nullptr;  // guarded by mutex_
  std::chrono::steady_clock::time_point traceStart_{};

  // Pacing (guarded by mutex_): when the render thread last showed a frame.
  std::chrono::steady_clock::time_point lastShown_{};

  // Where the frame lands, in window points (guarded by mutex_).
  SDL_Rect dst_{0, 0, 0, 0};
  int frameW_ = 0, frameH_ = 0;
};

}  // namespace platform::sdl
