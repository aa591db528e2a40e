// Our keyed and plain surface blits against SDL_BlitSurface on the same pixels, at 16 and 32 bits:
// SDL with run-length coding (SDL_RLEACCEL, what an SDL game would use) and with a plain colour key,
// on round sprites like the game's (key colour at the edges) and on speckled ones (holes everywhere),
// one sprite at a time and as a frame's mix of 150. Each pairing first checks that both sides leave
// the same pixels. At 32 bits the same round sprites also go as the quad path draws them: textures
// padded to powers of two, the key's texels clear, blended at full vertex alpha; that pairing
// checks the colours against our keyed copy.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/blit.h"
#include "platform/quad.h"
#include "platform/surface.h"

namespace {

using platform::PixelFormat;
using platform::Rect;
using platform::Surface;

constexpr int kDstW = 800, kDstH = 600;

enum class Shape { Round, Speckled };
// Runs, Sse2 and Avx2: the keyed copies a processor without masked stores takes (by runs for
// pictures of long runs, the vector forms for the rest), timed here beside the chosen one.
enum class Side { Ours, SdlRle, SdlKey, OursPlain, SdlPlain, Quad, Runs, Sse2, Avx2 };

bool OursToo(Side side) { return side == Side::Runs || side == Side::Sse2 || side == Side::Avx2; }

const platform::blit::KeyedForm* FormOf(Side side) {
  const char* name = side == Side::Sse2 ? "sse2" : side == Side::Avx2 ? "avx2" : "";
  for (const auto& form : platform::blit::KeyedForms())
    if (std::strcmp(form.name, name) == 0 && form.supported) return &form;
  return nullptr;
}

struct Depth {
  PixelFormat format;
  uint32_t sdlFormat;
  uint32_t key;
};

Depth For(int bits) {
  return bits == 16 ? Depth{PixelFormat::Rgb565, SDL_PIXELFORMAT_RGB565, 0xF81F}
                    : Depth{PixelFormat::Xrgb8888, SDL_PIXELFORMAT_RGB888, 0xFF00FF};
}

void Put(Surface& s, int x, int y, uint32_t v) {
  std::memcpy(s.Data() + y * s.Pitch() + x * s.BytesPerPixel(), &v, s.BytesPerPixel());
}

// A disc filling the square with the key colour in the corners (a ball, a bonus); the
// speckled form also has one pixel in eight keyed at random inside.
void Paint(Surface& s, uint32_t key, Shape shape) {
  std::mt19937 rng(1);
  const int w = s.Width(), h = s.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
      bool hole = dx * dx + dy * dy >= w * w || (shape == Shape::Speckled && rng() % 8 == 0);
      uint32_t v = s.BytesPerPixel() == 2 ? 0x0841u + static_cast<uint32_t>(x + y * 7)
                                          : 0x00406080u + static_cast<uint32_t>(x * 3 + y);
      Put(s, x, y, hole ? key : v);
    }
}

// An SDL surface of its own holding a copy of S, keyed (and run-length coded) as asked.
SDL_Surface* SdlCopy(const Surface& s, const Depth& d, Side side) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.Width(), s.Height(), s.BytesPerPixel() * 8, d.sdlFormat);
  for (int y = 0; y < s.Height(); ++y)
    std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch, s.Data() + y * s.Pitch(),
                static_cast<size_t>(s.Width()) * s.BytesPerPixel());
  SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
  if (side == Side::SdlRle || side == Side::SdlKey) SDL_SetColorKey(out, SDL_TRUE, d.key);
  if (side == Side::SdlRle) SDL_SetSurfaceRLE(out, 1);
  return out;
}

// SDL's view of our destination's memory.
SDL_Surface* Wrap(Surface& s, const Depth& d) {
  return SDL_CreateRGBSurfaceWithFormatFrom(s.Data(), s.Width(), s.Height(), s.BytesPerPixel() * 8, s.Pitch(),
                                            d.sdlFormat);
}

