// The three backgrounds: space with twinkling stars and eight planets, underwater with thirteen
// fish and bubbles, and the desert with its pyramids. Random detail comes from a fixed seed.
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "ArtPainters.h"
#include "ArtPalette.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small fixed-seed generator, so every build draws the same sky.
class Dice {
 public:
  // The seed alone fixes the whole sequence, so adding, removing or reordering a draw changes
  // every later value taken from the same Dice.
  explicit Dice(uint32_t seed) : state_(seed) {}
  double Next() {
    // The product wraps modulo 2^32, which unsigned arithmetic defines. The top 24 bits become a
    // fraction from 0 up to but not including 1: seed 7 steps to 1025555898, shifted down to
    // 4006077, about 0.239.
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / double(1 << 24);
  }
  double Range(double a, double b) { return a + (b - a) * Next(); }

 private:
  uint32_t state_;
};

ArtCanvas SpaceBackground() {
  ArtCanvas c(600, 600);
  cairo_rectangle(c.Cr(), 0, 0, 600, 600);
  c.FillVertical(0, 600, Hex(0x04061A), Hex(0x120A2E));
  Dice d(7);
  // Two soft nebulae.
  for (auto [x, y, r, col] : {std::tuple{150.0, 420.0, 220.0, 0x3A1A5Aul}, std::tuple{470.0, 180.0, 180.0, 0x0A2A5Aul}}) {
    // The glow fades to zero alpha at radius r, and cairo pads a radial gradient with its last
    // stop, so filling the whole field leaves the sky beyond r unchanged.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    const Colour k = Hex(static_cast<uint32_t>(col));
    cairo_pattern_add_color_stop_rgba(p, 0, k.r, k.g, k.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, k.r, k.g, k.b, 0);
    cairo_rectangle(c.Cr(), 0, 0, 600, 600);
    cairo_set_source(c.Cr(), p);
    cairo_fill(c.Cr());
    cairo_pattern_destroy(p);
  }
  for (int i = 0; i < 420; ++i) {
    // Drawn in its own statement, ahead of the position and radius. With seed 7 the first star
    // gets 0.25 + 0.65 * 0.239, about 0.41.
    const double b = d.Range(0.25, 0.9);
    c.Circle(d.Range(0, 600), d.Range(0, 600), d.Range(0.4, 1.1), Hex(0xDDE4FF, b));
  }
  return c;
}

// Paints in three layers: the far half of the ring, the ball with its markings, then the near half
// of the ring. That order makes the ring appear to pass round the ball.
ArtCanvas Planet(int size, Colour base, bool ring, int bands, uint32_t seed) {
  // SIZE is the ball's diameter. The ring reaches 0.925 * size from the centre plus half its
  // 3-pixel line, so double width holds it: size 70 gives a 140 x 78 canvas and a reach of 66.25
  // out of 70.
  const int w = ring ? size * 2 : size + 2, h = ring ? size + 8 : size + 2;
  ArtCanvas c(w, h);
  const double cx = w / 2.0, cy = h / 2.0, r = size / 2.0;
  if (ring) {
    cairo_save(c.Cr());
    cairo_translate(c.Cr(), cx, cy);
    cairo_scale(c.Cr(), 1, 0.28);
    cairo_arc(c.Cr(), 0, 0, r * 1.85, kPi, 2 * kPi);
    // The path survives the restore but the squashed scale does not, so the stroke keeps an even
    // width of 3 all round instead of thinning to 0.28 of it at top and bottom.
    cairo_restore(c.Cr());
    cairo_set_line_width(c.Cr(), 3);
    cairo_set_source_rgba(c.Cr(), 0.85, 0.78, 0.6, 1);
    cairo_stroke(c.Cr());
  }
  c.ShadedBall(cx, cy, r, base);
  // The clip keeps bands and spots inside the ball's outline. It must be undone before the near
  // half of the ring is drawn, since that extends past the ball.
  cairo_save(c.Cr());
  cairo_arc(c.Cr(), cx, cy, r, 0, 2 * kPi);
  cairo_clip(c.Cr());
  Dice d(seed);
  for (int i = 0; i < bands; ++i) {
    // Band centres stay within 0.7 * r of the middle, away from the poles where the ball is
    // narrow.
    const double y = cy - r + d.Range(0.15, 0.85) * 2 * r;
    c.Line(cx - r, y, cx + r, y + d.Range(-3, 3), d.Range(1.5, r * 0.18), Hex(0xFFFFFF, 0.12));
  }
  // A planet without bands gets five dark spots instead, their centres within 0.6 * r of the
  // middle on each axis.
  if (bands == 0)
    for (int i = 0; i < 5; ++i) c.Circle(cx + d.Range(-r, r) * 0.6, cy + d.Range(-r, r) * 0.6, d.Range(1, r * 0.2), Hex(0x000000, 0.18));
  cairo_restore(c.Cr());
  if (ring) {
    cairo_save(c.Cr());
    cairo_translate(c.Cr(), cx, cy);
    cairo_scale(c.Cr(), 1, 0.28);
    cairo_arc(c.Cr(), 0, 0, r * 1.85, 0, kPi);
    cairo_restore(c.Cr());
    cairo_set_line_width(c.Cr(), 3);
    cairo_set_source_rgba(c.Cr(), 0.85, 0.78, 0.6, 1);
    cairo_stroke(c.Cr());
  }
  return c;
}

