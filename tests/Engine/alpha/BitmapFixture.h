// Small bitmap files for tests: 24 bits, uncompressed, bottom-up or top-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline std::string MakeBitmap24(int w, int h, const std::vector<uint32_t>& rgbTopDown, bool topDown = false) {
  const int stride = (w * 3 + 3) / 4 * 4;
  const uint32_t size = 54 + stride * h;
  std::string f(size, '\0');
  auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) f[at + i] = static_cast<char>(v >> (8 * i)); };
  f[0] = 'B'; f[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(topDown ? -h : h));
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < h; ++y) {
    const int row = topDown ? y : h - 1 - y;
    for (int x = 0; x < w; ++x) {
      const uint32_t v = rgbTopDown[y * w + x];
      const size_t at = 54 + row * stride + x * 3;
      f[at] = static_cast<char>(v & 255);
      f[at + 1] = static_cast<char>((v >> 8) & 255);
      f[at + 2] = static_cast<char>((v >> 16) & 255);
    }
  }
  return f;
}

// Any uncompressed layout: BITS per pixel, a header of HEADERSIZE bytes (12 is the old
// core header), PALETTE entries (0x00RRGGBB), GAP bytes before the pixels, and the raw
// value of each pixel (index, 5-5-5 word, 0xRRGGBB or 0xAARRGGBB), top row first.
inline std::string MakeBitmap(int bits, int w, int h, const std::vector<uint32_t>& raw, int headerSize = 40,
                              const std::vector<uint32_t>& palette = {}, int gap = 0, uint32_t compression = 0,
                              uint32_t paletteUsed = 0) {
  const int entry = headerSize == 12 ? 3 : 4;
  const int stride = (w * bits + 31) / 32 * 4;
  const uint32_t offset = 14 + headerSize + static_cast<uint32_t>(palette.size()) * entry + gap;
  std::string f(offset + stride * h, '\0');
  auto put = [&](size_t at, uint32_t v, int n) { for (int i = 0; i < n; ++i) f[at + i] = static_cast<char>(v >> (8 * i)); };
  f[0] = 'B'; f[1] = 'M';
  put(2, static_cast<uint32_t>(f.size()), 4);
  put(10, offset, 4);
  put(14, headerSize, 4);
  if (headerSize == 12) {
    put(18, w, 2); put(20, h, 2); put(22, 1, 2); put(24, bits, 2);
  } else {
    put(18, w, 4); put(22, h, 4); put(26, 1, 2); put(28, bits, 2); put(30, compression, 4); put(46, paletteUsed, 4);
  }
  for (size_t i = 0; i < palette.size(); ++i) put(14 + headerSize + i * entry, palette[i], 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) put(offset + (h - 1 - y) * stride + x * bits / 8, raw[y * w + x], bits / 8);
  return f;
}
