// The constant-alpha blend and the quad blend, beside their plain twins and SDL's blended blit on the same pixels.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/alpha.h"
#include "platform/quad.h"

namespace {

constexpr uint32_t kKey32 = 0xFF00FF;
constexpr uint16_t kKey16 = 0xF81F;

// A sprite of SIDE x SIDE with a keyed quarter (the corners a round sprite leaves),
// and a destination of the same size.
struct Pixels {
  int side = 0, bytes = 0;
  std::vector<uint8_t> src, dst;
  Pixels(int s, int bpp) : side(s), bytes(bpp / 8), src(s * s * bpp / 8), dst(s * s * bpp / 8) {
    std::mt19937 rng(7);
    for (auto& b : src) b = static_cast<uint8_t>(rng());
    for (auto& b : dst) b = static_cast<uint8_t>(rng());
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x)
        if ((x - s / 2) * (x - s / 2) + (y - s / 2) * (y - s / 2) > s * s / 4) {
          uint8_t* p = &src[(y * s + x) * bytes];
          if (bytes == 4) std::memcpy(p, &kKey32, 4); else std::memcpy(p, &kKey16, 2);
        }
  }
  int Pitch() const { return side * bytes; }
};

platform::BlendParams Params(Pixels& px, int bpp) {
  platform::BlendParams p;
  p.destination = px.dst.data();
  p.destinationPitch = px.Pitch();
  p.source = px.src.data();
  p.sourcePitch = px.Pitch();
  p.width = p.height = px.side;
  p.alpha = 140;
  p.useKey = 1;
  p.keyColor = bpp == 16 ? kKey16 : kKey32;
  p.bitsPerPixel = bpp;
  p.is565 = 1;
  return p;
}

template <void (*Blend)(const platform::BlendParams&)>
void BM_Alpha(benchmark::State& state) {
  const int bpp = static_cast<int>(state.range(1));
  Pixels px(static_cast<int>(state.range(0)), bpp);
  platform::BlendParams p = Params(px, bpp);
  {  // the vector blend and its plain twin must leave the same pixels
    Pixels a(px.side, bpp), b(px.side, bpp);
    platform::BlendParams pa = Params(a, bpp), pb = Params(b, bpp);
    platform::AlphaBlendMmx(pa);
    platform::AlphaBlendReference(pb);
    if (a.dst != b.dst) {
      state.SkipWithError("the vector blend differs from the plain one");
      return;
    }
  }
  for (auto _ : state) {
    Blend(p);
    benchmark::DoNotOptimize(px.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * px.side * px.side);
}

// SDL's blit with constant alpha and the colour key, on the same two buffers; with RLE the
// key is run-length coded, as an SDL game would set it. (SDL rounds its blend its own way, so
// its pixels are not ours to compare.)
void AlphaSdl(benchmark::State& state, bool rle) {
  const int bpp = static_cast<int>(state.range(1));
  Pixels px(static_cast<int>(state.range(0)), bpp);
  const uint32_t format = bpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(px.src.data(), px.side, px.side, bpp, px.Pitch(), format);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(px.dst.data(), px.side, px.side, bpp, px.Pitch(), format);
  SDL_SetColorKey(src, SDL_TRUE, bpp == 16 ? kKey16 : kKey32);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(src, 140);
  if (rle) SDL_SetSurfaceRLE(src, 1);
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::DoNotOptimize(px.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * px.side * px.side);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

void BM_AlphaSdl(benchmark::State& state) { AlphaSdl(state, false); }
void BM_AlphaSdlRle(benchmark::State& state) { AlphaSdl(state, true); }

// A texture with per-pixel alpha (a quarter transparent), drawn at half vertex alpha.
struct QuadPixels {
  platform::Surface target, texture;
  explicit QuadPixels(int side)
      : target(side, side, platform::PixelFormat::Xrgb8888), texture(side, side, platform::PixelFormat::Xrgb8888) {
    std::mt19937 rng(11);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        uint32_t t = rng();
        if (x >= side * 3 / 4) t &= 0x00FFFFFF;
        std::memcpy(texture.Data() + y * texture.Pitch() + 4 * x, &t, 4);
        uint32_t d = rng() & 0x00FFFFFF;
        std::memcpy(target.Data() + y * target.Pitch() + 4 * x, &d, 4);
      }
  }
};

platform::QuadBlendState QuadState() {
  platform::QuadBlendState st;
  st.blendEnable = true;
  st.source = platform::Blend::SrcAlpha;
  st.destination = platform::Blend::InvSrcAlpha;
  st.modulateAlpha = true;
  return st;
}

template <void (*Draw)(platform::Surface&, const platform::Rect&, const platform::Surface&, int, int, int, int,
                       uint32_t, const platform::QuadBlendState&)>
void BM_Quad(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  QuadPixels px(side);
  const platform::Rect clip{0, 0, side, side};
  for (auto _ : state) {
    Draw(px.target, clip, px.texture, 0, 0, side, side, 0x80FFFFFF, QuadState());
    benchmark::DoNotOptimize(px.target.Data());
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}

void BM_QuadSdl(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  QuadPixels px(side);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(px.texture.Data(), side, side, 32, px.texture.Pitch(),
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(px.target.Data(), side, side, 32, px.target.Pitch(),
                                                        SDL_PIXELFORMAT_RGB888);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(src, 0x80);
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::DoNotOptimize(px.target.Data());
  }
  state.SetItemsProcessed(state.iterations() * side * side);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

// A sprite (128) and the whole screen's height as a square (600), at 32 and 16 bits.
#define ALPHA_ARGS ->Args({128, 32})->Args({600, 32})->Args({128, 16})->Args({600, 16})
BENCHMARK(BM_Alpha<platform::AlphaBlendMmx>) ALPHA_ARGS;
BENCHMARK(BM_Alpha<platform::AlphaBlendReference>) ALPHA_ARGS;
BENCHMARK(BM_AlphaSdl) ALPHA_ARGS;
BENCHMARK(BM_AlphaSdlRle) ALPHA_ARGS;
BENCHMARK(BM_Quad<platform::DrawTexturedQuad>)->Arg(128)->Arg(512);
BENCHMARK(BM_Quad<platform::DrawTexturedQuadReference>)->Arg(128)->Arg(512);
BENCHMARK(BM_QuadSdl)->Arg(128)->Arg(512);

}  // namespace

BENCHMARK_MAIN();
