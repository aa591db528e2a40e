// The clock face, its hand, the self-test picture, the test card, and the bitmap file encoding.
#include "ClockPainter.h"

#include <algorithm>
#include <cmath>

namespace artclock {
namespace {

constexpr double kPi = 3.14159265358979323846;

uint32_t Rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

Picture Blank(int w, int h) {
  Picture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * h, kKey);
  return p;
}

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void PutLE32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

}  // namespace

Picture ClockFrame(int index) {
  Picture p = Blank(kFrameSize, kFrameSize);
  const double c = (kFrameSize - 1) / 2.0;
  const double radius = 14.0;
  const double angle = 2.0 * kPi * index / kFrameCount;  // clockwise from twelve
  const double hx = c + std::sin(angle) * 10.0, hy = c - std::cos(angle) * 10.0;
  for (int y = 0; y < kFrameSize; ++y) {
    for (int x = 0; x < kFrameSize; ++x) {
      const double d = std::hypot(x - c, y - c);
      if (d > radius) continue;
      uint32_t colour;
      if (d > radius - 2.0) {
        colour = Rgb(46, 52, 92);  // rim
      } else {
        // A face lit from the top left.
        const int shade = static_cast<int>(12.0 * ((x - c) + (y - c)) / radius);
        colour = Rgb(std::min(236 - shade, 250), std::min(226 - shade, 250), std::min(196 - shade, 250));
      }
      // Twelve marks round the edge.
      const double a = std::atan2(x - c, c - y);
      const double step = 2.0 * kPi / 12.0;
      const double nearest = std::round(a / step) * step;
      if (d > radius - 5.0 && d <= radius - 2.0 && std::fabs(a - nearest) * d < 0.7) colour = Rgb(70, 70, 90);
      // The hand and its hub.
      if (SegmentDistance(x, y, c, c, hx, hy) < 1.1) colour = Rgb(196, 40, 32);
      if (d < 2.0) colour = Rgb(60, 30, 30);
      p.At(x, y) = colour;
    }
  }
  return p;
}

Picture TestPicture() {
  Picture p = Blank(128, 64);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const double d = std::hypot(x - 40.0, y - 32.0);
      if (d < 26.0) {
        const int light = static_cast<int>(200 - 5 * std::hypot(x - 32.0, y - 24.0));
        p.At(x, y) = Rgb(std::max(light, 30), std::max(light / 2, 20), 40);
      } else if (x >= 76 && x < 120 && y >= 24 && y < 40) {
        p.At(x, y) = Rgb(30 + x, 90, 200 - y);
      }
    }
  }
  return p;
}

Picture TestCard() {
  constexpr int kW = 320, kH = 240;
  Picture p = Blank(kW, kH);
  for (uint32_t& v : p.pixels) v = Rgb(40, 40, 48);
  // Seven colour bars over the upper half, each kept clear of the key colour.
  const uint32_t bars[7] = {Rgb(235, 235, 235), Rgb(235, 235, 16), Rgb(16, 235, 235), Rgb(16, 235, 16),
                            Rgb(235, 16, 200), Rgb(235, 16, 16), Rgb(16, 16, 235)};
  for (int y = 20; y < 120; ++y)
    for (int x = 20; x < 300; ++x) p.At(x, y) = bars[(x - 20) * 7 / 280];
  // Sixteen grey steps.
  for (int y = 130; y < 160; ++y)
    for (int x = 20; x < 300; ++x) {
      int v = 8 + ((x - 20) * 16 / 280) * 16;
      p.At(x, y) = Rgb(v, v, v);
    }
  // A grid every 20 pixels and a circle touching the card's height, for scaling checks.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (x % 20 == 0 || y % 20 == 0) p.At(x, y) = Rgb(200, 200, 200);
      double d = std::hypot(x - kW / 2.0 + 0.5, y - kH / 2.0 + 0.5);
      if (std::fabs(d - 110.0) < 1.0) p.At(x, y) = Rgb(250, 250, 120);
    }
  // One-pixel columns and rows for the edges of the picture.
  for (int y = 170; y < 220; ++y)
    for (int x = 20; x < 300; ++x) p.At(x, y) = ((x + y) & 1) ? Rgb(230, 230, 230) : Rgb(20, 20, 20);
  // A frame of the key colour, so the card also draws keyed (its top-left pixel is the key).
  for (int x = 0; x < kW; ++x) p.At(x, 0) = p.At(x, kH - 1) = kKey;
  for (int y = 0; y < kH; ++y) p.At(0, y) = p.At(kW - 1, y) = kKey;
  return p;
}

std::string EncodeBitmap(const Picture& picture) {
  const uint32_t stride = (static_cast<uint32_t>(picture.width) * 3 + 3) / 4 * 4;
  const uint32_t pixelBytes = stride * static_cast<uint32_t>(picture.height);
  std::string out = "BM";
  PutLE32(out, 54 + pixelBytes);
  PutLE32(out, 0);
  PutLE32(out, 54);
  PutLE32(out, 40);
  PutLE32(out, static_cast<uint32_t>(picture.width));
  PutLE32(out, static_cast<uint32_t>(picture.height));
  out.push_back(1); out.push_back(0);   // planes
  out.push_back(24); out.push_back(0);  // bits per pixel
  for (int i = 0; i < 6; ++i) PutLE32(out, 0);  // uncompressed, sizes, resolutions, palette
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t v = picture.At(x, y);
      out.push_back(static_cast<char>(v & 255));
      out.push_back(static_cast<char>((v >> 8) & 255));
      out.push_back(static_cast<char>((v >> 16) & 255));
    }
    for (uint32_t pad = static_cast<uint32_t>(picture.width) * 3; pad < stride; ++pad) out.push_back('\0');
  }
  return out;
}

}  // namespace artclock
