// Cairo shapes, text and the flattening of a drawn picture into the game's opaque or keyed pixels.
#include "ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
// Has no alpha byte, so it compares directly with pixels masked to their low 24 bits.
constexpr uint32_t kKeyPixel = 0xFF00FF;
}  // namespace

// Each byte is divided by 255, so 0xECAA3C gives about (0.925, 0.667, 0.235). The top byte of RGB
// is ignored; opacity comes from ALPHA alone.
Colour Hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
}

// Covers the fraction |t| of the way to the target: 0.2 with t = 0.75 becomes 0.8, and 0.8 with t
// = -0.55 becomes 0.36. Alpha stays. Keep t within -1..1, as nothing clamps it.
Colour Shade(Colour c, double t) {
  const double target = t > 0 ? 1.0 : 0.0;
  const double k = std::fabs(t);
  return {c.r + (target - c.r) * k, c.g + (target - c.g) * k, c.b + (target - c.b) * k, c.a};
}

// Gives A at t = 0 and B at t = 1, alpha included; t is not clamped.
Colour MixColour(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The context is made from the surface, so surface_ must stay declared before cr_ in the class. A
// new surface starts fully transparent.
ArtCanvas::ArtCanvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

// Both pointers are null after a move, which leaves nothing to release here.
ArtCanvas::~ArtCanvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

// Takes over the surface and context and clears them in OTHER, so they are released once. OTHER
// keeps its size but can no longer be drawn on.
ArtCanvas::ArtCanvas(ArtCanvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
  other.surface_ = nullptr;
  other.cr_ = nullptr;
}

static void Source(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void ArtCanvas::Clear(Colour c) {
  cairo_save(cr_);
  // Replaces pixels, alpha included. Under the default operator a transparent colour would leave
  // the old picture standing.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  Source(cr_, c);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

// Transparent parts of PICTURE let this canvas show through. The restore also puts back the
// earlier source, so the context does not go on holding the other surface.
void ArtCanvas::Paint(const ArtCanvas& picture, double x, double y) {
  cairo_surface_flush(picture.surface_);
  cairo_save(cr_);
  cairo_set_source_surface(cr_, picture.surface_, x, y);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

// The fill takes the whole current path and clears it, so a path left pending in the context would
// be painted too.
void ArtCanvas::Rect(double x, double y, double w, double h, Colour c) {
  cairo_rectangle(cr_, x, y, w, h);
  Source(cr_, c);
  cairo_fill(cr_);
}

void ArtCanvas::RoundRectPath(double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so opposite corners cannot overlap: 40 x 10 with r
  // = 8 uses 5.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
  // arcs then run clockwise from the top right, and cairo joins them with the straight sides.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr_, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr_, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr_);
}

void ArtCanvas::RoundRect(double x, double y, double w, double h, double r, Colour c) {
  RoundRectPath(x, y, w, h, r);
  Source(cr_, c);
  cairo_fill(cr_);
}

void ArtCanvas::Circle(double x, double y, double r, Colour c) {
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x, y, r, 0, 2 * kPi);
  Source(cr_, c);
  cairo_fill(cr_);
}

// The round caps add half the width at each end: a line from 0 to 10 of width 4 covers -2 to 12.
void ArtCanvas::Line(double x0, double y0, double x1, double y1, double width, Colour c) {
  cairo_move_to(cr_, x0, y0);
  cairo_line_to(cr_, x1, y1);
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  Source(cr_, c);
  cairo_stroke(cr_);
}

// Above y0 and below y1 the end colours continue. The context keeps its own reference to the
// pattern, so it can be released here.
void ArtCanvas::FillVertical(double y0, double y1, Colour top, Colour bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr_, p);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
}

void ArtCanvas::ShadedBall(double x, double y, double r, Colour base) {
  // The highlight circle lies wholly inside the rim, its far edge about 0.63 r from the centre, so
  // the gradient covers the whole ball.
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
  const Colour hi = Shade(base, 0.75), lo = Shade(base, -0.55);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, base.a);
  cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, base.a);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, base.a);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x, y, r, 0, 2 * kPi);
  cairo_set_source(cr_, p);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
}

