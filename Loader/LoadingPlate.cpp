// The loading plate and the icon: drawn in code from a tiny built-in letter set.
#include "LoadingPlate.h"

#include <cstring>

namespace {

// 5 x 7 letters, one string per row, '#' for a lit pixel.
struct Glyph {
  char ch;
  const char* rows[7];
};

const Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
};

const Glyph* Find(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.ch == c) return &g;
  return nullptr;
}

class Canvas {
 public:
  Canvas(std::vector<uint32_t>& px, int w, int h) : px_(px), w_(w), h_(h) {}
  void Put(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
  }
  void Fill(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Put(x, y, c);
  }
  // Draws TEXT with its top-left corner at (x, y); letters advance 6 pixels.
  void Text(int x, int y, const char* text, uint32_t c) {
    for (; *text; ++text, x += 6) {
      const Glyph* g = Find(*text);
      if (!g) continue;
      for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 5; ++k)
          if (g->rows[r][k] == '#') Put(x + k, y + r, c);
    }
  }

 private:
  std::vector<uint32_t>& px_;
  int w_, h_;
};

uint32_t Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

std::vector<uint32_t> DrawPlate() {
  std::vector<uint32_t> px(static_cast<size_t>(kPlateWidth) * kPlateHeight);
  Canvas c(px, kPlateWidth, kPlateHeight);
  // A night-blue field that darkens downwards, inside a thin light frame.
  for (int y = 0; y < kPlateHeight; ++y) c.Fill(0, y, kPlateWidth, y + 1, Rgb(24, 28, 72 - y));
  c.Fill(0, 0, kPlateWidth, 1, Rgb(208, 212, 232));
  c.Fill(0, kPlateHeight - 1, kPlateWidth, kPlateHeight, Rgb(208, 212, 232));
  c.Fill(0, 0, 1, kPlateHeight, Rgb(208, 212, 232));
  c.Fill(kPlateWidth - 1, 0, kPlateWidth, kPlateHeight, Rgb(208, 212, 232));
  // The name, and what is going on.
  c.Text(30, 4, "PLINKAR 2", Rgb(255, 208, 64));
  c.Text(30, 16, "LOADING...", Rgb(128, 192, 255));
  // A ship with its ball, at the left.
  c.Fill(8, 24, 22, 26, Rgb(240, 128, 32));
  c.Fill(9, 23, 21, 24, Rgb(255, 176, 96));
  c.Fill(14, 17, 17, 20, Rgb(255, 255, 255));
  c.Fill(13, 18, 18, 19, Rgb(255, 255, 255));
  // Three blocks, at the right.
  c.Fill(94, 5, 101, 8, Rgb(96, 224, 96));
  c.Fill(94, 10, 101, 13, Rgb(224, 96, 96));
  c.Fill(94, 15, 101, 18, Rgb(96, 160, 240));
  return px;
}

std::vector<uint32_t> DrawIcon() {
  std::vector<uint32_t> px(static_cast<size_t>(kIconSize) * kIconSize, Rgb(24, 28, 64));
  Canvas c(px, kIconSize, kIconSize);
  c.Fill(4, 4, 14, 9, Rgb(96, 224, 96));
  c.Fill(18, 4, 28, 9, Rgb(224, 96, 96));
  c.Fill(11, 11, 21, 16, Rgb(96, 160, 240));
  // The ball, a rough disc.
  for (int y = -3; y <= 3; ++y)
    for (int x = -3; x <= 3; ++x)
      if (x * x + y * y <= 10) c.Put(16 + x, 21 + y, Rgb(255, 255, 255));
  c.Fill(7, 26, 25, 29, Rgb(240, 128, 32));
  return px;
}

}  // namespace

const std::vector<uint32_t>& PlatePicture() {
  static const std::vector<uint32_t> plate = DrawPlate();
  return plate;
}

const std::vector<uint32_t>& IconPicture() {
  static const std::vector<uint32_t> icon = DrawIcon();
  return icon;
}
