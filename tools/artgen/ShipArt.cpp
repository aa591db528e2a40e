// The balls and the ship: body looks, the three fronts whose top edge follows the held ball's
// attach points, the wheels, the guns and the blaster, and the preview backdrop of the settings page.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ArtPainters.h"
#include "ArtPalette.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Where the held ball's lowest point rests on each front, from left to right.
const Points kNormalAttach = {{2, 19},   {5, 17},   {9, 15},   {14, 13},  {19, 11},  {24, 10},  {30, 8},
                              {36, 7},   {41, 6},   {47, 5},   {54, 5},   {59, 4},   {65, 4},   {71, 4},
                              {77, 4},   {83, 5},   {89, 5},   {95, 6},   {101, 7},  {107, 9},  {112, 10},
                              {118, 12}, {123, 14}, {128, 16}, {133, 18}};
const Points kBigAttach = {{12, 19},  {15, 17},  {19, 15},  {24, 13},  {29, 11},  {33, 10},  {37, 9},
                           {44, 7},   {50, 6},   {57, 5},   {64, 5},   {70, 4},   {78, 4},   {87, 4},
                           {95, 4},   {103, 4},  {111, 5},  {118, 5},  {124, 6},  {130, 7},  {136, 8},
                           {143, 9},  {149, 11}, {155, 13}, {161, 16}, {167, 19}};
const Points kSmallAttach = {{19, 19}, {24, 16}, {29, 14}, {34, 12}, {40, 10}, {47, 8},  {55, 7},  {62, 6}, {68, 5},
                             {75, 6},  {82, 7},  {89, 8},  {95, 10}, {101, 12}, {108, 15}, {113, 17}, {117, 19}};

constexpr int kFrontHeight = 32;

// The top edge of a front at column X: the attach curve, extended flat past its ends.
double EdgeAt(const Points& pts, double x) {
  if (x <= pts.front().first) return pts.front().second;
  for (size_t i = 1; i < pts.size(); ++i)
    if (x <= pts[i].first) {
      const double t = (x - pts[i - 1].first) / double(pts[i].first - pts[i - 1].first);
      return pts[i - 1].second + t * (pts[i].second - pts[i - 1].second);
    }
  return pts.back().second;
}

// A ball of the game's fixed 20-pixel size; KIND picks the look.
ArtCanvas Ball(int kind) {
  ArtCanvas c(20, 20);
  switch (kind) {
    case 0:  // the player's ball: polished silver
      c.ShadedBall(10, 10, 9.5, Hex(0xC8D4F0));
      break;
    case 1:  // a ball from a generator, not yet touched: dim and glassy
      c.ShadedBall(10, 10, 9.5, Hex(0x6A7488));
      c.Circle(10, 10, 4, Hex(0x9AA8C8, 0.8));
      break;
    case 2:  // multi ball: cyan with three bright seeds
      c.ShadedBall(10, 10, 9.5, Hex(0x30C8D8));
      for (int i = 0; i < 3; ++i)
        c.Circle(10 + 4.5 * std::cos(i * 2.094 + 0.5), 10 + 4.5 * std::sin(i * 2.094 + 0.5), 2, Hex(0xF0FFFF));
      break;
    default:  // heavy ball: dark iron with a rivet ring
      c.ShadedBall(10, 10, 9.5, Hex(0x505868));
      for (int i = 0; i < 6; ++i)
        c.Circle(10 + 6 * std::cos(i * 1.047), 10 + 6 * std::sin(i * 1.047), 1.2, Hex(0xA8B0C0));
      break;
  }
  return c;
}

