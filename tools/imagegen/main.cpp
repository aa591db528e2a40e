// imagegen: the test card "Data\Images\testcard.rgb": colour bars, a grid, grey steps, a circle and a key-colour frame.
//   imagegen <Data folder>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "EngineRgb.h"

namespace {

constexpr int kW = 320, kH = 240;

uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>((r << 16) | (g << 8) | b); }

std::vector<uint32_t> TestCard() {
  std::vector<uint32_t> p(kW * kH, Rgb(40, 40, 48));
  auto at = [&p](int x, int y) -> uint32_t& { return p[static_cast<size_t>(y) * kW + x]; };
  // Seven colour bars over the upper half, each kept clear of the key colour.
  const uint32_t bars[7] = {Rgb(235, 235, 235), Rgb(235, 235, 16), Rgb(16, 235, 235), Rgb(16, 235, 16),
                            Rgb(235, 16, 200), Rgb(235, 16, 16), Rgb(16, 16, 235)};
  for (int y = 20; y < 120; ++y)
    for (int x = 20; x < 300; ++x) at(x, y) = bars[(x - 20) * 7 / 280];
  // Sixteen grey steps.
  for (int y = 130; y < 160; ++y)
    for (int x = 20; x < 300; ++x) {
      int v = 8 + ((x - 20) * 16 / 280) * 16;
      at(x, y) = Rgb(v, v, v);
    }
  // A grid every 20 pixels and a circle touching the card's height, for scaling checks.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (x % 20 == 0 || y % 20 == 0) at(x, y) = Rgb(200, 200, 200);
      double d = std::hypot(x - kW / 2.0 + 0.5, y - kH / 2.0 + 0.5);
      if (std::fabs(d - 110.0) < 1.0) at(x, y) = Rgb(250, 250, 120);
    }
  // One-pixel columns and rows for the edges of the picture.
  for (int y = 170; y < 220; ++y)
    for (int x = 20; x < 300; ++x) at(x, y) = ((x + y) & 1) ? Rgb(230, 230, 230) : Rgb(20, 20, 20);
  // A frame of the key colour, so the card also draws keyed (its top-left pixel is the key).
  for (int x = 0; x < kW; ++x) at(x, 0) = at(x, kH - 1) = 0xFF00FF;
  for (int y = 0; y < kH; ++y) at(0, y) = at(kW - 1, y) = 0xFF00FF;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: imagegen <Data folder>\n");
    return 2;
  }
  std::vector<uint32_t> card = TestCard();
  std::vector<uint8_t> file = EncodeRgbFile(card.data(), kW, kH);
  std::ofstream f(std::string(argv[1]) + "/Images/testcard.rgb", std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return f ? 0 : 1;
}