// The texture the quad path makes of a keyed 32-bit picture: padded to powers of two with clear
// texels, the key's texels clear, the others opaque.
std::unique_ptr<Surface> TextureOf(const Surface& s, uint32_t key) {
  int w = 1, h = 1;
  while (w < s.Width()) w *= 2;
  while (h < s.Height()) h *= 2;
  auto t = std::make_unique<Surface>(w, h, PixelFormat::Xrgb8888);
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      uint32_t v;
      std::memcpy(&v, s.Data() + y * s.Pitch() + 4 * x, 4);
      Put(*t, x, y, v == key ? key & 0xFFFFFFu : v | 0xFF000000u);
    }
  t->SetColorKey(key & 0xFFFFFFu);
  return t;
}

// One sprite set (sizes), ready on both sides.
struct Sprites {
  Depth depth;
  std::vector<std::unique_ptr<Surface>> ours;
  std::vector<std::unique_ptr<Surface>> textures;
  std::vector<platform::blit::OpaqueRuns> runs;
  const platform::blit::KeyedForm* form;  // the vector form a Sse2 or Avx2 side times, found once
  std::vector<SDL_Surface*> sdl;
  Sprites(int bits, const std::vector<int>& sizes, Shape shape, Side side) : depth(For(bits)), form(FormOf(side)) {
    for (int size : sizes) {
      auto s = std::make_unique<Surface>(size, size, depth.format);
      Paint(*s, depth.key, shape);
      s->SetColorKey(depth.key);
      if (side == Side::Quad) {
        textures.push_back(TextureOf(*s, depth.key));
      } else if (side == Side::Runs) {
        runs.emplace_back();
        platform::blit::BuildOpaqueRuns(s->Data(), s->Pitch(), size, size, s->BytesPerPixel(), depth.key, &runs.back());
      } else if (side != Side::Ours && side != Side::OursPlain && !OursToo(side)) {
        sdl.push_back(SdlCopy(*s, depth, side));
      }
      ours.push_back(std::move(s));
    }
  }
  ~Sprites() {
    for (SDL_Surface* s : sdl) SDL_FreeSurface(s);
  }
};

// Draws sprite I at (X, Y) of DST, clipped to it as the game's draw clips.
void Draw(Side side, Sprites& sp, size_t i, Surface& dst, SDL_Surface* sdlDst, int x, int y) {
  const Surface& s = *sp.ours[i];
  if (side == Side::Quad) {  // the states the game's frame sets for every quad
    platform::QuadBlendState st;
    st.blendEnable = true;
    st.source = platform::Blend::SrcAlpha;
    st.destination = platform::Blend::InvSrcAlpha;
    st.modulateAlpha = st.modulateColour = st.colorKeyEnable = true;
    const Surface& t = *sp.textures[i];
    platform::DrawTexturedQuad(dst, Rect{0, 0, dst.Width(), dst.Height()}, t, x, y, t.Width(), t.Height(),
                               0xFFFFFFFFu, st);
    return;
  }
  if (OursToo(side)) {
    int l = std::max(x, 0), t = std::max(y, 0);
    int r = std::min(x + s.Width(), dst.Width()), b = std::min(y + s.Height(), dst.Height());
    if (l >= r || t >= b) return;
    const int bpp = s.BytesPerPixel();
    uint8_t* dp = dst.Data() + t * dst.Pitch() + l * bpp;
    if (side == Side::Runs) {
      platform::blit::CopyRuns(dp, dst.Pitch(), s.Data(), s.Pitch(), sp.runs[i], l - x, t - y, r - x, b - y, bpp);
      return;
    }
    const platform::blit::KeyedForm& form = *sp.form;
    const uint8_t* src = s.Data() + (t - y) * s.Pitch() + (l - x) * bpp;
    if (bpp == 2)
      form.keyed16(dp, dst.Pitch(), src, s.Pitch(), r - l, b - t, static_cast<uint16_t>(sp.depth.key));
    else
      form.keyed32(dp, dst.Pitch(), src, s.Pitch(), r - l, b - t, sp.depth.key);
    return;
  }
  if (side == Side::Ours || side == Side::OursPlain) {
    int l = std::max(x, 0), t = std::max(y, 0);
    int r = std::min(x + s.Width(), dst.Width()), b = std::min(y + s.Height(), dst.Height());
    if (l >= r || t >= b) return;
    dst.BltFast(l, t, *sp.ours[i], Rect{l - x, t - y, r - x, b - y}, side == Side::Ours);
    return;
  }
  SDL_Rect d{x, y, s.Width(), s.Height()};
  SDL_BlitSurface(sp.sdl[i], nullptr, sdlDst, &d);
}

