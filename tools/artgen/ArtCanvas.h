// A picture being drawn by artgen: a cairo surface with the few shapes the game's art is made of.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// A colour with components 0..1, as cairo takes them.
struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB to a colour.
Colour Hex(uint32_t rgb, double alpha = 1.0);
// A colour moved towards white (t > 0) or black (t < 0).
Colour Shade(Colour c, double t);
Colour MixColour(Colour a, Colour b, double t);

class ArtCanvas {
 public:
  ArtCanvas(int width, int height);
  ~ArtCanvas();
  ArtCanvas(const ArtCanvas&) = delete;
  ArtCanvas& operator=(const ArtCanvas&) = delete;
  ArtCanvas(ArtCanvas&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  cairo_t* Cr() { return cr_; }

  // Shapes: each fills or strokes at once with the colour or the current source.
  void Clear(Colour c);
  // Another picture laid over this one with its top-left corner at (x, y).
  void Paint(const ArtCanvas& picture, double x, double y);
  void Rect(double x, double y, double w, double h, Colour c);
  void RoundRectPath(double x, double y, double w, double h, double r);
  void RoundRect(double x, double y, double w, double h, double r, Colour c);
  void Circle(double x, double y, double r, Colour c);
  void Line(double x0, double y0, double x1, double y1, double width, Colour c);
  // A vertical gradient from TOP to BOTTOM over the current path, which it consumes.
  void FillVertical(double y0, double y1, Colour top, Colour bottom);
  // A ball lit from the top left: a radial gradient from a highlight to the rim colour.
  void ShadedBall(double x, double y, double r, Colour base);
  // A rounded plate with a vertical gradient, a border and a shine on its upper half.
  void Plate(double x, double y, double w, double h, double r, Colour base, Colour border);
  // Text in a DejaVu face, centred on (x, y) or with its left edge at x and baseline at y.
  void TextCentred(const std::string& text, double x, double y, double size, Colour c, bool bold = true,
                   Colour outline = {0, 0, 0, 0});
  void TextAt(const std::string& text, double x, double y, double size, Colour c, bool bold = false);

  // Pixels as 0xAARRGGBB, not premultiplied.
  uint32_t At(int x, int y) const;
  // Opaque 0x00RRGGBB pixels for the RGB format. Keyed: half-covered pixels become the key
  // colour (255, 0, 255) and the top-left pixel is always key; drawn pixels never are.
  // Otherwise coverage is laid over BACKGROUND.
  std::vector<uint32_t> Flatten(bool keyed, uint32_t background = 0) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};