void ArtCanvas::Plate(double x, double y, double w, double h, double r, Colour base, Colour border) {
  RoundRectPath(x, y, w, h, r);
  FillVertical(y, y + h, Shade(base, 0.35), Shade(base, -0.35));
  // Set in by 1.5, the 2 wide stroke covers 0.5 to 2.5 inside the edge. The shine goes on
  // afterwards and starts at 3, clear of the border.
  RoundRectPath(x + 1.5, y + 1.5, w - 3, h - 3, std::max(0.0, r - 1.5));
  cairo_set_line_width(cr_, 2.0);
  Source(cr_, border);
  cairo_stroke(cr_);
  // The shine: a soft light band over the upper half.
  RoundRectPath(x + 3, y + 3, w - 6, (h - 6) * 0.45, std::max(0.0, r - 3));
  FillVertical(y + 3, y + 3 + (h - 6) * 0.45, Hex(0xFFFFFF, 0.35), Hex(0xFFFFFF, 0.05));
}

static void SelectFace(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

void ArtCanvas::TextCentred(const std::string& text, double x, double y, double size, Colour c, bool bold,
                            Colour outline) {
  SelectFace(cr_, size, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, text.c_str(), &e);
  // Centres the inked box, not the advance: with x = 100, width 40 and bearing 2, left is 78 and
  // the ink runs from 80 to 120. The baseline therefore shifts with the letters used.
  const double left = x - e.width / 2 - e.x_bearing, base = y - e.height / 2 - e.y_bearing;
  cairo_move_to(cr_, left, base);
  cairo_text_path(cr_, text.c_str());
  if (outline.a > 0) {
    Source(cr_, outline);
    cairo_set_line_width(cr_, std::max(1.5, size / 8));
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    // Keeps the path for the fill, which then covers the inner half of the outline: at size 24 the
    // stroke is 3 wide and 1.5 shows outside.
    cairo_stroke_preserve(cr_);
  }
  Source(cr_, c);
  cairo_fill(cr_);
}

void ArtCanvas::TextAt(const std::string& text, double x, double y, double size, Colour c, bool bold) {
  SelectFace(cr_, size, bold);
  cairo_move_to(cr_, x, y);
  Source(cr_, c);
  cairo_show_text(cr_, text.c_str());
}

// The caller keeps x and y inside the picture. The flush completes pending drawing before the
// memory is read, and rows are found by the stride, which is in bytes.
uint32_t ArtCanvas::At(int x, int y) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const uint32_t p = *reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride + x * 4);
  const uint32_t a = p >> 24;
  if (a == 0) return 0;
  // Undoes cairo's premultiplication with rounding: at alpha 128 a stored 64 becomes 128. Alpha 0
  // has returned already, so there is no division by zero.
  auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
}

std::vector<uint32_t> ArtCanvas::Flatten(bool keyed, uint32_t background) const {
  std::vector<uint32_t> out(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const uint32_t p = At(x, y);
      const uint32_t a = p >> 24;
      uint32_t c;
      if (keyed) {
        c = a >= 128 ? (p & 0xFFFFFF) : kKeyPixel;
        // Moves a drawn pixel of exactly the key colour one step away, so that it does not turn
        // into a hole.
        if (a >= 128 && c == kKeyPixel) c = 0xFE00FF;
      } else {
        // Rounded blend: 200 over 100 at alpha 128 gives 150, while alpha 255 and 0 return the
        // picture and the background exactly.
        auto mix = [a](uint32_t f, uint32_t b) { return (f * a + b * (255 - a) + 127) / 255; };
        c = (mix((p >> 16) & 255, (background >> 16) & 255) << 16) | (mix((p >> 8) & 255, (background >> 8) & 255) << 8) |
            mix(p & 255, background & 255);
      }
      out[static_cast<size_t>(y) * width_ + x] = c;
    }
  // Has to follow the loop, which would otherwise write over it; the test covers a picture without
  // pixels.
  if (keyed && !out.empty()) out[0] = kKeyPixel;
  return out;
}