// One front frame: a curved bumper whose top follows POINTS; DIP presses it down (the rebound).
ArtCanvas Front(const Points& pts, int width, double dip, bool flash) {
  ArtCanvas c(width, kFrontHeight);
  cairo_t* cr = c.Cr();
  const double left = pts.front().first - 2, right = pts.back().first + 2;
  cairo_move_to(cr, left, EdgeAt(pts, left) + dip);
  for (double x = left; x <= right; x += 1) cairo_line_to(cr, x, EdgeAt(pts, x) + dip * (1 - std::fabs(x - width / 2.0) / width));
  cairo_line_to(cr, right, kFrontHeight - 6);
  cairo_curve_to(cr, right, kFrontHeight - 1, right - 8, kFrontHeight - 1, right - 14, kFrontHeight - 1);
  cairo_line_to(cr, left + 14, kFrontHeight - 1);
  cairo_curve_to(cr, left + 8, kFrontHeight - 1, left, kFrontHeight - 1, left, kFrontHeight - 6);
  cairo_close_path(cr);
  cairo_path_t* outline = cairo_copy_path(cr);
  c.FillVertical(2, kFrontHeight, flash ? Hex(0xFFF0B0) : Hex(0xF2C45A), flash ? Hex(0xC87020) : Hex(0x8A4410));
  // A bright lip along the top edge where the balls land.
  cairo_new_path(cr);
  for (double x = left + 1; x <= right - 1; x += 1)
    cairo_line_to(cr, x, EdgeAt(pts, x) + dip * (1 - std::fabs(x - width / 2.0) / width) + 1.5);
  cairo_set_line_width(cr, 2.5);
  cairo_set_source_rgba(cr, 1, 0.96, 0.8, 0.9);
  cairo_stroke(cr);
  cairo_append_path(cr, outline);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 0.3, 0.12, 0.02, 1);
  cairo_stroke(cr);
  cairo_path_destroy(outline);
  return c;
}

void SaveFront(ArtWriter& out, const std::string& name, const Points& pts, int width) {
  // Sequence 0 rests; sequence 1 (frames 1 to 5) presses the bumper down and lets it spring back.
  const double dips[6] = {0, 1, 2, 2, 1, 0};
  std::vector<ArtCanvas> frames;
  for (int f = 0; f < 6; ++f) frames.push_back(Front(pts, width, dips[f], f == 1 || f == 2));
  out.SaveSkin("Objects\\Ship\\" + name, frames, {0, 1});
}

// One look of the ship's hull, drawn below the front so the balls' landing edge stays clear.
ArtCanvas Body(int look) {
  static const uint32_t hulls[8] = {0x3A4A8A, 0x8A2A2A, 0x2A7A4A, 0x6A3A8A, 0x2A7A8A, 0x8A6A2A, 0x4A4A4A, 0x2A5AB0};
  static const uint32_t stripes[8] = {0xECAA3C, 0xF0E0C0, 0xF2D23C, 0x40D8F0, 0xF08A24, 0x3CB4F0, 0xE83A34, 0xF4F0E0};
  ArtCanvas c(140, 48);
  const Colour hull = Hex(hulls[look]);
  c.RoundRectPath(16, 30, 108, 16, 8);
  c.FillVertical(30, 46, Shade(hull, 0.3), Shade(hull, -0.45));
  c.Rect(24, 36, 92, 2.5, Hex(stripes[look]));
  // Two engine glows and a row of lights make each look distinct from a distance.
  c.Circle(26, 41, 3, Hex(stripes[look], 0.9));
  c.Circle(114, 41, 3, Hex(stripes[look], 0.9));
  for (int i = 0; i < look % 4 + 2; ++i) c.Circle(56 + i * 8, 42, 1.6, Hex(0xFFFFFF, 0.85));
  return c;
}

// The wheels: sequence 0 turns them for a move to the right, sequence 1 to the left.
ArtCanvas Wheels(int frame, bool right) {
  ArtCanvas c(150, 56);
  const double turn = (right ? 1 : -1) * frame * 0.785;
  for (double wx : {22.0, 128.0}) {
    c.ShadedBall(wx, 45, 9, Hex(0x3A3E4A));
    c.Circle(wx, 45, 4, Hex(0x9AA0B0));
    for (int s = 0; s < 3; ++s) {
      const double a = turn + s * 2.094;
      c.Line(wx, 45, wx + 7 * std::cos(a), 45 + 7 * std::sin(a), 1.5, Hex(0xC8CCD8));
    }
  }
  return c;
}

