// The plain blitters: fills, stretches and the per-pixel keyed copies the vector forms are held to.
#include <cstring>

#include "platform/blit.h"

namespace platform::blit {

void Keyed16Scalar(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key) {
  for (int y = 0; y < h; ++y) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint16_t* s = reinterpret_cast<const uint16_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    for (int x = 0; x < w; ++x)
      if (s[x] != key) d[x] = s[x];
  }
}

void Keyed32Scalar(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t key) {
  const uint32_t key24 = key & 0x00FFFFFFu;
  for (int y = 0; y < h; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    const uint32_t* s = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * srcPitch);
    for (int x = 0; x < w; ++x)
      if ((s[x] & 0x00FFFFFFu) != key24) d[x] = s[x];
  }
}

void Fill16(uint8_t* dst, int dstPitch, int w, int h, uint16_t value) {
  for (int y = 0; y < h; ++y) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    if (value == 0) {
      std::memset(d, 0, static_cast<size_t>(w) * 2);
      continue;
    }
    for (int x = 0; x < w; ++x) d[x] = value;
  }
}

void Fill32(uint8_t* dst, int dstPitch, int w, int h, uint32_t value) {
  for (int y = 0; y < h; ++y) {
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstPitch);
    if (value == 0) {
      std::memset(d, 0, static_cast<size_t>(w) * 4);
      continue;
    }
    for (int x = 0; x < w; ++x) d[x] = value;
  }
}

void Stretch(uint8_t* dst, int dstPitch, int dw, int dh, const uint8_t* src, int srcPitch, int sw, int sh,
             int bytesPerPixel) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  for (int y = 0; y < dh; ++y) {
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
