// The textured-quad rasteriser: a plain per-pixel form and an SSE2 form for the texture-sized blended quads the game draws.
#include <algorithm>
#include <cstring>

#include "platform/blit.h"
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

// What one quad's pixels share: the target's format, the vertex colour and the blend.
struct Shading {
  PixelFormat format;
  int targetBytes;
  int dv[4];  // the vertex colour: b, g, r, a
  QuadBlendState st;
  bool keyed;
  uint32_t key;
};

Shading ShadingOf(const Surface& target, const Surface& texture, uint32_t diffuse, const QuadBlendState& st) {
  Shading sh;
  sh.format = target.Format();
  sh.targetBytes = target.BytesPerPixel();
  sh.dv[0] = static_cast<int>(diffuse & 255);
  sh.dv[1] = static_cast<int>((diffuse >> 8) & 255);
  sh.dv[2] = static_cast<int>((diffuse >> 16) & 255);
  sh.dv[3] = static_cast<int>(diffuse >> 24);
  sh.st = st;
  sh.keyed = st.colorKeyEnable && texture.HasColorKey();
  sh.key = texture.ColorKey() & 0xFFFFFFu;
  return sh;
}

// One texel onto one target pixel: the formula every form of the rasteriser follows.
void ShadePixel(uint8_t* p, uint32_t tx, const Shading& sh) {
  const QuadBlendState& st = sh.st;
  if (sh.keyed && (tx & 0xFFFFFFu) == sh.key) return;
  int a = static_cast<int>(tx >> 24);
  if (st.modulateAlpha) a = Div255(a * sh.dv[3]);
  int c[4];
  for (int k = 0; k < 3; ++k) {
    int t = static_cast<int>((tx >> (8 * k)) & 255);
    c[k] = st.modulateColour ? Div255(t * sh.dv[k]) : t;
  }
  c[3] = a;
  if (st.blendEnable) {
    int d[4];
    ReadTarget(p, sh.format, d);
    const int fs = Factor(st.source, a), fd = Factor(st.destination, a);
    for (int k = 0; k < 4; ++k) c[k] = std::min(255, Div255(c[k] * fs) + Div255(d[k] * fd));
  }
  WriteTarget(p, sh.format, c);
}

bool KnownFactor(Blend f) {
  return f == Blend::Zero || f == Blend::One || f == Blend::SrcAlpha || f == Blend::InvSrcAlpha;
}

#if defined(__SSE2__)
// The blend of four texels over four target pixels held as b, g, r, a bytes, for any pair
// of the four factors; key texels (KEYMASK lanes) keep the target.
class BlendSse2 {
 public:
  explicit BlendSse2(const Shading& sh)
      : va_(_mm_set1_epi32(sh.dv[3])), key_(_mm_set1_epi32(static_cast<int>(sh.key))), sh_(sh) {
    const Blend s = sh.st.source, d = sh.st.destination;
    // Texels whose alpha comes out 0 leave the target as it was (the transparent margin
    // of a texture costs one test per four pixels); under the usual blend, opaque ones
    // replace it.
    zeroKeeps_ = (s == Blend::SrcAlpha || s == Blend::Zero) && (d == Blend::InvSrcAlpha || d == Blend::One);
    opaqueReplaces_ = s == Blend::SrcAlpha && d == Blend::InvSrcAlpha;
  }

  // The texels' alpha as the blend sees it, one per 32-bit lane.
  __m128i Alpha(__m128i tv) const {
    __m128i a = _mm_srli_epi32(tv, 24);
    if (sh_.st.modulateAlpha) a = Div(_mm_mullo_epi16(a, va_));  // both below 256: the 16-bit product is exact
    return a;
  }
  __m128i KeyMask(__m128i tv) const {
    if (!sh_.keyed) return _mm_setzero_si128();
    return _mm_cmpeq_epi32(_mm_and_si128(tv, _mm_set1_epi32(0x00FFFFFF)), key_);
  }
  bool ZeroKeeps() const { return zeroKeeps_; }
  bool OpaqueReplaces() const { return opaqueReplaces_; }

