// The textured-quad rasteriser: a plain per-pixel form and an SSE2 form for texture-sized alpha-blended quads.
#include <algorithm>
#include <cstring>

#include "platform/quad.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

inline int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline int Factor(Blend f, int a) {
  switch (f) {
    case Blend::Zero: return 0;
    case Blend::One: return 255;
    case Blend::SrcAlpha: return a;
    case Blend::InvSrcAlpha: return 255 - a;
  }
  return 0;
}

struct Span {
  int x0, x1, y0, y1;  // target pixels covered, half open
};

bool ClipSpan(const Surface& target, const Rect& clip, int x, int y, int w, int h, Span* s) {
  s->x0 = std::max({x, clip.left, 0});
  s->y0 = std::max({y, clip.top, 0});
  s->x1 = std::min({x + w, clip.right, target.Width()});
  s->y1 = std::min({y + h, clip.bottom, target.Height()});
  return w > 0 && h > 0 && s->x0 < s->x1 && s->y0 < s->y1;
}

// Texel column of target column PX: exact for texture-sized quads, nearest otherwise.
inline int TexelIndex(int p, int origin, int size, int texSize) {
  int i = static_cast<int>(((2LL * (p - origin) + 1) * texSize) / (2LL * size));
  return std::min(std::max(i, 0), texSize - 1);
}

void ReadTarget(const uint8_t* p, PixelFormat f, int c[4]) {
  if (f == PixelFormat::Xrgb8888) {
    for (int k = 0; k < 4; ++k) c[k] = p[k];  // b, g, r, a in memory order
    return;
  }
  uint16_t v;
  std::memcpy(&v, p, 2);
  int r, g, b;
  if (f == PixelFormat::Rgb565) {
    r = (v >> 11) & 31; g = (v >> 5) & 63; b = v & 31;
    c[1] = (g << 2) | (g >> 4);
  } else {
    r = (v >> 10) & 31; g = (v >> 5) & 31; b = v & 31;
    c[1] = (g << 3) | (g >> 2);
  }
  c[0] = (b << 3) | (b >> 2);
  c[2] = (r << 3) | (r >> 2);
  c[3] = 255;
}

void WriteTarget(uint8_t* p, PixelFormat f, const int c[4]) {
  if (f == PixelFormat::Xrgb8888) {
    for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(c[k]);
    return;
  }
  uint16_t v;
  if (f == PixelFormat::Rgb565) v = static_cast<uint16_t>(((c[2] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[0] >> 3));
  else v = static_cast<uint16_t>(((c[2] >> 3) << 10) | ((c[1] >> 3) << 5) | (c[0] >> 3));
  std::memcpy(p, &v, 2);
}

#if defined(__SSE2__)
// Four texels at a time; texels whose alpha comes out 0 leave the target as it was,
// so the transparent margin of a texture costs one test per four pixels.
void BlendRowSse2(uint8_t* d, const uint8_t* t, int n, int vertexAlpha, bool modulateAlpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c128 = _mm_set1_epi16(128);
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
  const __m128i va = _mm_set1_epi32(vertexAlpha);
  auto div255 = [&](__m128i x) {
    x = _mm_add_epi16(x, c128);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i tv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 4 * i));
    __m128i a = _mm_srli_epi32(tv, 24);
    if (modulateAlpha) a = div255(_mm_mullo_epi16(a, va));  // both below 256: the 16-bit product is exact
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    __m128i sv = _mm_or_si128(_mm_and_si128(tv, colourMask), _mm_slli_epi32(a, 24));
    __m128i a4 = _mm_or_si128(a, _mm_slli_epi32(a, 8));
    a4 = _mm_or_si128(a4, _mm_slli_epi32(a4, 16));
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
    __m128i aLo = _mm_unpacklo_epi8(a4, zero), aHi = _mm_unpackhi_epi8(a4, zero);
    __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
    __m128i dLo = _mm_unpacklo_epi8(dv, zero), dHi = _mm_unpackhi_epi8(dv, zero);
    __m128i rLo = _mm_add_epi16(div255(_mm_mullo_epi16(sLo, aLo)),
                                div255(_mm_mullo_epi16(dLo, _mm_sub_epi16(c255, aLo))));
    __m128i rHi = _mm_add_epi16(div255(_mm_mullo_epi16(sHi, aHi)),
                                div255(_mm_mullo_epi16(dHi, _mm_sub_epi16(c255, aHi))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), _mm_packus_epi16(rLo, rHi));
  }
  for (; i < n; ++i) {
    uint32_t tx;
    std::memcpy(&tx, t + 4 * i, 4);
    int a = static_cast<int>(tx >> 24);
    if (modulateAlpha) a = Div255(a * vertexAlpha);
    int s[4] = {static_cast<int>(tx & 255), static_cast<int>((tx >> 8) & 255), static_cast<int>((tx >> 16) & 255), a};
    for (int k = 0; k < 4; ++k) d[4 * i + k] = static_cast<uint8_t>(std::min(255, Div255(s[k] * a) + Div255(d[4 * i + k] * (255 - a))));
  }
}
#endif

}  // namespace

