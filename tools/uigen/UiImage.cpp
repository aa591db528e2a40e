// Pixels, blending and the RGB file format for uigen.
#include "UiImage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

// Pixels are kept row by row, and Set and Blend ignore coordinates outside the picture. Save has
// EncodeRgb build the whole file in memory, then writes it out under a temporary name.
UiImage::UiImage(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void UiImage::Set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Adding 0.5 rounds to nearest: 10 towards 20 at 0.25 gives 12.5, stored as 13.
  auto m = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(p + (q - p) * t + 0.5); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

void UiImage::Blend(int x, int y, Rgb c, double a) {
  // Get has no bounds check, so this test must come before it.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Set(x, y, Mix(Get(x, y), c, a));
}

namespace {
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Low byte first on any host: 500 becomes F4 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> UiImage::EncodeRgb() const {
  std::vector<uint8_t> out = {'R', 'G', 'B', ' '};
  PutU32(out, 0);
  PutU32(out, static_cast<uint32_t>(width_));
  PutU32(out, static_cast<uint32_t>(height_));
  PutU32(out, 0);
  // X is the outer loop because the file runs by columns, unlike pixels_.
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y) {
      Rgb c = Get(x, y);
      // All three channels must match, so kKey passes through unchanged.
      if (c.r == 255 && c.g == 255 && c.b == 255) c = {254, 254, 254};
      if (c.r == 0 && c.g == 0 && c.b == 0) c = {1, 1, 1};
      out.push_back(c.r);
      out.push_back(c.g);
      out.push_back(c.b);
    }
  return out;
}

bool UiImage::Save(const std::string& path) const {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::vector<uint8_t> bytes = EncodeRgb();
  const std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing comes first so that a short write still releases the file; it also flushes, so it can
  // fail itself.
  if (std::fclose(f) != 0 || !ok) return false;
  // The final name is touched only after a complete write.
  std::filesystem::rename(temp, path, ec);
  return !ec;
}
