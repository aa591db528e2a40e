// The vector blitters: SSE2 everywhere on x86-64, AVX2 where the processor has it; the widest one runs.
#include "platform/blit.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Copies rectangles of pixels, either whole or leaving out those that match a key colour. Keyed16
// and Keyed32 turn away empty sizes, then call the form that Widest chose on first use from the
// table in BuildForms; KeyedForms hands out that same table. The vector forms take full steps and
// finish each row with single pixels, so they stay within the width. They must agree pixel for
// pixel, because the processor decides which one runs.
#define PLINKAR_X86 1
#endif

namespace platform::blit {
namespace {

#ifdef PLINKAR_X86
// Eight (16-bit) or four (32-bit) pixels at a time: where the source is the key,
// keep the destination. Compare-and-select avoids a branch per pixel.
void Keyed16Sse2(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key) {
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  for (int y = 0; y < h; ++y) {
    // The row offset is computed in pointer width, so a large picture does not overflow int and a
    // negative pitch walks upwards.
    uint16_t* d = reinterpret_cast<uint16_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint16_t* s = reinterpret_cast<const uint16_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
      __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      __m128i m = _mm_cmpeq_epi16(sv, k);
      // No key among the eight: the source is stored as it is, without reading the destination.
      if (_mm_movemask_epi8(m) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
        continue;
      }
      __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      // m is all ones in the lanes where the source is the key; those get back the destination
      // value just read, the others take the source.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_and_si128(m, dv), _mm_andnot_si128(m, sv)));
    }
    for (; x < w; ++x)
      if (s[x] != key) d[x] = s[x];
  }
}

// The top byte takes no part in the comparison: with key 0x00FF00FF, a source pixel 0x80FF00FF is
// left out too. Copied pixels keep their top byte, since the unmasked value is stored.
void Keyed32Sse2(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t key) {
  const __m128i k = _mm_set1_epi32(static_cast<int>(key & 0x00FFFFFFu));
  const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
  const uint32_t key24 = key & 0x00FFFFFFu;
  for (int y = 0; y < h; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
      __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      __m128i m = _mm_cmpeq_epi32(_mm_and_si128(sv, mask), k);
      if (_mm_movemask_epi8(m) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
        continue;
      }
      __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_and_si128(m, dv), _mm_andnot_si128(m, sv)));
    }
    for (; x < w; ++x)
      if ((s[x] & 0x00FFFFFFu) != key24) d[x] = s[x];
  }
}

// The attribute allows AVX2 instructions in this function alone, whatever the rest of the file is
// built for. Calling it on a processor without them would fault, so it has to be reached through
// the table's supported flag.
__attribute__((target("avx2"))) void Keyed16Avx2(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch,
                                                  int w, int h, uint16_t key) {
  const __m256i k = _mm256_set1_epi16(static_cast<short>(key));
  for (int y = 0; y < h; ++y) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint16_t* s = reinterpret_cast<const uint16_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    int x = 0;
    for (; x + 16 <= w; x += 16) {
      __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
      __m256i m = _mm256_cmpeq_epi16(sv, k);
      // testz answers 1 when m has no bit set, that is, when none of the sixteen pixels is the
      // key.
      if (_mm256_testz_si256(m, m)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sv);
        continue;
      }
      __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
      // Takes dv where the mask byte's top bit is set. The comparison fills whole lanes, so both
      // bytes of a pixel go the same way.
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_blendv_epi8(sv, dv, m));
    }
    // At most fifteen pixels remain, so one half step is enough: a width of 27 goes as 16 + 8 + 3.
    if (x + 8 <= w) {  // the common sprite widths leave a half step
      const __m128i k8 = _mm256_castsi256_si128(k);
      __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      __m128i m = _mm_cmpeq_epi16(sv, k8);
      __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_blendv_epi8(sv, dv, m));
      x += 8;
    }
    for (; x < w; ++x)
      if (s[x] != key) d[x] = s[x];
  }
}