TextureFormat ArgbTextureFormat() {
  TextureFormat f;
  f.flags = kFormatRgb | kFormatAlphaPixels;
  f.bitCount = 32;
  f.alphaMask = 0xFF000000u;
  f.redMask = 0x00FF0000u;
  f.greenMask = 0x0000FF00u;
  f.blueMask = 0x000000FFu;
  return f;
}

void DrawTexturedQuadReference(Surface& target, const Rect& clip, const Surface& texture, int x, int y, int w,
                               int h, uint32_t diffuse, const QuadBlendState& st) {
  Span s;
  if (texture.Format() != PixelFormat::Xrgb8888 || texture.Width() <= 0 || texture.Height() <= 0) return;
  if (!ClipSpan(target, clip, x, y, w, h, &s)) return;
  const int dv[4] = {static_cast<int>(diffuse & 255), static_cast<int>((diffuse >> 8) & 255),
                     static_cast<int>((diffuse >> 16) & 255), static_cast<int>(diffuse >> 24)};
  const bool keyed = st.colorKeyEnable && texture.HasColorKey();
  const uint32_t key = texture.ColorKey() & 0xFFFFFFu;
  const int tb = target.BytesPerPixel();
  for (int py = s.y0; py < s.y1; ++py) {
    const int ty = TexelIndex(py, y, h, texture.Height());
    const uint8_t* trow = texture.Data() + static_cast<intptr_t>(ty) * texture.Pitch();
    uint8_t* drow = target.Data() + static_cast<intptr_t>(py) * target.Pitch();
    for (int px = s.x0; px < s.x1; ++px) {
      uint32_t tx;
      std::memcpy(&tx, trow + 4 * TexelIndex(px, x, w, texture.Width()), 4);
      if (keyed && (tx & 0xFFFFFFu) == key) continue;
      int a = static_cast<int>(tx >> 24);
      if (st.modulateAlpha) a = Div255(a * dv[3]);
      int c[4];
      for (int k = 0; k < 3; ++k) {
        int t = static_cast<int>((tx >> (8 * k)) & 255);
        c[k] = st.modulateColour ? Div255(t * dv[k]) : t;
      }
      c[3] = a;
      uint8_t* p = drow + tb * px;
      if (st.blendEnable) {
        int d[4];
        ReadTarget(p, target.Format(), d);
        const int fs = Factor(st.source, a), fd = Factor(st.destination, a);
        for (int k = 0; k < 4; ++k) c[k] = std::min(255, Div255(c[k] * fs) + Div255(d[k] * fd));
      }
      WriteTarget(p, target.Format(), c);
    }
  }
}

void DrawTexturedQuad(Surface& target, const Rect& clip, const Surface& texture, int x, int y, int w, int h,
                      uint32_t diffuse, const QuadBlendState& st) {
#if defined(__SSE2__)
  // The game's own case: a texture-sized quad blended by its alpha over a 32-bit
  // buffer, with the vertex colour white.
  const bool whiteColour = !st.modulateColour || (diffuse & 0xFFFFFFu) == 0xFFFFFFu;
  if (target.Format() == PixelFormat::Xrgb8888 && texture.Format() == PixelFormat::Xrgb8888 &&
      w == texture.Width() && h == texture.Height() && st.blendEnable && st.source == Blend::SrcAlpha &&
      st.destination == Blend::InvSrcAlpha && whiteColour && !(st.colorKeyEnable && texture.HasColorKey())) {
    Span s;
    if (!ClipSpan(target, clip, x, y, w, h, &s)) return;
    const int vertexAlpha = static_cast<int>(diffuse >> 24);
    for (int py = s.y0; py < s.y1; ++py) {
      const uint8_t* trow = texture.Data() + static_cast<intptr_t>(py - y) * texture.Pitch() + 4 * (s.x0 - x);
      uint8_t* drow = target.Data() + static_cast<intptr_t>(py) * target.Pitch() + 4 * s.x0;
      BlendRowSse2(drow, trow, s.x1 - s.x0, vertexAlpha, st.modulateAlpha);
    }
    return;
  }
#endif
  DrawTexturedQuadReference(target, clip, texture, x, y, w, h, diffuse, st);
}

}  // namespace platform
