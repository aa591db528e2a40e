// Keyed copies by opaque runs: the runs of a keyed picture found once, and copied run by run.
#include <algorithm>
#include <cstring>

#include "platform/blit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::blit {
namespace {

// A run is usually a few dozen bytes: overlapping fixed-size moves beat a call per run.
inline void CopyBytes(uint8_t* d, const uint8_t* s, size_t n) {
  if (n > 256) {  // the library's copy has the widest moves the processor offers
    std::memcpy(d, s, n);
    return;
  }
  if (n >= 16) {  // a sprite's row: inline moves, the last one overlapping, cost less than the call
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    if (i < n)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 16),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16)));
#else
    std::memcpy(d, s, n);
#endif
    return;
  }
  if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
    return;
  }
  if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + n - 4, 4);
    std::memcpy(d, &a, 4);
    std::memcpy(d + n - 4, &b, 4);
    return;
  }
  if (n >= 2) {
    uint16_t a;
    std::memcpy(&a, s, 2);
    std::memcpy(d, &a, 2);
  }
}

template <class Pixel>
void Build(const uint8_t* src, int srcPitch, int w, int h, Pixel mask, Pixel key, OpaqueRuns* out) {
  size_t opaque = 0;
  for (int y = 0; y < h; ++y) {
    out->rowFirst.push_back(static_cast<uint32_t>(out->runs.size()));
    const Pixel* row = reinterpret_cast<const Pixel*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    int x = 0;
    while (x < w) {
      while (x < w && (row[x] & mask) == key) ++x;
      int first = x;
      while (x < w && (row[x] & mask) != key) ++x;
      if (x > first) {
        out->runs.push_back({static_cast<uint16_t>(first), static_cast<uint16_t>(x - first)});
        opaque += static_cast<size_t>(x - first);
      }
    }
  }
  out->rowFirst.push_back(static_cast<uint32_t>(out->runs.size()));
  // Runs of under eight pixels on average: the vector copy's test per pixel is cheaper.
  out->useful = out->runs.size() * 8 <= opaque;
}

// Runs kept only where they are used: a speckled picture's would cost more memory than its pixels.
void DropIfUseless(OpaqueRuns* out) {
  if (out->useful) return;
  out->rowFirst = {};
  out->runs = {};
}

}  // namespace

void BuildOpaqueRuns(const uint8_t* src, int srcPitch, int w, int h, int bytesPerPixel, uint32_t key,
                     OpaqueRuns* out) {
  *out = OpaqueRuns{};
  if (w <= 0 || h <= 0 || w > 65535) return;
  out->width = w;
  out->rowFirst.reserve(static_cast<size_t>(h) + 1);
  if (bytesPerPixel == 2)
    Build<uint16_t>(src, srcPitch, w, h, 0xFFFF, static_cast<uint16_t>(key), out);
  else
    Build<uint32_t>(src, srcPitch, w, h, 0x00FFFFFFu, key & 0x00FFFFFFu, out);
  DropIfUseless(out);
}

void BuildAlphaRuns(const uint8_t* src, int srcPitch, int w, int h, AlphaRuns* out) {
  *out = AlphaRuns{};
  if (w <= 0 || h <= 0 || w > 65535) {  // no runs: whoever draws it blends every texel
    out->binary = false;
    return;
  }
  constexpr int kShortest = 8;  // a clear or opaque stretch shorter than this is blended with its neighbours
  auto kindOf = [](uint32_t texel) {
    const uint32_t a = texel >> 24;
    return a == 0 ? AlphaRuns::Clear : a == 255 ? AlphaRuns::Opaque : AlphaRuns::Mixed;
  };
  for (int y = 0; y < h; ++y) {
    out->rowFirst.push_back(static_cast<uint32_t>(out->start.size()));
    const uint32_t* row = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    auto add = [&](int first, int end, uint8_t kind) {
      const size_t rowStart = out->rowFirst.back();
      if (out->start.size() > rowStart && out->kind.back() == kind &&
          out->start.back() + out->length.back() == first) {
        out->length.back() = static_cast<uint16_t>(end - out->start.back());
        return;
      }
      out->start.push_back(static_cast<uint16_t>(first));
      out->length.push_back(static_cast<uint16_t>(end - first));
      out->kind.push_back(kind);
    };
    int x = 0;
    while (x < w) {
      const uint8_t kind = kindOf(row[x]);
      int end = x + 1;
      while (end < w && kindOf(row[end]) == kind) ++end;
      add(x, end, kind != AlphaRuns::Mixed && end - x < kShortest ? static_cast<uint8_t>(AlphaRuns::Mixed) : kind);
      if (kind == AlphaRuns::Mixed) out->binary = false;
      if (kind != AlphaRuns::Clear) {
        if (out->boxRight == 0) {  // the first texel seen that is not clear
          out->boxLeft = x;
          out->boxTop = y;
        }
        out->boxLeft = std::min(out->boxLeft, x);
        out->boxRight = std::max(out->boxRight, end);
        out->boxBottom = y + 1;
      }
      x = end;
    }
  }
  out->rowFirst.push_back(static_cast<uint32_t>(out->start.size()));
}

void CopyRuns(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, const OpaqueRuns& runs, int left,
              int top, int right, int bottom, int bytesPerPixel) {
  const size_t bpp = static_cast<size_t>(bytesPerPixel);
  const OpaqueRuns::Run* all = runs.runs.data();
  const bool whole = left == 0 && right >= runs.width;  // nothing cut at the sides: no run needs clipping
  for (int y = top; y < bottom; ++y) {
    uint8_t* d = dst + static_cast<ptrdiff_t>(y - top) * dstPitch;
    const uint8_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
    const OpaqueRuns::Run* run = all + runs.rowFirst[y];
    const OpaqueRuns::Run* end = all + runs.rowFirst[y + 1];
    if (whole) {
      for (; run < end; ++run)
        CopyBytes(d + run->start * bpp, s + run->start * bpp, static_cast<size_t>(run->length) * bpp);
      continue;
    }
    for (; run < end; ++run) {
      int a = std::max<int>(run->start, left), b = std::min<int>(run->start + run->length, right);
      if (a < b) CopyBytes(d + static_cast<size_t>(a - left) * bpp, s + a * bpp, static_cast<size_t>(b - a) * bpp);
    }
  }
}

}  // namespace platform::blit