ArtCanvas UnderwaterBackground() {
  ArtCanvas c(600, 600);
  cairo_rectangle(c.Cr(), 0, 0, 600, 600);
  c.FillVertical(0, 600, Hex(0x0A5A8A), Hex(0x021A3A));
  // Light falling from the surface.
  for (int i = 0; i < 6; ++i) {
    // Each beam widens from 40 pixels at the top to 80 at the bottom and leans right. The last
    // starts at x 565, so most of its foot falls outside the canvas.
    const double x = 40 + i * 105;
    cairo_move_to(c.Cr(), x, 0);
    cairo_line_to(c.Cr(), x + 40, 0);
    cairo_line_to(c.Cr(), x + 110, 600);
    cairo_line_to(c.Cr(), x + 30, 600);
    cairo_close_path(c.Cr());
    cairo_set_source_rgba(c.Cr(), 0.7, 0.9, 1, 0.05);
    cairo_fill(c.Cr());
  }
  // Sand, rocks and weed along the bottom.
  cairo_move_to(c.Cr(), 0, 540);
  // The crest swings between rows 532 and 548, so the gradient starting at 530 covers all of the
  // sand.
  for (int x = 0; x <= 600; x += 20) cairo_line_to(c.Cr(), x, 540 + 8 * std::sin(x / 60.0));
  cairo_line_to(c.Cr(), 600, 600);
  cairo_line_to(c.Cr(), 0, 600);
  cairo_close_path(c.Cr());
  c.FillVertical(530, 600, Hex(0xB8A070), Hex(0x5A4A30));
  Dice d(11);
  // Low flat stones half sunk in the sand, so none of them reads as a ball.
  for (int i = 0; i < 7; ++i) {
    const double x = d.Range(0, 600), y = d.Range(552, 575), r = d.Range(10, 24);
    cairo_save(c.Cr());
    cairo_translate(c.Cr(), x, y);
    // Flattens a half circle into a stone 0.45 * r high, 9 rows for r = 20. The scale is undone
    // before the fill because the gradient's rows are given in canvas units.
    cairo_scale(c.Cr(), 1.0, 0.45);
    cairo_arc(c.Cr(), 0, 0, r, 3.14159, 2 * 3.14159);
    cairo_close_path(c.Cr());
    cairo_restore(c.Cr());
    c.FillVertical(y - r * 0.45, y, Hex(0x6A6450), Hex(0x3A3428));
  }
  for (int i = 0; i < 14; ++i) {
    const double x = d.Range(0, 600), hgt = d.Range(40, 120);
    cairo_move_to(c.Cr(), x, 560);
    // The two control points lie on opposite sides of the root, which bends the stem into an S.
    // Tips end between rows 440 and 520.
    cairo_curve_to(c.Cr(), x - 15, 560 - hgt / 3, x + 15, 560 - hgt * 2 / 3, x + d.Range(-8, 8), 560 - hgt);
    cairo_set_line_width(c.Cr(), d.Range(2, 4));
    cairo_set_source_rgba(c.Cr(), 0.15, d.Range(0.45, 0.65), 0.3, 0.9);
    cairo_stroke(c.Cr());
  }
  return c;
}

