// The vector blitters: SSE2 everywhere on x86-64, AVX2 and AVX-512 where the processor has them; the widest one runs.
#include "platform/blit.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Gates every vector form in this file; without it the table in BuildForms holds the scalar entry
// alone.
#define PLINKAR_X86 1
#endif

namespace platform::blit {
namespace {

#ifdef PLINKAR_X86
// Eight (16-bit) or four (32-bit) pixels at a time: where the source is the key,
// keep the destination. Compare-and-select avoids a branch per pixel.
void Keyed16Sse2(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key) {
  // The cast to short only reinterprets the bits, so a key such as 0xF81F still matches the same
  // 16-bit pattern in each lane.
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  for (int y = 0; y < h; ++y) {
    // Pitches count bytes, so the row address is worked out on byte pointers before the cast to
    // pixels. Widening y first keeps the product from overflowing an int.
    uint16_t* d = reinterpret_cast<uint16_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint16_t* s = reinterpret_cast<const uint16_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
      // Unaligned loads and stores are used throughout, since a row may start at any pixel.
      __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      __m128i m = _mm_cmpeq_epi16(sv, k);
      // No key among the eight pixels: the group is stored as it is, without reading the
      // destination.
      if (_mm_movemask_epi8(m) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
        continue;
      }
      __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      // Lanes set in m take the old destination, the rest take the source. With key 0xF81F, source
      // F81F 1234 over destination AAAA BBBB gives AAAA 1234. The key's lanes are written back
      // with the value just read.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_and_si128(m, dv), _mm_andnot_si128(m, sv)));
    }
    // The pixels that fill no whole group go singly: a width of 21 takes two groups of eight, then
    // five here.
    for (; x < w; ++x)
      if (s[x] != key) d[x] = s[x];
  }
}

// Compares only the low 24 bits, so both 0x00FF00FF and 0x80FF00FF match a key of 0x00FF00FF,
// whatever top byte the key itself carries. Pixels that pass are copied whole, top byte included.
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
        // The unmasked source is stored; the masked copy serves the compare alone.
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

// Copies a texel only if its top byte is 255 and, when keyed, its colour is not the key. Nothing
// is blended here: a texel with a top byte of 254 leaves the destination as it was.
void OpaqueTexelsSse2(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, bool keyed,
                      uint32_t key) {
  const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u)), colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i k = _mm_set1_epi32(static_cast<int>(key & 0x00FFFFFFu));
  // All ones or all zeros, this switches the key test on or off inside the loop without a branch
  // per group.
  const __m128i keyLanes = keyed ? _mm_set1_epi32(-1) : _mm_setzero_si128();
  const uint32_t key24 = key & 0x00FFFFFFu;
  for (int y = 0; y < h; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
      const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(sv, top), top);
      // andnot inverts its first operand, so this reads "opaque and not the key". Keyed with
      // 0x00FF00FF, the texel 0xFFFF00FF is left out, 0xFF102030 is written and 0x80102030 is left
      // out.
      const __m128i write = _mm_andnot_si128(_mm_and_si128(keyLanes, _mm_cmpeq_epi32(_mm_and_si128(sv, colour), k)),
                                             opaque);
      // One bit per byte, so four per texel: 0 means nothing to write, 0xFFFF means all four, and
      // only a mixed group needs the destination read.
      const int m = _mm_movemask_epi8(write);
      if (m == 0) continue;
      if (m == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
        continue;
      }
      const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      // This mask marks the lanes to write, the reverse of m in the keyed forms, so source and
      // destination change places in the select.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_and_si128(write, sv), _mm_andnot_si128(write, dv)));
    }
    for (; x < w; ++x)
      if ((s[x] >> 24) == 255 && !(keyed && (s[x] & 0x00FFFFFFu) == key24)) d[x] = s[x];
  }
}

// The target attribute lets this one function use AVX2 while the rest of the file keeps the
// build's baseline. It may run only where the processor has AVX2, which its table entry records.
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
      // testz answers 1 when m is all zero, that is, when no pixel of the group is the key.
      if (_mm256_testz_si256(m, m)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sv);
        continue;
      }
      __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
      // blendv takes its second operand where the mask byte's top bit is set, so the key's lanes
      // keep the destination.
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_blendv_epi8(sv, dv, m));
    }
    if (x + 8 <= w) {  // the common sprite widths leave a half step
      const __m128i k8 = _mm256_castsi256_si128(k);
      __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      __m128i m = _mm_cmpeq_epi16(sv, k8);
      // The half step has no shortcut for a group without keys; it always reads and selects. A
      // width of 29 runs as 16, 8 and then 5 single pixels.
      __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_blendv_epi8(sv, dv, m));
      x += 8;
    }
    for (; x < w; ++x)
      if (s[x] != key) d[x] = s[x];
  }
}

