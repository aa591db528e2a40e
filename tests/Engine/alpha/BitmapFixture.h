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
