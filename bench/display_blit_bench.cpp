// Our surface blits against SDL's own colour-keyed blit, on the same pixels, at 16 and 32 bits.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "platform/surface.h"

namespace {

using platform::PixelFormat;
using platform::Rect;
using platform::Surface;

constexpr int kDstW = 800, kDstH = 600;

// A sprite with a ring of key colour around it and speckled holes, like the game's images.
void Paint(Surface& s, uint32_t key) {
  std::mt19937 rng(1);
  int bpp = s.BytesPerPixel();
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      int dx = 2 * x - s.Width(), dy = 2 * y - s.Height();
      bool hole = dx * dx + dy * dy > s.Width() * s.Width() || rng() % 8 == 0;
      uint32_t v = hole ? key : (0x00406080u + static_cast<uint32_t>(x * 3 + y));
      if (bpp == 2) v = hole ? key : (0x0841u + static_cast<uint32_t>(x + y * 7));
      std::memcpy(s.Data() + y * s.Pitch() + x * bpp, &v, bpp);
    }
}

struct Setup {
  PixelFormat format;
  uint32_t sdlFormat;
  uint32_t key;
};

Setup For(int bits) {
  return bits == 16 ? Setup{PixelFormat::Rgb565, SDL_PIXELFORMAT_RGB565, 0xF81F}
                    : Setup{PixelFormat::Xrgb8888, SDL_PIXELFORMAT_RGB888, 0xFF00FF};
}

// Draws the sprite at a spread of positions over the frame, so caches see a real frame's pattern.
template <class Draw>
void Spread(benchmark::State& state, int size, Draw draw) {
  int n = 0;
  for (auto _ : state) {
    int x = (n * 37) % (kDstW - size), y = (n * 53) % (kDstH - size);
    draw(x, y);
    ++n;
  }
  state.SetItemsProcessed(state.iterations() * size * size);
}

void OurKeyed(benchmark::State& state) {
  Setup s = For(static_cast<int>(state.range(0)));
  int size = static_cast<int>(state.range(1));
  Surface dst(kDstW, kDstH, s.format), src(size, size, s.format);
  Paint(src, s.key);
  src.SetColorKey(s.key);
  Rect r{0, 0, size, size};
  Spread(state, size, [&](int x, int y) { benchmark::DoNotOptimize(dst.BltFast(x, y, src, r, true)); });
}

void OurPlain(benchmark::State& state) {
  Setup s = For(static_cast<int>(state.range(0)));
  int size = static_cast<int>(state.range(1));
  Surface dst(kDstW, kDstH, s.format), src(size, size, s.format);
  Paint(src, s.key);
  Rect r{0, 0, size, size};
  Spread(state, size, [&](int x, int y) { benchmark::DoNotOptimize(dst.BltFast(x, y, src, r, false)); });
}

// SDL's surfaces over the very same pixel memory.
SDL_Surface* Wrap(Surface& s, uint32_t format) {
  return SDL_CreateRGBSurfaceWithFormatFrom(s.Data(), s.Width(), s.Height(), s.BytesPerPixel() * 8, s.Pitch(),
                                            format);
}

void SdlBlit(benchmark::State& state, bool keyed) {
  Setup s = For(static_cast<int>(state.range(0)));
  int size = static_cast<int>(state.range(1));
  Surface dst(kDstW, kDstH, s.format), src(size, size, s.format);
  Paint(src, s.key);
  SDL_Surface* sd = Wrap(dst, s.sdlFormat);
  SDL_Surface* ss = Wrap(src, s.sdlFormat);
  if (keyed) SDL_SetColorKey(ss, SDL_TRUE, s.key);
  SDL_SetSurfaceBlendMode(ss, SDL_BLENDMODE_NONE);
  Spread(state, size, [&](int x, int y) {
    SDL_Rect d{x, y, size, size};
    benchmark::DoNotOptimize(SDL_BlitSurface(ss, nullptr, sd, &d));
  });
  SDL_FreeSurface(ss);
  SDL_FreeSurface(sd);
}

void SdlKeyed(benchmark::State& state) { SdlBlit(state, true); }
void SdlPlain(benchmark::State& state) { SdlBlit(state, false); }

void Args(benchmark::internal::Benchmark* b) {
  for (int bits : {16, 32})
    for (int size : {24, 48, 256}) b->Args({bits, size});
  b->ArgNames({"bits", "size"});
}

BENCHMARK(OurKeyed)->Apply(Args);
BENCHMARK(SdlKeyed)->Apply(Args);
BENCHMARK(OurPlain)->Apply(Args);
BENCHMARK(SdlPlain)->Apply(Args);

}  // namespace

BENCHMARK_MAIN();