// Follows the same rule as Keyed32Sse2: the key test ignores the top byte, and the copy keeps it.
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
    // At most one group of four is left after the eights: a width of 14 runs as 8, 4 and 2.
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

// A row in masked stores: the key's lanes are never written, so there is no read of the
// destination and no tail loop; the last group of a row loads and stores under a shorter mask.
__attribute__((target("avx512f,avx512bw"))) void Keyed16Avx512(uint8_t* dst, int dstPitch, const uint8_t* src,
                                                               int srcPitch, int w, int h, uint16_t key) {
  const __m512i k = _mm512_set1_epi16(static_cast<short>(key));
  // Rounds the width down to a multiple of 32; the remainder is left to the tail mask.
  const int whole = w & ~31;
  // One bit per leftover pixel: a width of 37 gives whole = 32 and a tail of 0x1F. A multiple of
  // 32 gives 0, and the last step is skipped.
  const __mmask32 tail = static_cast<__mmask32>((uint64_t{1} << (w & 31)) - 1);
  for (int y = 0; y < h; ++y) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint16_t* s = reinterpret_cast<const uint16_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    for (int x = 0; x < whole; x += 32) {
      const __m512i sv = _mm512_loadu_si512(s + x);
      _mm512_mask_storeu_epi16(d + x, _mm512_cmpneq_epi16_mask(sv, k), sv);
    }
    if (tail) {
      // Lanes outside the mask are not read from memory and come back as zero, so the load stays
      // within the row.
      const __m512i sv = _mm512_maskz_loadu_epi16(tail, s + whole);
      // The compare must run under the tail mask too: the zeroed lanes differ from any nonzero key
      // and would otherwise be stored past the row's end.
      _mm512_mask_storeu_epi16(d + whole, _mm512_mask_cmpneq_epi16_mask(tail, sv, k), sv);
    }
  }
}

__attribute__((target("avx512f,avx512bw"))) void Keyed32Avx512(uint8_t* dst, int dstPitch, const uint8_t* src,
                                                               int srcPitch, int w, int h, uint32_t key) {
  const __m512i k = _mm512_set1_epi32(static_cast<int>(key & 0x00FFFFFFu));
  const __m512i colour = _mm512_set1_epi32(0x00FFFFFF);
  const int whole = w & ~15;
  // Sixteen pixels to a group here, so a width of 20 gives whole = 16 and a tail of 0xF.
  const __mmask16 tail = static_cast<__mmask16>((1u << (w & 15)) - 1);
  for (int y = 0; y < h; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    for (int x = 0; x < whole; x += 16) {
      const __m512i sv = _mm512_loadu_si512(s + x);
      // Only the compare sees the masked colour; the store writes the source with its top byte.
      _mm512_mask_storeu_epi32(d + x, _mm512_cmpneq_epi32_mask(_mm512_and_si512(sv, colour), k), sv);
    }
    if (tail) {
      const __m512i sv = _mm512_maskz_loadu_epi32(tail, s + whole);
      _mm512_mask_storeu_epi32(d + whole, _mm512_mask_cmpneq_epi32_mask(tail, _mm512_and_si512(sv, colour), k), sv);
    }
  }
}

__attribute__((target("avx512f,avx512bw"))) void OpaqueTexelsAvx512(uint8_t* dst, int dstPitch, const uint8_t* src,
                                                                    int srcPitch, int w, int h, bool keyed,
                                                                    uint32_t key) {
  // Opaque is a top byte of 255, an unsigned compare against 0xFF000000; among opaque texels
  // the key's colour is one whole value, so a second compare leaves the key out.
  const __m512i top = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  // A key of 0x00FF00FF becomes 0xFFFF00FF, the only value an opaque texel of that colour can
  // have.
  const __m512i opaqueKey = _mm512_set1_epi32(static_cast<int>(0xFF000000u | (key & 0x00FFFFFFu)));
  const int whole = w & ~15;
  const __mmask16 tail = static_cast<__mmask16>((1u << (w & 15)) - 1);
  for (int y = 0; y < h; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    if (keyed) {
      for (int x = 0; x < whole; x += 16) {
        const __m512i sv = _mm512_loadu_si512(s + x);
        // The first compare's result is the second's input mask, so a lane is written only if it
        // passes both.
        const __mmask16 m = _mm512_mask_cmpneq_epi32_mask(_mm512_cmpge_epu32_mask(sv, top), sv, opaqueKey);
        _mm512_mask_storeu_epi32(d + x, m, sv);
      }
      if (tail) {
        const __m512i sv = _mm512_maskz_loadu_epi32(tail, s + whole);
        // The tail limits the first compare, and through it the second and the store.
        const __mmask16 m = _mm512_mask_cmpneq_epi32_mask(_mm512_mask_cmpge_epu32_mask(tail, sv, top), sv, opaqueKey);
        _mm512_mask_storeu_epi32(d + whole, m, sv);
      }
      continue;
    }
    // Without a key a single compare decides, so black or any other opaque colour is copied.
    for (int x = 0; x < whole; x += 16) {
      const __m512i sv = _mm512_loadu_si512(s + x);
      _mm512_mask_storeu_epi32(d + x, _mm512_cmpge_epu32_mask(sv, top), sv);
    }
    if (tail) {
      const __m512i sv = _mm512_maskz_loadu_epi32(tail, s + whole);
      _mm512_mask_storeu_epi32(d + whole, _mm512_mask_cmpge_epu32_mask(tail, sv, top), sv);
    }
  }
}

