// The vector blitters: SSE2 everywhere on x86-64, AVX2 where the processor has it.
#include "platform/blit.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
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
    uint16_t* d = reinterpret_cast<uint16_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint16_t* s = reinterpret_cast<const uint16_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
      __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      __m128i m = _mm_cmpeq_epi16(sv, k);
      if (_mm_movemask_epi8(m) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
        continue;
      }
      __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_and_si128(m, dv), _mm_andnot_si128(m, sv)));
    }
    for (; x < w; ++x)
      if (s[x] != key) d[x] = s[x];
  }
}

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
      if (_mm256_testz_si256(m, m)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sv);
        continue;
      }
      __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_blendv_epi8(sv, dv, m));
    }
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
      __m128i m = _mm_cmpeq_epi32(_mm_and_si128(sv, _mm256_castsi256_si128(mask)), _mm256_castsi256_si128(k));
      __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_blendv_epi8(sv, dv, m));
      x += 4;
    }
    for (; x < w; ++x)
      if ((s[x] & 0x00FFFFFFu) != key24) d[x] = s[x];
  }
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void Copy(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int rowBytes, int rows) {
  if (rowBytes <= 0 || rows <= 0) return;
  if (dstPitch == srcPitch && dstPitch == rowBytes) {
    std::memcpy(dst, src, static_cast<size_t>(rowBytes) * rows);
    return;
  }
  for (int y = 0; y < rows; ++y)
    std::memcpy(dst + static_cast<ptrdiff_t>(y) * dstPitch, src + static_cast<ptrdiff_t>(y) * srcPitch, rowBytes);
}

void Keyed16(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key) {
  if (w <= 0 || h <= 0) return;
#ifdef PLINKAR_X86
  if (HasAvx2()) return Keyed16Avx2(dst, dstPitch, src, srcPitch, w, h, key);
  return Keyed16Sse2(dst, dstPitch, src, srcPitch, w, h, key);
#else
  Keyed16Scalar(dst, dstPitch, src, srcPitch, w, h, key);
#endif
}

void Keyed32(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t key) {
  if (w <= 0 || h <= 0) return;
#ifdef PLINKAR_X86
  if (HasAvx2()) return Keyed32Avx2(dst, dstPitch, src, srcPitch, w, h, key);
  return Keyed32Sse2(dst, dstPitch, src, srcPitch, w, h, key);
#else
  Keyed32Scalar(dst, dstPitch, src, srcPitch, w, h, key);
#endif
}

}  // namespace platform::blit