  // The source pixels (colour and blend alpha) over DV.
  __m128i Blend4(__m128i sv, __m128i a, __m128i dv) const {
    const __m128i zero = _mm_setzero_si128();
    __m128i a4 = _mm_or_si128(a, _mm_slli_epi32(a, 8));
    a4 = _mm_or_si128(a4, _mm_slli_epi32(a4, 16));
    const __m128i aLo = _mm_unpacklo_epi8(a4, zero), aHi = _mm_unpackhi_epi8(a4, zero);
    const __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
    const __m128i dLo = _mm_unpacklo_epi8(dv, zero), dHi = _mm_unpackhi_epi8(dv, zero);
    const __m128i rLo = _mm_add_epi16(Div(_mm_mullo_epi16(sLo, Factor16(sh_.st.source, aLo))),
                                      Div(_mm_mullo_epi16(dLo, Factor16(sh_.st.destination, aLo))));
    const __m128i rHi = _mm_add_epi16(Div(_mm_mullo_epi16(sHi, Factor16(sh_.st.source, aHi))),
                                      Div(_mm_mullo_epi16(dHi, Factor16(sh_.st.destination, aHi))));
    return _mm_packus_epi16(rLo, rHi);  // saturates: the min with 255
  }

 private:
  static __m128i Div(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  }
  static __m128i Factor16(Blend f, __m128i a) {
    switch (f) {
      case Blend::Zero: return _mm_setzero_si128();
      case Blend::One: return _mm_set1_epi16(255);
      case Blend::SrcAlpha: return a;
      case Blend::InvSrcAlpha: return _mm_sub_epi16(_mm_set1_epi16(255), a);
    }
    return _mm_setzero_si128();
  }

  __m128i va_, key_;
  const Shading& sh_;
  bool zeroKeeps_ = false, opaqueReplaces_ = false;
};

inline __m128i Select(__m128i mask, __m128i keep, __m128i value) {
  return _mm_or_si128(_mm_and_si128(mask, keep), _mm_andnot_si128(mask, value));
}

// A row onto a 32-bit target.
void BlendRow32(uint8_t* d, const uint8_t* t, int n, const Shading& sh) {
  const BlendSse2 b(sh);
  const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF), zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i tv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 4 * i));
    const __m128i keyMask = b.KeyMask(tv);
    if (_mm_movemask_epi8(keyMask) == 0xFFFF) continue;
    const __m128i a = b.Alpha(tv);
    const __m128i sv = _mm_or_si128(_mm_and_si128(tv, colourMask), _mm_slli_epi32(a, 24));
    __m128i* out = reinterpret_cast<__m128i*>(d + 4 * i);
    const bool noKeys = _mm_movemask_epi8(keyMask) == 0;
    if (b.ZeroKeeps() && _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    if (b.OpaqueReplaces() && noKeys && _mm_movemask_epi8(_mm_cmpeq_epi32(a, full)) == 0xFFFF) {
      _mm_storeu_si128(out, sv);
      continue;
    }
    const __m128i dv = _mm_loadu_si128(out);
    _mm_storeu_si128(out, Select(keyMask, dv, b.Blend4(sv, a, dv)));
  }
  // The last few texels singly; the clear and the opaque ones (most of a sprite's edge) the
  // quick way the groups above take them.
  for (; i < n; ++i) {
    uint32_t tx;
    std::memcpy(&tx, t + 4 * i, 4);
    if (!sh.keyed && (b.ZeroKeeps() || b.OpaqueReplaces())) {
      int a = static_cast<int>(tx >> 24);
      if (sh.st.modulateAlpha) a = Div255(a * sh.dv[3]);
      if (a == 0 && b.ZeroKeeps()) continue;
      if (a == 255 && b.OpaqueReplaces()) {
        std::memcpy(d + 4 * i, &tx, 4);  // an opaque texel's alpha is 255 already
        continue;
      }
    }
    ShadePixel(d + 4 * i, tx, sh);
  }
}