// A fish facing left (frame 0) or right (frame 1).
ArtCanvas Fish(int kind, bool right) {
  // KIND indexes this table directly, so it must stay within 0 to 12; the loop in
  // PaintEnvironments has to match the table's length.
  static const uint32_t bodies[13] = {0xF08A24, 0xF2D23C, 0x3CB4F0, 0xE84A8A, 0x8AD83C, 0xD83A34, 0xA45CD8,
                                      0xF4F0E0, 0x2AA8B0, 0xF0A0A0, 0x6A8AD8, 0xE8B830, 0x9AE8D8};
  // Spreads the sizes without randomness: kind 0 is 22 x 11, kind 4 is 50 x 27, and no body is
  // longer than 51.
  const int len = 22 + (kind * 7) % 30, hgt = len / 2 + (kind % 3) * 2;
  ArtCanvas c(len + 12, hgt + 4);
  cairo_t* cr = c.Cr();
  if (right) {
    // Maps x to len + 12 - x, so the drawing code below describes just the left-facing fish. The
    // shift must come before the flip, or the picture would land left of the canvas.
    cairo_translate(cr, len + 12, 0);
    cairo_scale(cr, -1, 1);
  }
  const double cy = (hgt + 4) / 2.0;
  const Colour body = Hex(bodies[kind]);
  // Tail on the right of a fish that swims left.
  cairo_move_to(cr, len - 2, cy);
  cairo_line_to(cr, len + 11, cy - hgt / 2.5);
  cairo_line_to(cr, len + 11, cy + hgt / 2.5);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, Shade(body, -0.25).r, Shade(body, -0.25).g, Shade(body, -0.25).b, 1);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, len / 2.0 + 1, cy);
  cairo_scale(cr, len / 2.0, hgt / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  c.FillVertical(cy - hgt / 2.0, cy + hgt / 2.0, Shade(body, 0.3), Shade(body, -0.3));
  if (kind % 2 == 0)
    for (int s = 1; s <= 2; ++s) c.Line(len * (0.3 + 0.2 * s), cy - hgt / 2.6, len * (0.3 + 0.2 * s), cy + hgt / 2.6, 2, Hex(0xFFFFFF, 0.55));
  c.Circle(len * 0.2 + 1, cy - hgt * 0.1, std::max(1.5, hgt * 0.11), Hex(0xFFFFFF));
  // The pupil sits one pixel nearer the snout than the white, so the fish looks where it swims.
  // The minimum radii keep the eye visible on small fish.
  c.Circle(len * 0.2, cy - hgt * 0.1, std::max(1.0, hgt * 0.06), Hex(0x101018));
  return c;
}

