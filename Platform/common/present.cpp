// The presenter registry, with a default that drops every frame.
#include "platform/present.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

class NullPresenter : public Presenter {
 public:
  bool Present(uint32_t, const FrameView&) override { return true; }
};

NullPresenter gNullPresenter;
std::atomic<Presenter*> gPresenter{nullptr};
std::atomic<bool> gPacing{true};
std::atomic<const void*> gHeld{nullptr};
std::atomic<uint32_t> gStamp{0};

// The 16-bit channels widened to 8 bits by repeating their top bits (as a display does).
inline uint32_t From565(uint32_t p) {
  const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
  return 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}
inline uint32_t From555(uint32_t p) {
  const uint32_t r = (p >> 10) & 0x1F, g = (p >> 5) & 0x1F, b = p & 0x1F;
  return 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
}

// One row at the frame's own size: plain loops, the reference for the vector forms below.
void Row565(const uint16_t* src, uint32_t* dst, int n) {
  for (int x = 0; x < n; ++x) dst[x] = From565(src[x]);
}
void Row555(const uint16_t* src, uint32_t* dst, int n) {
  for (int x = 0; x < n; ++x) dst[x] = From555(src[x]);
}
void Row8888(const uint32_t* src, uint32_t* dst, int n) {
  for (int x = 0; x < n; ++x) dst[x] = src[x] | 0xFF000000u;
}

std::atomic<bool> gVector{true};

#if defined(__x86_64__)
// Sixteen pixels at a time. The window's pixels are written with streaming stores when the row
// is aligned for them: the frame is written once and read by the window system, never by us, so
// fetching each line of it into the cache first only doubles the traffic (and evicts the game's
// own frame from the shared cache).
template <bool Is565>
__attribute__((target("avx2"))) void Row16Avx2(const uint16_t* src, uint32_t* dst, int n, bool stream) {
  int x = 0;
  stream = stream && (reinterpret_cast<uintptr_t>(dst) & 3) == 0;
  if (stream)
    for (; x < n && (reinterpret_cast<uintptr_t>(dst + x) & 31) != 0; ++x)
      dst[x] = Is565 ? From565(src[x]) : From555(src[x]);
  const __m256i f8 = _mm256_set1_epi16(0xF8), fc = _mm256_set1_epi16(0xFC), three = _mm256_set1_epi16(3),
                seven = _mm256_set1_epi16(7), alpha = _mm256_set1_epi16(static_cast<short>(0xFF00));
  for (; x + 16 <= n; x += 16) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
    __m256i r, g;
    if (Is565) {
      r = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(p, 8), f8), _mm256_srli_epi16(p, 13));
      g = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(p, 3), fc),
                          _mm256_and_si256(_mm256_srli_epi16(p, 9), three));
    } else {
      r = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(p, 7), f8),
                          _mm256_and_si256(_mm256_srli_epi16(p, 12), seven));
      g = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(p, 2), f8),
                          _mm256_and_si256(_mm256_srli_epi16(p, 7), seven));
    }
    const __m256i b = _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(p, 3), f8),
                                      _mm256_and_si256(_mm256_srli_epi16(p, 2), seven));
    const __m256i gb = _mm256_or_si256(_mm256_slli_epi16(g, 8), b);
    const __m256i ar = _mm256_or_si256(alpha, r);
    const __m256i lo = _mm256_unpacklo_epi16(gb, ar), hi = _mm256_unpackhi_epi16(gb, ar);
    const __m256i first = _mm256_permute2x128_si256(lo, hi, 0x20), second = _mm256_permute2x128_si256(lo, hi, 0x31);
    __m256i* out = reinterpret_cast<__m256i*>(dst + x);
    if (stream) {
      _mm256_stream_si256(out, first);
      _mm256_stream_si256(out + 1, second);
    } else {
      _mm256_storeu_si256(out, first);
      _mm256_storeu_si256(out + 1, second);
    }
  }
  for (; x < n; ++x) dst[x] = Is565 ? From565(src[x]) : From555(src[x]);
}

__attribute__((target("avx2"))) void Row8888Avx2(const uint32_t* src, uint32_t* dst, int n, bool stream) {
  int x = 0;
  stream = stream && (reinterpret_cast<uintptr_t>(dst) & 3) == 0;
  if (stream)
    for (; x < n && (reinterpret_cast<uintptr_t>(dst + x) & 31) != 0; ++x) dst[x] = src[x] | 0xFF000000u;
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  for (; x + 8 <= n; x += 8) {
    const __m256i v = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x)), alpha);
    if (stream)
      _mm256_stream_si256(reinterpret_cast<__m256i*>(dst + x), v);
    else
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), v);
  }
  for (; x < n; ++x) dst[x] = src[x] | 0xFF000000u;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// One row of the frame widened at its own size; STREAM when DST is the window's and not read