// Positions spread over the frame, some hanging over its edges, so caches see a real frame's pattern.
void Place(int n, int size, int* x, int* y) {
  *x = (n * 37) % (kDstW + size) - size / 2;
  *y = (n * 53) % (kDstH + size) - size / 2;
}

bool SamePixels(const Surface& a, const Surface& b) {
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Data() + y * a.Pitch(), b.Data() + y * b.Pitch(), static_cast<size_t>(a.Width()) * a.BytesPerPixel()))
      return false;
  return true;
}

// The colours of two 32-bit pictures (a quad writes its texels' opaque alpha into the top byte).
bool SameColours(const Surface& a, const Surface& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      uint32_t u, v;
      std::memcpy(&u, a.Data() + y * a.Pitch() + 4 * x, 4);
      std::memcpy(&v, b.Data() + y * b.Pitch() + 4 * x, 4);
      if ((u ^ v) & 0xFFFFFFu) return false;
    }
  return true;
}

// Before timing: a frame's worth of draws on each side of the pairing must leave the same pixels.
bool CheckPairing(int bits, const std::vector<int>& sizes, Shape shape, Side side) {
  const bool keyed = side == Side::SdlRle || side == Side::SdlKey || side == Side::Quad || OursToo(side);
  Sprites ours(bits, sizes, shape, keyed ? Side::Ours : Side::OursPlain);
  Sprites theirs(bits, sizes, shape, side);
  Depth d = For(bits);
  Surface a(kDstW, kDstH, d.format), b(kDstW, kDstH, d.format);
  a.Fill(0x1234);
  b.Fill(0x1234);
  SDL_Surface* sb = Wrap(b, d);
  for (int n = 0; n < 300; ++n) {
    size_t i = static_cast<size_t>(n) % sizes.size();
    int x, y;
    Place(n, sizes[i], &x, &y);
    Draw(keyed ? Side::Ours : Side::OursPlain, ours, i, a, nullptr, x, y);
    Draw(side, theirs, i, b, sb, x, y);
  }
  SDL_FreeSurface(sb);
  return side == Side::Quad ? SameColours(a, b) : SamePixels(a, b);
}

void Run(benchmark::State& state, Side side, Shape shape, const std::vector<int>& sizes) {
  const int bits = static_cast<int>(state.range(0));
  if ((side == Side::Sse2 || side == Side::Avx2) && !FormOf(side)) {
    state.SkipWithError("this processor lacks that form");
    return;
  }
  Side pairing = side == Side::Ours ? Side::SdlRle : side == Side::OursPlain ? Side::SdlPlain : side;
  if (!CheckPairing(bits, sizes, shape, pairing)) {
    state.SkipWithError("the two sides leave different pixels");
    return;
  }
  Sprites sp(bits, sizes, shape, side);
  Surface dst(kDstW, kDstH, sp.depth.format);
  SDL_Surface* sdlDst = Wrap(dst, sp.depth);
  int n = 0;
  int64_t pixels = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < sizes.size(); ++i, ++n) {
      int x, y;
      Place(n, sizes[i], &x, &y);
      Draw(side, sp, i, dst, sdlDst, x, y);
      pixels += static_cast<int64_t>(sizes[i]) * sizes[i];
    }
    benchmark::DoNotOptimize(dst.Data());
  }
  state.SetItemsProcessed(pixels);
  SDL_FreeSurface(sdlDst);
}

