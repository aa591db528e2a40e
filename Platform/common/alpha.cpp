// The constant-alpha blend with SSE2: four 32-bit or eight 16-bit pixels per step.
#include "platform/alpha.h"

#include <cstring>

#include "common/alpha_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

#if defined(__SSE2__)

// Two pairs per step. The pair formula works per byte, so both pairs of a step
// are independent; a pair whose two sources equal the key as whole values stays
// as it was, and so does every pixel whose colour bits equal it.
void Row32Sse2(uint8_t* d, const uint8_t* s, int w, uint32_t key, int a) {
  const int pairPixels = (w / 2) * 2;
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_set1_epi16(static_cast<int16_t>(a));
  const __m128i keyV = _mm_set1_epi32(static_cast<int32_t>(key));
  const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 4 <= pairPixels; i += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
    __m128i eqWhole = _mm_cmpeq_epi32(sv, keyV);
    __m128i eqColour = _mm_cmpeq_epi32(_mm_and_si128(sv, colourMask), keyV);
    __m128i pairSkip = _mm_and_si128(eqWhole, _mm_shuffle_epi32(eqWhole, _MM_SHUFFLE(2, 3, 0, 1)));
    __m128i keep = _mm_or_si128(pairSkip, eqColour);
    if (_mm_movemask_epi8(keep) == 0xFFFF) continue;  // all four are key: nothing to do
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
    __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
    __m128i dLo = _mm_unpacklo_epi8(dv, zero), dHi = _mm_unpackhi_epi8(dv, zero);
    __m128i rLo = _mm_sub_epi16(_mm_add_epi16(dLo, _mm_srli_epi16(_mm_mullo_epi16(sLo, alpha), 8)),
                                _mm_srli_epi16(_mm_mullo_epi16(dLo, alpha), 8));
    __m128i rHi = _mm_sub_epi16(_mm_add_epi16(dHi, _mm_srli_epi16(_mm_mullo_epi16(sHi, alpha), 8)),
                                _mm_srli_epi16(_mm_mullo_epi16(dHi, alpha), 8));
    __m128i blended = _mm_packus_epi16(rLo, rHi);
    __m128i out = _mm_or_si128(_mm_and_si128(keep, dv), _mm_andnot_si128(keep, blended));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), out);
  }
  // The pairs left over and the last single pixel go the plain way.
  alpha::Row32Scalar(d + 4 * i, s + 4 * i, w - i, key, a);
}

// Eight pixels per step; every field is d + floor((s-d)*a/256) with 16-bit multiplies.
void Row16Sse2(uint8_t* d, const uint8_t* s, int w, uint16_t key, int a, bool is565) {
  const __m128i alpha = _mm_set1_epi16(static_cast<int16_t>(a));
  const __m128i keyV = _mm_set1_epi16(static_cast<int16_t>(key));
  const __m128i five = _mm_set1_epi16(31);
  const __m128i gMask = _mm_set1_epi16(is565 ? 63 : 31);
  const int rShift = is565 ? 11 : 10;
  const __m128i rShiftV = _mm_cvtsi32_si128(rShift);
  int i = 0;
  for (; i + 8 <= w; i += 8) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2 * i));
    __m128i keep = _mm_cmpeq_epi16(sv, keyV);
    if (_mm_movemask_epi8(keep) == 0xFFFF) continue;
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 2 * i));
    __m128i sr = _mm_and_si128(_mm_srl_epi16(sv, rShiftV), five);
    __m128i dr = _mm_and_si128(_mm_srl_epi16(dv, rShiftV), five);
    __m128i sg = _mm_and_si128(_mm_srli_epi16(sv, 5), gMask);
    __m128i dg = _mm_and_si128(_mm_srli_epi16(dv, 5), gMask);
    __m128i sb = _mm_and_si128(sv, five);
    __m128i db = _mm_and_si128(dv, five);
    __m128i r = _mm_add_epi16(dr, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(sr, dr), alpha), 8));
    __m128i g = _mm_add_epi16(dg, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(sg, dg), alpha), 8));
    __m128i b = _mm_add_epi16(db, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(sb, db), alpha), 8));
    __m128i blended = _mm_or_si128(_mm_or_si128(_mm_sll_epi16(r, rShiftV), _mm_slli_epi16(g, 5)), b);
    __m128i out = _mm_or_si128(_mm_and_si128(keep, dv), _mm_andnot_si128(keep, blended));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * i), out);
  }
  alpha::Row16Scalar(d + 2 * i, s + 2 * i, w - i, key, a, is565);
}

#else

void Row32Sse2(uint8_t* d, const uint8_t* s, int w, uint32_t key, int a) { alpha::Row32Scalar(d, s, w, key, a); }
void Row16Sse2(uint8_t* d, const uint8_t* s, int w, uint16_t key, int a, bool is565) {
  alpha::Row16Scalar(d, s, w, key, a, is565);
}

#endif

}  // namespace

void AlphaBlendMmx(const BlendParams& p) {
  const uint32_t key = p.useKey ? p.keyColor : 0xFFFFFFFFu;
  const int a = p.alpha;
  if (p.width <= 0 || p.height <= 0) return;
  for (int y = 0; y < p.height; ++y) {
    uint8_t* d = p.destination + static_cast<intptr_t>(y) * p.destinationPitch;
    const uint8_t* s = p.source + static_cast<intptr_t>(y) * p.sourcePitch;
    switch (p.bitsPerPixel) {
      case 32: Row32Sse2(d, s, p.width, key, a); break;
      case 24: alpha::Row24Scalar(d, s, p.width, key, a); break;
      case 16: Row16Sse2(d, s, p.width, static_cast<uint16_t>(key), a, p.is565 != 0); break;
      default: return;
    }
  }
}

}  // namespace platform
