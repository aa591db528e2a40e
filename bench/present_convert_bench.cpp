// A 16-bit frame of 800 x 600 written into a 32-bit window surface, as the presenter does when the
// window has no GPU behind it: at its own size (a window) and scaled (full screen on a larger
// desktop), beside SDL converting and stretching the same pixels.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/present.h"

namespace {

constexpr int kW = 800, kH = 600;

std::vector<uint16_t> Frame() {
  std::vector<uint16_t> f(static_cast<size_t>(kW) * kH);
  uint32_t s = 12345;
  for (uint16_t& p : f) {
    s = s * 1103515245u + 12345u;
    p = static_cast<uint16_t>(s >> 16);
  }
  return f;
}

platform::FrameView View(const std::vector<uint16_t>& f) {
  platform::FrameView v;
  v.pixels = f.data();
  v.width = kW;
  v.height = kH;
  v.pitch = kW * 2;
  v.format = platform::PixelFormat::Rgb565;
  return v;
}

void Ours(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const std::vector<uint16_t> f = Frame();
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (auto _ : state) {
    platform::ConvertFrameToXrgb(View(f), out.data(), w * 4, w, h);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

// SDL as an SDL game would use it on a window surface: a converting copy, or a converting
// stretch (SDL_BlitScaled) when the sizes differ.
void Sdl(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::vector<uint16_t> f = Frame();
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(f.data(), kW, kH, 16, kW * 2, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
  for (auto _ : state) {
    if (w == kW && h == kH) {
      SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGB565, f.data(), kW * 2, SDL_PIXELFORMAT_RGB888, out.data(), w * 4);
    } else {
      SDL_Rect r{0, 0, w, h};
      SDL_BlitScaled(src, nullptr, dst, &r);
    }
    benchmark::DoNotOptimize(out.data());
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  state.SetItemsProcessed(state.iterations() * w * h);
}

BENCHMARK(Ours)->Args({kW, kH})->Args({1280, 960})->Args({1024, 768})->Unit(benchmark::kMicrosecond);
BENCHMARK(Sdl)->Args({kW, kH})->Args({1280, 960})->Args({1024, 768})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