// back here. True when streaming stores may have been used (they want a fence before the
// window system reads them).
bool WidenRow(const FrameView& frame, const uint8_t* src, uint32_t* dst, bool stream) {
#if defined(__x86_64__)
  if (gVector.load(std::memory_order_relaxed) && HasAvx2()) {
    switch (frame.format) {
      case PixelFormat::Rgb565: Row16Avx2<true>(reinterpret_cast<const uint16_t*>(src), dst, frame.width, stream); break;
      case PixelFormat::Rgb555: Row16Avx2<false>(reinterpret_cast<const uint16_t*>(src), dst, frame.width, stream); break;
      case PixelFormat::Xrgb8888: Row8888Avx2(reinterpret_cast<const uint32_t*>(src), dst, frame.width, stream); break;
    }
    return stream;
  }
#endif
  switch (frame.format) {
    case PixelFormat::Rgb565: Row565(reinterpret_cast<const uint16_t*>(src), dst, frame.width); break;
    case PixelFormat::Rgb555: Row555(reinterpret_cast<const uint16_t*>(src), dst, frame.width); break;
    case PixelFormat::Xrgb8888: Row8888(reinterpret_cast<const uint32_t*>(src), dst, frame.width); break;
  }
  return false;
}

}  // namespace

bool UseVectorConvert(bool on) { return gVector.exchange(on); }

void SetFrameStamp(uint32_t stamp) { gStamp.store(stamp, std::memory_order_relaxed); }
uint32_t FrameStamp() { return gStamp.load(std::memory_order_relaxed); }

void ConvertFrameToXrgb(const FrameView& frame, void* dst, int dstPitch, int dstW, int dstH) {
  if (!frame.pixels || !dst || frame.width <= 0 || frame.height <= 0 || dstW <= 0 || dstH <= 0) return;
  const uint8_t* src = static_cast<const uint8_t*>(frame.pixels);
  uint8_t* out = static_cast<uint8_t*>(dst);
  if (dstW == frame.width && dstH == frame.height) {
    bool streamed = false;
    for (int y = 0; y < dstH; ++y)
      streamed |= WidenRow(frame, src + static_cast<ptrdiff_t>(y) * frame.pitch,
                           reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * dstPitch), true);
#if defined(__x86_64__)
    if (streamed) _mm_sfence();
#endif
    return;
  }
  // Scaled: each row of the frame is widened once, its pixels picked by column, and a
  // window row that shows the same frame row as the one above it is a copy of that one.
  std::vector<int> column(static_cast<size_t>(dstW));
  for (int x = 0; x < dstW; ++x)
    column[static_cast<size_t>(x)] = static_cast<int>(static_cast<long>(x) * frame.width / dstW);
  std::vector<uint32_t> wide(static_cast<size_t>(frame.width));
  int last = -1;
  for (int y = 0; y < dstH; ++y) {
    const int sy = static_cast<int>(static_cast<long>(y) * frame.height / dstH);
    uint32_t* d = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * dstPitch);
    if (sy == last) {
      std::memcpy(d, out + static_cast<ptrdiff_t>(y - 1) * dstPitch, static_cast<size_t>(dstW) * 4);
      continue;
    }
    last = sy;
    WidenRow(frame, src + static_cast<ptrdiff_t>(sy) * frame.pitch, wide.data(), false);
    const uint32_t* w = wide.data();
    const int* c = column.data();
    for (int x = 0; x < dstW; ++x) d[x] = w[c[x]];
  }
}

// With nothing installed this falls back to the null presenter, so callers need no null check.
Presenter& CurrentPresenter() {
  Presenter* p = gPresenter.load();
  return p ? *p : gNullPresenter;
}

void SetFramePacing(bool on) { gPacing.store(on); }
bool FramePacing() { return gPacing.load(); }

void ReclaimFrame(const void* pixels) {
  // Only the pointer currently held goes on to the presenter; null or a different pointer is
  // ignored. The acquire pairs with the release stores below, so writes made before the hold are
  // visible here.
  if (pixels && gHeld.load(std::memory_order_acquire) == pixels) CurrentPresenter().Reclaim(pixels);
}
void HoldFrame(const void* pixels) { gHeld.store(pixels, std::memory_order_release); }
void ReleaseFrame() { gHeld.store(nullptr, std::memory_order_release); }

void InstallPresenter(Presenter* presenter) { gPresenter.store(presenter); }

}  // namespace platform
