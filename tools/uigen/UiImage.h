// A picture being drawn by uigen, written in the game's RGB image format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// The key colour: pixels of this colour are not drawn by a keyed blit.
constexpr Rgb kKey{255, 0, 255};

class UiImage {
 public:
  UiImage(int width, int height, Rgb fill);
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Set(int x, int y, Rgb c);
  Rgb Get(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Mixes C over the pixel with coverage A (0..1).
  void Blend(int x, int y, Rgb c, double a);

  // The RGB format: "RGB" and a byte that is not 'A', a word the reader ignores, the
  // width, the height, a flag word, then three bytes per pixel column by column.
  // Pure white and pure black are nudged, since the game's decoder reserves them.
  std::vector<uint8_t> EncodeRgb() const;
  bool Save(const std::string& path) const;

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

Rgb Mix(Rgb a, Rgb b, double t);