#endif

// The order of the entries matters: they run from narrowest to widest, and Widest takes the last
// supported one. The table is static, so pointers, references and spans into it stay valid after
// the call.
const KeyedForm* BuildForms(size_t& count) {
  static const KeyedForm forms[] = {
      {"scalar", true, &Keyed16Scalar, &Keyed32Scalar, &OpaqueTexelsScalar},
#ifdef PLINKAR_X86
      {"sse2", true, &Keyed16Sse2, &Keyed32Sse2, &OpaqueTexelsSse2},
      // A texture's opaque texels come from a blend whose cost is elsewhere: the SSE2 form serves.
      {"avx2", static_cast<bool>(__builtin_cpu_supports("avx2")), &Keyed16Avx2, &Keyed32Avx2, &OpaqueTexelsSse2},
      {"avx512", __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"), &Keyed16Avx512,
       &Keyed32Avx512, &OpaqueTexelsAvx512},
#endif
  };
  count = sizeof forms / sizeof forms[0];
  return forms;
}

// The widest supported form, chosen once.
const KeyedForm& Widest() {
  // The initialiser runs once, even if several threads arrive together, and the result refers into
  // the static table rather than to a copy.
  static const KeyedForm& widest = [] () -> const KeyedForm& {
    size_t count = 0;
    const KeyedForm* forms = BuildForms(count);
    // Starts at the scalar entry, which is always supported. Where AVX2 is present but AVX-512 is
    // not, the loop ends with best = 2.
    size_t best = 0;
    for (size_t i = 0; i < count; ++i)
      if (forms[i].supported) best = i;
    return forms[best];
  }();
  return widest;
}

}  // namespace

// Lists the unsupported forms as well, so a caller must look at an entry's supported flag before
// running its functions.
std::span<const KeyedForm> KeyedForms() {
  size_t count = 0;
  const KeyedForm* forms = BuildForms(count);
  return {forms, count};
}

// The width is in bytes, not pixels, so the pixel format does not matter. The two areas must not
// overlap, as memcpy requires.
void Copy(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int rowBytes, int rows) {
  if (rowBytes <= 0 || rows <= 0) return;
  // Only when both pitches equal the row's length is the picture one unbroken block. With any
  // padding, rows are copied singly so that the bytes between them stay untouched.
  if (dstPitch == srcPitch && dstPitch == rowBytes) {
    std::memcpy(dst, src, static_cast<size_t>(rowBytes) * rows);
    return;
  }
  for (int y = 0; y < rows; ++y)
    std::memcpy(dst + static_cast<ptrdiff_t>(y) * dstPitch, src + static_cast<ptrdiff_t>(y) * srcPitch, rowBytes);
}

// Tells whether the form in use leaves skipped pixels wholly alone, neither reading them nor
// writing them back. It goes by the entry's name, so renaming "avx512" in the table means changing
// it here as well.
bool MaskedStores() {
  static const bool masked = std::strcmp(Widest().name, "avx512") == 0;
  return masked;
}

void Keyed16(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key) {
  // The guard matters for negative widths: in the AVX-512 form a width of -1 would give whole =
  // -32 and a nonzero tail, and so a store before the row's start. The table's own functions do
  // not check this.
  if (w <= 0 || h <= 0) return;
  Widest().keyed16(dst, dstPitch, src, srcPitch, w, h, key);
}

void Keyed32(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t key) {
  if (w <= 0 || h <= 0) return;
  Widest().keyed32(dst, dstPitch, src, srcPitch, w, h, key);
}

// In the vector forms the key counts only when keyed is true; otherwise its value has no effect.
void OpaqueTexels(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, bool keyed,
                  uint32_t key) {
  if (w <= 0 || h <= 0) return;
  Widest().opaque32(dst, dstPitch, src, srcPitch, w, h, keyed, key);
}

}  // namespace platform::blit