// One sprite of the given size per iteration.
template <Side S, Shape H>
void Sprite(benchmark::State& state) {
  Run(state, S, H, {static_cast<int>(state.range(1))});
}

// A frame's mix: 150 round sprites of 20 to 60 pixels per iteration.
template <Side S>
void FrameMix(benchmark::State& state) {
  std::vector<int> sizes;
  for (int i = 0; i < 150; ++i) sizes.push_back(20 + (i % 5) * 10);
  Run(state, S, Shape::Round, sizes);
}

void SpriteArgs(benchmark::internal::Benchmark* b) {
  for (int bits : {16, 32})
    for (int size : {8, 12, 16, 24, 32, 40, 48, 64, 128, 256}) b->Args({bits, size});
  b->ArgNames({"bits", "size"});
}
void QuadArgs(benchmark::internal::Benchmark* b) {
  for (int size : {8, 12, 16, 24, 32, 40, 48, 64, 128, 256}) b->Args({32, size});
  b->ArgNames({"bits", "size"});
}
void MixArgs(benchmark::internal::Benchmark* b) { b->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond); }

BENCHMARK(Sprite<Side::Ours, Shape::Round>)->Name("KeyedRound/ours")->Apply(SpriteArgs);
BENCHMARK(Sprite<Side::SdlRle, Shape::Round>)->Name("KeyedRound/sdl_rle")->Apply(SpriteArgs);
BENCHMARK(Sprite<Side::SdlKey, Shape::Round>)->Name("KeyedRound/sdl_key")->Apply(SpriteArgs);
BENCHMARK(Sprite<Side::Ours, Shape::Speckled>)->Name("KeyedSpeckled/ours")->Apply(SpriteArgs);
BENCHMARK(Sprite<Side::SdlRle, Shape::Speckled>)->Name("KeyedSpeckled/sdl_rle")->Apply(SpriteArgs);
BENCHMARK(Sprite<Side::SdlKey, Shape::Speckled>)->Name("KeyedSpeckled/sdl_key")->Apply(SpriteArgs);
BENCHMARK(Sprite<Side::OursPlain, Shape::Round>)->Name("Plain/ours")->Apply(SpriteArgs);
BENCHMARK(Sprite<Side::SdlPlain, Shape::Round>)->Name("Plain/sdl")->Apply(SpriteArgs);
BENCHMARK(Sprite<Side::Quad, Shape::Round>)->Name("KeyedRound/quad")->Apply(QuadArgs);
BENCHMARK(Sprite<Side::Runs, Shape::Round>)->Name("KeyedRound/runs")->Apply(SpriteArgs);
BENCHMARK(Sprite<Side::Avx2, Shape::Round>)->Name("KeyedRound/avx2")->Apply(SpriteArgs);
BENCHMARK(Sprite<Side::Sse2, Shape::Round>)->Name("KeyedRound/sse2")->Apply(SpriteArgs);
BENCHMARK(FrameMix<Side::Ours>)->Name("KeyedMix150/ours")->Apply(MixArgs);
BENCHMARK(FrameMix<Side::Runs>)->Name("KeyedMix150/runs")->Apply(MixArgs);
BENCHMARK(FrameMix<Side::Avx2>)->Name("KeyedMix150/avx2")->Apply(MixArgs);
BENCHMARK(FrameMix<Side::Quad>)->Name("KeyedMix150/quad")->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameMix<Side::SdlRle>)->Name("KeyedMix150/sdl_rle")->Apply(MixArgs);
BENCHMARK(FrameMix<Side::SdlKey>)->Name("KeyedMix150/sdl_key")->Apply(MixArgs);

}  // namespace

BENCHMARK_MAIN();