// Same course as the 16-bit form with half as many pixels per step: a width of 15 goes as 8 + 4 +
// 3. The key test ignores the top byte, as in the SSE2 form.
__attribute__((target("avx2"))) void Keyed32Avx2(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch,
                                                  int w, int h, uint32_t key) {
  const __m256i k = _mm256_set1_epi32(static_cast<int>(key & 0x00FFFFFFu));
  const __m256i mask = _mm256_set1_epi32(0x00FFFFFF);
  const uint32_t key24 = key & 0x00FFFFFFu;
  for (int y = 0; y < h; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
      __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
      __m256i m = _mm256_cmpeq_epi32(_mm256_and_si256(sv, mask), k);
      if (_mm256_testz_si256(m, m)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sv);
        continue;
      }
      __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_blendv_epi8(sv, dv, m));
    }
    if (x + 4 <= w) {
      __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      // Every lane of mask and k holds the same value, so their low halves serve as the 128-bit
      // constants.
      __m128i m = _mm_cmpeq_epi32(_mm_and_si128(sv, _mm256_castsi256_si128(mask)), _mm256_castsi256_si128(k));
      __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_blendv_epi8(sv, dv, m));
      x += 4;
    }
    for (; x < w; ++x)
      if ((s[x] & 0x00FFFFFFu) != key24) d[x] = s[x];
  }
}

#endif

// The table is static, so pointers and spans into it stay valid after the return. Its entries must
// run from narrow to wide, because Widest relies on that order.
const KeyedForm* BuildForms(size_t& count) {
  static const KeyedForm forms[] = {
      {"scalar", true, &Keyed16Scalar, &Keyed32Scalar},
#ifdef PLINKAR_X86
      {"sse2", true, &Keyed16Sse2, &Keyed32Sse2},
      {"avx2", static_cast<bool>(__builtin_cpu_supports("avx2")), &Keyed16Avx2, &Keyed32Avx2},
#endif
  };
  count = sizeof forms / sizeof forms[0];
  return forms;
}

// The widest supported form, chosen once.
const KeyedForm& Widest() {
  // Initialised once, even if several threads make the first call together; later calls only read
  // the reference.
  static const KeyedForm& widest = [] () -> const KeyedForm& {
    size_t count = 0;
    const KeyedForm* forms = BuildForms(count);
    size_t best = 0;
    // The last supported entry wins. Without AVX2 that is index 1, sse2, on x86; elsewhere the
    // scalar entry at index 0 is the only one.
    for (size_t i = 0; i < count; ++i)
      if (forms[i].supported) best = i;
    return forms[best];
  }();
  return widest;
}

}  // namespace

// Unsupported forms are listed too, so a caller must check supported before calling through an
// entry.
std::span<const KeyedForm> KeyedForms() {
  size_t count = 0;
  const KeyedForm* forms = BuildForms(count);
  return {forms, count};
}

void Copy(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int rowBytes, int rows) {
  if (rowBytes <= 0 || rows <= 0) return;
  // With no gap between rows on either side the block goes in one move: 30 rows of 420 bytes are
  // 12600. Otherwise each row is moved by itself, which leaves the destination's bytes between
  // rows untouched. Source and destination must not overlap, as memcpy requires.
  if (dstPitch == srcPitch && dstPitch == rowBytes) {
    std::memcpy(dst, src, static_cast<size_t>(rowBytes) * rows);
    return;
  }
  for (int y = 0; y < rows; ++y)
    std::memcpy(dst + static_cast<ptrdiff_t>(y) * dstPitch, src + static_cast<ptrdiff_t>(y) * srcPitch, rowBytes);
}

void Keyed16(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key) {
  if (w <= 0 || h <= 0) return;
  Widest().keyed16(dst, dstPitch, src, srcPitch, w, h, key);
}

void Keyed32(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t key) {
  if (w <= 0 || h <= 0) return;
  Widest().keyed32(dst, dstPitch, src, srcPitch, w, h, key);
}

}  // namespace platform::blit