// A gun: sequence 0 idle, sequence 1 the recoil and muzzle flash of one shot.
ArtCanvas Gun(int frame, bool blaster, bool left) {
  ArtCanvas c(14, 26);
  const double recoil = frame == 1 ? 3 : frame == 2 ? 2 : frame == 3 ? 1 : 0;
  const Colour metal = blaster ? Hex(0x7A4AD8) : Hex(0x9AA4B8);
  c.RoundRectPath(4, 6 + recoil, 6, 18, 2);
  c.FillVertical(6, 24, Shade(metal, 0.4), Shade(metal, -0.4));
  c.RoundRect(left ? 2 : 3, 18, 9, 7, 2, Shade(metal, -0.3));
  if (frame == 1 || frame == 2) c.Circle(7, 5 + recoil, frame == 1 ? 5 : 3.5, blaster ? Hex(0xD8A0FF) : Hex(0xFFE27A));
  return c;
}

}  // namespace

void PaintShipAndBalls(ArtWriter& out) {
  const char* balls[4] = {"Objects\\ball", "Objects\\inactive_ball", "Objects\\multi_ball", "Objects\\heavy_ball"};
  for (int i = 0; i < 4; ++i) {
    std::vector<ArtCanvas> one;
    one.push_back(Ball(i));
    out.SaveSkin(balls[i], one, {0});
  }

  std::vector<ArtCanvas> looks;
  std::vector<uint32_t> starts;
  for (int i = 0; i < 8; ++i) {
    looks.push_back(Body(i));
    starts.push_back(static_cast<uint32_t>(i));
  }
  out.SaveSkin("Objects\\Ship\\body", looks, starts);

  SaveFront(out, "front_normal", kNormalAttach, 136);
  SaveFront(out, "front_big", kBigAttach, 180);
  SaveFront(out, "front_small", kSmallAttach, 136);

  std::vector<ArtCanvas> wheels;
  for (int f = 0; f < 4; ++f) wheels.push_back(Wheels(f, true));
  for (int f = 0; f < 4; ++f) wheels.push_back(Wheels(f, false));
  out.SaveSkin("Objects\\ship", wheels, {0, 4}, true, SkinConfig{1});

  for (int kind = 0; kind < 3; ++kind) {
    std::vector<ArtCanvas> frames;
    for (int f = 0; f < 4; ++f) frames.push_back(Gun(f, kind == 2, kind == 0));
    const char* names[3] = {"Images\\Anim\\left_gun", "Images\\Anim\\right_gun", "Images\\Anim\\blaster"};
    out.SaveSkin(names[kind], frames, {0, 1}, true, SkinConfig{1});
  }

  // The settings page's ship preview stands on a lit pad between the two arrows.
  ArtCanvas pad(167, 62);
  pad.RoundRectPath(4, 4, 159, 54, 14);
  pad.FillVertical(4, 58, Hex(0x26305C), Hex(0x0A0E26));
  pad.RoundRectPath(5, 5, 157, 52, 13);
  cairo_set_line_width(pad.Cr(), 2);
  cairo_set_source_rgba(pad.Cr(), 0.47, 0.53, 0.7, 1);
  cairo_stroke(pad.Cr());
  cairo_save(pad.Cr());
  cairo_scale(pad.Cr(), 1, 0.25);
  pad.Circle(83.5, 46 * 4, 60, Hex(0xECAA3C, 0.35));
  cairo_restore(pad.Cr());
  out.SaveImage("Images\\Gui\\ship.rgb", pad, true);
}
