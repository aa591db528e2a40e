// The presenter registry, with a default that drops every frame.
#include "platform/present.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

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

// One row at the frame's own size: plain loops the compiler turns into vector code.
__attribute__((optimize("tree-vectorize"))) void Row565(const uint16_t* src, uint32_t* dst, int n) {
  for (int x = 0; x < n; ++x) dst[x] = From565(src[x]);
}
__attribute__((optimize("tree-vectorize"))) void Row555(const uint16_t* src, uint32_t* dst, int n) {
  for (int x = 0; x < n; ++x) dst[x] = From555(src[x]);
}
__attribute__((optimize("tree-vectorize"))) void Row8888(const uint32_t* src, uint32_t* dst, int n) {
  for (int x = 0; x < n; ++x) dst[x] = src[x] | 0xFF000000u;
}

// One row of the frame widened at its own size.
void WidenRow(const FrameView& frame, const uint8_t* src, uint32_t* dst) {
  switch (frame.format) {
    case PixelFormat::Rgb565: Row565(reinterpret_cast<const uint16_t*>(src), dst, frame.width); break;
    case PixelFormat::Rgb555: Row555(reinterpret_cast<const uint16_t*>(src), dst, frame.width); break;
    case PixelFormat::Xrgb8888: Row8888(reinterpret_cast<const uint32_t*>(src), dst, frame.width); break;
  }
}

}  // namespace

void SetFrameStamp(uint32_t stamp) { gStamp.store(stamp, std::memory_order_relaxed); }
uint32_t FrameStamp() { return gStamp.load(std::memory_order_relaxed); }

void ConvertFrameToXrgb(const FrameView& frame, void* dst, int dstPitch, int dstW, int dstH) {
  if (!frame.pixels || !dst || frame.width <= 0 || frame.height <= 0 || dstW <= 0 || dstH <= 0) return;
  const uint8_t* src = static_cast<const uint8_t*>(frame.pixels);
  uint8_t* out = static_cast<uint8_t*>(dst);
  if (dstW == frame.width && dstH == frame.height) {
    for (int y = 0; y < dstH; ++y)
      WidenRow(frame, src + static_cast<ptrdiff_t>(y) * frame.pitch,
               reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * dstPitch));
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
    WidenRow(frame, src + static_cast<ptrdiff_t>(sy) * frame.pitch, wide.data());
    const uint32_t* w = wide.data();
    const int* c = column.data();
    for (int x = 0; x < dstW; ++x) d[x] = w[c[x]];
  }
}

Presenter& CurrentPresenter() {
  Presenter* p = gPresenter.load();
  return p ? *p : gNullPresenter;
}

void SetFramePacing(bool on) { gPacing.store(on); }
bool FramePacing() { return gPacing.load(); }

void ReclaimFrame(const void* pixels) {
  if (pixels && gHeld.load(std::memory_order_acquire) == pixels) CurrentPresenter().Reclaim(pixels);
}
void HoldFrame(const void* pixels) { gHeld.store(pixels, std::memory_order_release); }
void ReleaseFrame() { gHeld.store(nullptr, std::memory_order_release); }

void InstallPresenter(Presenter* presenter) { gPresenter.store(presenter); }

}  // namespace platform