// The desert at dusk: a deep sky that warms towards the horizon, dark pyramids and red-brown
// dunes. Everything is darker and more saturated than the pale ball and the bright capsules,
// so neither is lost in the haze or on the sand.
ArtCanvas DesertBackground() {
  ArtCanvas c(600, 600);
  cairo_rectangle(c.Cr(), 0, 0, 600, 600);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 440);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, 0x14 / 255.0, 0x1E / 255.0, 0x4E / 255.0);
  cairo_pattern_add_color_stop_rgb(sky, 0.55, 0x3A / 255.0, 0x2E / 255.0, 0x6A / 255.0);
  cairo_pattern_add_color_stop_rgb(sky, 0.85, 0x8A / 255.0, 0x3A / 255.0, 0x4A / 255.0);
  cairo_pattern_add_color_stop_rgb(sky, 1.0, 0xB0 / 255.0, 0x4E / 255.0, 0x2A / 255.0);
  cairo_set_source(c.Cr(), sky);
  cairo_fill(c.Cr());
  cairo_pattern_destroy(sky);
  // The glow starts at radius 40, just under the sun's disc of 42, and reaches zero alpha at 110,
  // the radius of the filled circle, so neither edge shows.
  cairo_pattern_t* glow = cairo_pattern_create_radial(470, 330, 40, 470, 330, 110);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0xE8 / 255.0, 0x70 / 255.0, 0x3A / 255.0, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0xE8 / 255.0, 0x70 / 255.0, 0x3A / 255.0, 0);
  cairo_arc(c.Cr(), 470, 330, 110, 0, 2 * kPi);
  cairo_set_source(c.Cr(), glow);
  cairo_fill(c.Cr());
  cairo_pattern_destroy(glow);
  c.Circle(470, 330, 42, Hex(0xD8582A));
  // Pyramids against the evening sky.
  for (auto [x, s, shade] : {std::tuple{140.0, 150.0, 0.0}, std::tuple{300.0, 100.0, -0.1}, std::tuple{420.0, 70.0, -0.2}}) {
    cairo_move_to(c.Cr(), x - s, 440);
    cairo_line_to(c.Cr(), x, 440 - s * 0.9);
    cairo_line_to(c.Cr(), x + s, 440);
    cairo_close_path(c.Cr());
    const Colour lit = Shade(Hex(0x7A3A2A), shade), dark = Shade(Hex(0x3A1C1C), shade);
    cairo_set_source_rgba(c.Cr(), lit.r, lit.g, lit.b, 1);
    cairo_fill(c.Cr());
    // The shaded face goes over the lit triangle, from the apex to the right corner and back to a
    // quarter of s right of centre.
    cairo_move_to(c.Cr(), x, 440 - s * 0.9);
    cairo_line_to(c.Cr(), x + s, 440);
    cairo_line_to(c.Cr(), x + s * 0.25, 440);
    cairo_close_path(c.Cr());
    cairo_set_source_rgba(c.Cr(), dark.r, dark.g, dark.b, 1);
    cairo_fill(c.Cr());
  }
  // Dunes in front.
  for (int layer = 0; layer < 3; ++layer) {
    const double base = 430 + layer * 50;
    cairo_move_to(c.Cr(), 0, 600);
    for (int x = 0; x <= 600; x += 10)
      cairo_line_to(c.Cr(), x, base + 18 * std::sin(x / (90.0 + layer * 30) + layer * 1.7));
    cairo_line_to(c.Cr(), 600, 600);
    cairo_close_path(c.Cr());
    c.FillVertical(base - 20, 600, Shade(Hex(0x8A4426), -0.12 * layer), Shade(Hex(0x4A2014), -0.12 * layer));
  }
  return c;
}

}  // namespace

void PaintEnvironments(ArtWriter& out) {
  out.SaveImage("Images\\Env\\space\\space.rgb", SpaceBackground(), false);
  struct PlanetLook {
    int size;
    uint32_t colour;
    bool ring;
    int bands;
  };
  const PlanetLook planets[8] = {{60, 0x3A8AD8, false, 4}, {70, 0xD8A85A, true, 5}, {18, 0xA8A8B0, false, 0},
                                 {14, 0xD86A4A, false, 0}, {40, 0x8A5AB8, false, 3}, {16, 0xC8C0A8, false, 0},
                                 {12, 0x7AC8A8, false, 0}, {110, 0xC8643A, false, 6}};
  for (int i = 0; i < 8; ++i)
    out.SaveImage("Images\\Env\\space\\planet" + std::to_string(i + 1) + ".rgb",
                  Planet(planets[i].size, Hex(planets[i].colour), planets[i].ring, planets[i].bands, 100 + i), true);
  std::vector<ArtCanvas> star;
  for (int f = 0; f < 12; ++f) {
    ArtCanvas c(11, 11);
    const double b = 0.25 + 0.75 * std::sin(f / 11.0 * kPi);
    c.Line(5.5, 5.5 - 4 * b, 5.5, 5.5 + 4 * b, 1.2, Hex(0xF4F4FF));
    c.Line(5.5 - 4 * b, 5.5, 5.5 + 4 * b, 5.5, 1.2, Hex(0xF4F4FF));
    c.Circle(5.5, 5.5, 1.2 + b, Hex(0xFFFFFF));
    star.push_back(std::move(c));
  }
  out.SaveSkin("Images\\Env\\space\\star", star, {0});

  out.SaveImage("Images\\Env\\underwater\\uw.rgb", UnderwaterBackground(), false);
  for (int k = 0; k < 13; ++k) {
    std::vector<ArtCanvas> fish;
    fish.push_back(Fish(k, false));
    fish.push_back(Fish(k, true));
    out.SaveSkin("Images\\Env\\underwater\\Fish\\" + std::to_string(k), fish, {0});
  }
  out.SaveImage("Images\\Env\\egypt\\egypt.rgb", DesertBackground(), false);
}