// A row onto a 16-bit target: its pixels widened to bytes as the plain form reads them,
// blended, and narrowed again.
void BlendRow16(uint8_t* d, const uint8_t* t, int n, const Shading& sh) {
  const BlendSse2 b(sh);
  const bool is565 = sh.format == PixelFormat::Rgb565;
  const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF), zero = _mm_setzero_si128();
  const __m128i m5 = _mm_set1_epi32(31), mg = _mm_set1_epi32(is565 ? 63 : 31), ff = _mm_set1_epi32(0xFF);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i tv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 4 * i));
    const __m128i keyMask = b.KeyMask(tv);
    if (_mm_movemask_epi8(keyMask) == 0xFFFF) continue;
    const __m128i a = b.Alpha(tv);
    // A 5-5-5 pixel written back loses its spare top bit, as the plain form writes it.
    if (is565 && b.ZeroKeeps() && _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    const __m128i sv = _mm_or_si128(_mm_and_si128(tv, colourMask), _mm_slli_epi32(a, 24));
    __m128i* out = reinterpret_cast<__m128i*>(d + 2 * i);
    const __m128i raw = _mm_unpacklo_epi16(_mm_loadl_epi64(out), zero);
    const __m128i bl = _mm_and_si128(raw, m5);
    const __m128i gr = _mm_and_si128(_mm_srli_epi32(raw, 5), mg);
    const __m128i rd = _mm_and_si128(_mm_srli_epi32(raw, is565 ? 11 : 10), m5);
    const __m128i b8 = _mm_or_si128(_mm_slli_epi32(bl, 3), _mm_srli_epi32(bl, 2));
    const __m128i g8 = is565 ? _mm_or_si128(_mm_slli_epi32(gr, 2), _mm_srli_epi32(gr, 4))
                             : _mm_or_si128(_mm_slli_epi32(gr, 3), _mm_srli_epi32(gr, 2));
    const __m128i r8 = _mm_or_si128(_mm_slli_epi32(rd, 3), _mm_srli_epi32(rd, 2));
    const __m128i dv = _mm_or_si128(_mm_or_si128(b8, _mm_slli_epi32(g8, 8)),
                                    _mm_or_si128(_mm_slli_epi32(r8, 16), _mm_set1_epi32(static_cast<int>(0xFF000000u))));
    const __m128i rv = b.Blend4(sv, a, dv);
    const __m128i nb = _mm_srli_epi32(_mm_and_si128(rv, ff), 3);
    const __m128i ng = _mm_srli_epi32(_mm_and_si128(_mm_srli_epi32(rv, 8), ff), is565 ? 2 : 3);
    const __m128i nr = _mm_srli_epi32(_mm_and_si128(_mm_srli_epi32(rv, 16), ff), 3);
    __m128i packed = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(nr, is565 ? 11 : 10), _mm_slli_epi32(ng, 5)), nb);
    packed = Select(keyMask, raw, packed);
    packed = _mm_srai_epi32(_mm_slli_epi32(packed, 16), 16);  // sign-extended, so the pack keeps the low 16 bits
    _mm_storel_epi64(out, _mm_packs_epi32(packed, packed));
  }
  for (; i < n; ++i) {
    uint32_t tx;
    std::memcpy(&tx, t + 4 * i, 4);
    ShadePixel(d + 2 * i, tx, sh);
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
  const Shading sh = ShadingOf(target, texture, diffuse, st);
  for (int py = s.y0; py < s.y1; ++py) {
    const int ty = TexelIndex(py, y, h, texture.Height());
    const uint8_t* trow = texture.Data() + static_cast<intptr_t>(ty) * texture.Pitch();
    uint8_t* drow = target.Data() + static_cast<intptr_t>(py) * target.Pitch();
    for (int px = s.x0; px < s.x1; ++px) {
      uint32_t tx;
      std::memcpy(&tx, trow + 4 * TexelIndex(px, x, w, texture.Width()), 4);
      ShadePixel(drow + sh.targetBytes * px, tx, sh);
    }
  }
}

