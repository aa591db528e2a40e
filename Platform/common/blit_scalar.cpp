// The plain blitters: row fills (in wide stores where the processor has them), stretches and the
// per-pixel keyed copies the vector forms are held to.
#include <cstring>

#include "platform/blit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::blit {

// Writes pixels straight into memory the caller owns, one row at a time, with each row found from
// its index times a pitch in bytes. The keyed copies leave the destination alone where the source
// equals the key, the fills repeat one colour, and Stretch picks one source pixel for each
// destination pixel. No state is kept between calls and nothing is clipped, so the rectangles must
// already lie inside both buffers.
void Keyed16Scalar(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key) {
  for (int y = 0; y < h; ++y) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint16_t* s = reinterpret_cast<const uint16_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    for (int x = 0; x < w; ++x)
      if (s[x] != key) d[x] = s[x];
  }
}

void Keyed32Scalar(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t key) {
  // The top byte takes no part in the match but is still copied: key 0x0000FF00 also skips a pixel
  // of 0xFF00FF00.
  const uint32_t key24 = key & 0x00FFFFFFu;
  for (int y = 0; y < h; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    for (int x = 0; x < w; ++x)
      if ((s[x] & 0x00FFFFFFu) != key24) d[x] = s[x];
  }
}

void OpaqueTexelsScalar(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, bool keyed,
                        uint32_t key) {
  const uint32_t key24 = key & 0x00FFFFFFu;
  for (int y = 0; y < h; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    for (int x = 0; x < w; ++x)
      if ((s[x] >> 24) == 255 && !(keyed && (s[x] & 0x00FFFFFFu) == key24)) d[x] = s[x];
  }
}

namespace {

// One row of BYTES bytes set to a pattern repeated every 16 bytes (a colour of 2 or 4
// bytes repeated), in wide stores; a colour made of one byte repeated is a memset.
void FillRow(uint8_t* d, size_t bytes, const uint8_t pattern[16], size_t pixelBytes) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern));
  for (; i + 16 <= bytes; i += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
#endif
  for (; i < bytes; i += pixelBytes) std::memcpy(d + i, pattern, pixelBytes);
}

#if defined(__x86_64__)
// The same row in 64-byte stores, the last one under a mask: a frame's clear to a colour that
// is not one repeated byte (the quad path's opaque black) runs at the speed of a memset.
__attribute__((target("avx512f,avx512bw"))) void FillRowAvx512(uint8_t* d, size_t bytes, const uint8_t pattern[16]) {
  uint32_t four;  // a colour of 2 or 4 bytes repeats every 4 bytes
  std::memcpy(&four, pattern, 4);
  const __m512i v = _mm512_set1_epi32(static_cast<int>(four));
  size_t i = 0;
  for (; i + 64 <= bytes; i += 64) _mm512_storeu_si512(d + i, v);
  if (i < bytes) _mm512_mask_storeu_epi8(d + i, (uint64_t{1} << (bytes - i)) - 1, v);
}

bool WideRows() {
  static const bool wide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return wide;
}
#endif

void Fill(uint8_t* dst, int dstPitch, int w, int h, uint32_t value, size_t pixelBytes) {
  if (w <= 0 || h <= 0) return;
  uint8_t pattern[16];
  for (size_t i = 0; i < 16; i += pixelBytes) std::memcpy(pattern + i, &value, pixelBytes);
  const size_t bytes = static_cast<size_t>(w) * pixelBytes;
  bool oneByte = true;
  for (size_t i = 1; i < pixelBytes; ++i) oneByte = oneByte && pattern[i] == pattern[0];
#if defined(__x86_64__)
  if (!oneByte && WideRows()) {
    for (int y = 0; y < h; ++y) FillRowAvx512(dst + static_cast<ptrdiff_t>(y) * dstPitch, bytes, pattern);
    return;
  }
#endif
  for (int y = 0; y < h; ++y) {
    uint8_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    if (oneByte)
      std::memset(d, pattern[0], bytes);
    else
      FillRow(d, bytes, pattern, pixelBytes);
  }
}

}  // namespace

void Fill16(uint8_t* dst, int dstPitch, int w, int h, uint16_t value) { Fill(dst, dstPitch, w, h, value, 2); }

void Fill32(uint8_t* dst, int dstPitch, int w, int h, uint32_t value) { Fill(dst, dstPitch, w, h, value, 4); }

void Stretch(uint8_t* dst, int dstPitch, int dw, int dh, const uint8_t* src, int srcPitch, int sw, int sh,
             int bytesPerPixel) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  for (int y = 0; y < dh; ++y) {
    // The product is taken in 64 bits so large sizes can't overflow. As y stays below dh, sy stays
    // below sh: 2 rows stretched to 4 are read as 0, 0, 1, 1.
    int sy = static_cast<int>(static_cast<int64_t>(y) * sh / dh);
    const uint8_t* s = src + static_cast<ptrdiff_t>(sy) * srcPitch;
    uint8_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
    if (dw == sw) {
      std::memcpy(d, s, static_cast<size_t>(dw) * bytesPerPixel);
      continue;
    }
    for (int x = 0; x < dw; ++x) {
      int sx = static_cast<int>(static_cast<int64_t>(x) * sw / dw);
      std::memcpy(d + static_cast<ptrdiff_t>(x) * bytesPerPixel, s + static_cast<ptrdiff_t>(sx) * bytesPerPixel,
                  bytesPerPixel);
    }
  }
}

}  // namespace platform::blit