void DrawTexturedQuad(Surface& target, const Rect& clip, const Surface& texture, int x, int y, int w, int h,
                      uint32_t diffuse, const QuadBlendState& st) {
#if defined(__SSE2__)
  // What the game and its self-test draw: texture-sized quads blended with the vertex colour
  // white, keyed or not, onto a 32-bit or a 16-bit buffer.
  const bool whiteColour = !st.modulateColour || (diffuse & 0xFFFFFFu) == 0xFFFFFFu;
  if (texture.Format() == PixelFormat::Xrgb8888 && w == texture.Width() && h == texture.Height() &&
      st.blendEnable && KnownFactor(st.source) && KnownFactor(st.destination) && whiteColour) {
    Span s;
    if (!ClipSpan(target, clip, x, y, w, h, &s)) return;
    const Shading sh = ShadingOf(target, texture, diffuse, st);
    const bool wide = target.Format() == PixelFormat::Xrgb8888;
    uint8_t* const pixels = target.Data();  // once: asking for the pixels tells the presenter they change
    const bool usualBlend = st.source == Blend::SrcAlpha && st.destination == Blend::InvSrcAlpha &&
                            (!st.modulateAlpha || sh.dv[3] == 255);
    // The usual blend at full vertex alpha of a texture that is only clear and opaque (every
    // sprite made from a keyed picture): the opaque texels replace the target, the rest leave
    // it, so the quad is the keyed copy of the same pixels.
    if (wide && usualBlend && texture.TexelRuns().binary) {
      // Only the texels that are not clear can change the target: the power-of-two margin is skipped.
      const blit::AlphaRuns& runs = texture.TexelRuns();
      const int x0 = std::max(s.x0, x + runs.boxLeft), x1 = std::min(s.x1, x + runs.boxRight);
      const int y0 = std::max(s.y0, y + runs.boxTop), y1 = std::min(s.y1, y + runs.boxBottom);
      if (x0 >= x1 || y0 >= y1) return;
      blit::OpaqueTexels(pixels + static_cast<intptr_t>(y0) * target.Pitch() + 4 * x0, target.Pitch(),
                         texture.Data() + static_cast<intptr_t>(y0 - y) * texture.Pitch() + 4 * (x0 - x),
                         texture.Pitch(), x1 - x0, y1 - y0, sh.keyed, sh.key);
      return;
    }
    // The usual blend at full vertex alpha: opaque texels replace the target and clear ones
    // leave it, so the texture's runs are copied or skipped and only the rest is blended.
    if (wide && !sh.keyed && usualBlend && !texture.TexelRuns().rowFirst.empty()) {
      const blit::AlphaRuns& runs = texture.TexelRuns();
      const int u0 = s.x0 - x, u1 = s.x1 - x;
      for (int py = s.y0; py < s.y1; ++py) {
        const int ty = py - y;
        const uint8_t* trow = texture.Data() + static_cast<intptr_t>(ty) * texture.Pitch();
        uint8_t* drow = pixels + static_cast<intptr_t>(py) * target.Pitch();
        for (uint32_t i = runs.rowFirst[ty], end = runs.rowFirst[ty + 1]; i < end; ++i) {
          const int a = std::max<int>(runs.start[i], u0), b = std::min<int>(runs.start[i] + runs.length[i], u1);
          if (a >= b || runs.kind[i] == blit::AlphaRuns::Clear) continue;
          uint8_t* d = drow + 4 * static_cast<intptr_t>(x + a);
          if (runs.kind[i] == blit::AlphaRuns::Opaque)
            std::memcpy(d, trow + 4 * a, static_cast<size_t>(b - a) * 4);
          else
            BlendRow32(d, trow + 4 * a, b - a, sh);
        }
      }
      return;
    }
    for (int py = s.y0; py < s.y1; ++py) {
      const uint8_t* trow = texture.Data() + static_cast<intptr_t>(py - y) * texture.Pitch() + 4 * (s.x0 - x);
      uint8_t* drow = pixels + static_cast<intptr_t>(py) * target.Pitch() + sh.targetBytes * s.x0;
      if (wide)
        BlendRow32(drow, trow, s.x1 - s.x0, sh);
      else
        BlendRow16(drow, trow, s.x1 - s.x0, sh);
    }
    return;
  }
#endif
  DrawTexturedQuadReference(target, clip, texture, x, y, w, h, diffuse, st);
}

}  // namespace platform
