// The falling bonuses (a capsule coloured by what it changes, with its sign), rockets, the objects
// that rest on blocks, the shots of the guns and the blaster, and the side panel's modifier icons.
#include <cmath>
#include <string>
#include <vector>

#include "ArtPainters.h"
#include "ArtPalette.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Paints whatever path the caller has just built, and cairo_stroke clears that path, so the next
// shape starts fresh. WIDTH is in canvas pixels: callers that scale their drawing multiply it by
// their own scale first. The round caps reach half of WIDTH beyond the ends of an open path.
void Stroke(ArtCanvas& c, Colour col, double width) {
  cairo_set_line_width(c.Cr(), width);
  cairo_set_line_cap(c.Cr(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c.Cr(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgba(c.Cr(), col.r, col.g, col.b, col.a);
  cairo_stroke(c.Cr());
}

// (x, y) is the tip, not the middle. DIR 1 points right and -1 points left, because the base lies
// DIR * S behind the tip. With S = 4 the head is 4 long and 6.4 high.
void ArrowHead(ArtCanvas& c, double x, double y, double dir, double s, Colour col) {
  cairo_move_to(c.Cr(), x, y);
  cairo_line_to(c.Cr(), x - dir * s, y - s * 0.8);
  cairo_line_to(c.Cr(), x - dir * s, y + s * 0.8);
  cairo_close_path(c.Cr());
  cairo_set_source_rgba(c.Cr(), col.r, col.g, col.b, col.a);
  cairo_fill(c.Cr());
}

// The sign of a bonus or modifier, centred on (x, y); S is the scale (1 in a capsule).
void Sign(ArtCanvas& c, const std::string& kind, double x, double y, double s) {
  const Colour ink = palette::kInk, dark = Hex(0x101018, 0.9);
  // Sizes are given for scale 1 and multiplied here, so the 14 of "N" becomes 18.9 on a modifier
  // tile drawn at 1.35.
  auto text = [&](const std::string& t, double size) { c.TextCentred(t, x, y, size * s, ink, true, dark); };
  // Names are matched whole and the chain has no final else, so a kind without a branch paints
  // nothing and raises no error. Offsets from (x, y) carry the factor S, which lets one drawing
  // serve both the capsules and the larger panel tiles.
  if (kind == "ship_magnet" || kind == "magnet") {
    // A horseshoe magnet, poles up.
    cairo_move_to(c.Cr(), x - 6 * s, y - 5 * s);
    cairo_line_to(c.Cr(), x - 6 * s, y + 1 * s);
    // Cairo's angles grow clockwise on screen since y points down. Going from pi to 0 in the
    // negative direction therefore passes through pi/2, the lowest point, and gives a U; cairo_arc
    // would bend over the top instead.
    cairo_arc_negative(c.Cr(), x, y + 1 * s, 6 * s, kPi, 0);
    cairo_line_to(c.Cr(), x + 6 * s, y - 5 * s);
    // Butt caps end the legs exactly at y - 5, where the pale pole pieces begin. Each leg is 4.5
    // wide round x -/+ 6, so it runs from 3.75 to 8.25 out, the same span as the two rectangles.
    cairo_set_line_cap(c.Cr(), CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(c.Cr(), 4.5 * s);
    cairo_set_source_rgba(c.Cr(), 0.91, 0.29, 0.23, 1);
    cairo_stroke(c.Cr());
    c.Rect(x - 8.25 * s, y - 9 * s, 4.5 * s, 4 * s, Hex(0xD8DCE8));
    c.Rect(x + 3.75 * s, y - 9 * s, 4.5 * s, 4 * s, Hex(0xD8DCE8));
  } else if (kind == "ship_big") {
    c.Line(x - 9 * s, y, x + 9 * s, y, 2.5 * s, ink);
    // The heads are 4 long with their tips at 12, so their bases sit at 8 while the shaft runs on
    // to 9. That overlap of 1 hides the joint; keep it when changing either length.
    ArrowHead(c, x + 12 * s, y, 1, 4 * s, ink);
    ArrowHead(c, x - 12 * s, y, -1, 4 * s, ink);
  } else if (kind == "ship_small") {
    c.Line(x - 12 * s, y, x - 5 * s, y, 2.5 * s, ink);
    c.Line(x + 12 * s, y, x + 5 * s, y, 2.5 * s, ink);
    // The same arrows turned inwards: the tips stop 2 short of the centre on either side, leaving
    // a gap of 4 between them.
    ArrowHead(c, x - 2 * s, y, 1, 4 * s, ink);
    ArrowHead(c, x + 2 * s, y, -1, 4 * s, ink);
  } else if (kind == "ship_gun" || kind == "cannon") {
    for (double dx : {-5.0, 5.0}) {
      c.RoundRect(x + dx * s - 2 * s, y - 7 * s, 4 * s, 13 * s, 1.5 * s, Hex(0xD8DCE8));
      c.Circle(x + dx * s, y - 8 * s, 2 * s, Hex(0xFFE27A));
    }
  } else if (kind == "blaster") {
    c.Circle(x, y, 7 * s, Hex(0xD8A0FF, 0.6));
    c.Circle(x, y, 4 * s, Hex(0xF4E8FF));
    for (int i = 0; i < 4; ++i) {
      // The added quarter of pi turns the four rays onto the diagonals, at 45, 135, 225 and 315
      // degrees.
      const double a = i * kPi / 2 + kPi / 4;
      c.Line(x + 5 * s * std::cos(a), y + 5 * s * std::sin(a), x + 9 * s * std::cos(a), y + 9 * s * std::sin(a),
             1.6 * s, Hex(0xF4E8FF));
    }
  } else if (kind == "ball_triple") {
    for (int i = 0; i < 3; ++i) c.ShadedBall(x - 7 * s + i * 7 * s, y + (i == 1 ? -2 : 2) * s, 3.3 * s, Hex(0xE8F0FF));
  } else if (kind == "ball_default") {
    c.ShadedBall(x, y, 5.5 * s, Hex(0xC8D4F0));
  } else if (kind == "ball_fast") {
    c.ShadedBall(x + 5 * s, y, 4.5 * s, Hex(0xC8D4F0));
    for (int i = 0; i < 3; ++i) c.Line(x - 10 * s, y - 3 * s + i * 3 * s, x - 2 * s, y - 3 * s + i * 3 * s, 1.5 * s, ink);
  } else if (kind == "ball_slow") {
    c.ShadedBall(x, y, 4.5 * s, Hex(0xC8D4F0));
    // The arc runs from 36 to 324 degrees, so the ring stays open for 72 degrees on the right.
    cairo_arc(c.Cr(), x, y, 8 * s, kPi * 0.2, kPi * 1.8);
    Stroke(c, Hex(0xF4F0E0, 0.8), 1.5 * s);
  } else if (kind == "ball_fire") {
    cairo_move_to(c.Cr(), x, y - 9 * s);
    cairo_curve_to(c.Cr(), x + 8 * s, y - 2 * s, x + 7 * s, y + 7 * s, x, y + 7 * s);
    cairo_curve_to(c.Cr(), x - 7 * s, y + 7 * s, x - 8 * s, y - 2 * s, x, y - 9 * s);
    cairo_set_source_rgba(c.Cr(), 1, 0.45, 0.1, 1);
    cairo_fill(c.Cr());
    c.Circle(x, y + 2 * s, 3.5 * s, Hex(0xFFE27A));
  } else if (kind == "ball_multi") {
    c.ShadedBall(x, y, 4 * s, Hex(0x30C8D8));
    for (int i = 0; i < 5; ++i) {
      // Five dots half a radian apart, fanned evenly about straight up: i = 2 gives -pi/2, the
      // top, and the outer two lie one radian to each side.
      const double a = -kPi / 2 + (i - 2) * 0.5;
      c.Circle(x + 8 * s * std::cos(a), y + 2 * s + 8 * s * std::sin(a), 1.4 * s, ink);
    }
  } else if (kind == "ball_heavy") {
    c.ShadedBall(x, y, 6 * s, Hex(0x505868));
    c.Circle(x, y, 2 * s, Hex(0xA8B0C0));
  } else if (kind == "ship_default") {
    text("N", 14);
  } else if (kind == "100") {
    text("100", 11);
  } else if (kind == "500") {
    text("500", 11);
  } else if (kind == "add_blocks") {
    c.RoundRect(x - 10 * s, y - 1 * s, 9 * s, 6 * s, 1, palette::kRed);
    c.RoundRect(x + 1 * s, y - 1 * s, 9 * s, 6 * s, 1, palette::kGreen);
    c.TextCentred("+", x, y - 5 * s, 10 * s, ink, true, dark);
  } else if (kind == "level_end") {
    text("END", 10);
  } else if (kind == "protection") {
    // Four bricks of 5.4 at a pitch of 6.2 span 3 * 6.2 + 5.4 = 24, which centres the row on x
    // from -12 to +12. The arc from pi to 2 pi is the upper half circle, a dome over them.
    for (int i = 0; i < 4; ++i) c.RoundRect(x - 12 * s + i * 6.2 * s, y + 1 * s, 5.4 * s, 4 * s, 1, palette::kTeal);
    cairo_arc(c.Cr(), x, y + 1 * s, 7 * s, kPi, 2 * kPi);
    Stroke(c, ink, 1.8 * s);
  } else if (kind == "spy") {
    cairo_move_to(c.Cr(), x - 10 * s, y);
    // A curve with both control points 7 away rises only three quarters of that, 5.25, so the iris
    // of radius 3.5 still fits between the lids.
    cairo_curve_to(c.Cr(), x - 4 * s, y - 7 * s, x + 4 * s, y - 7 * s, x + 10 * s, y);
    cairo_curve_to(c.Cr(), x + 4 * s, y + 7 * s, x - 4 * s, y + 7 * s, x - 10 * s, y);
    cairo_set_source_rgba(c.Cr(), 0.96, 0.94, 0.88, 1);
    cairo_fill(c.Cr());
    c.Circle(x, y, 3.5 * s, Hex(0x2A5AB0));
    c.Circle(x, y, 1.5 * s, Hex(0x101018));
  } else if (kind == "move_blocks") {
    cairo_arc(c.Cr(), x, y + 3 * s, 8 * s, kPi * 1.15, kPi * 1.85);
    Stroke(c, ink, 2 * s);
    ArrowHead(c, x + 8 * s, y - 1 * s, 1, 3.5 * s, ink);
    ArrowHead(c, x - 8 * s, y - 1 * s, -1, 3.5 * s, ink);
  } else if (kind == "key") {
    c.Circle(x - 6 * s, y, 4.5 * s, palette::kGold);
    // The hole is a disc of solid colour laid over the gold one, not a cut-out, so it must come
    // after it.
    c.Circle(x - 6 * s, y, 1.8 * s, Hex(0x4A2A6A));
    c.Rect(x - 2 * s, y - 1.2 * s, 12 * s, 2.6 * s, palette::kGold);
    c.Rect(x + 6 * s, y + 1 * s, 2 * s, 4 * s, palette::kGold);
    c.Rect(x + 9 * s, y + 1 * s, 2 * s, 3 * s, palette::kGold);
  }
}

Colour GroupColour(const std::string& kind) {
  // rfind with position 0 tests for a prefix. "blaster" has no "ship_" in its name and is listed
  // by hand to share that colour; a name matching none of the tests gets the special colour.
  if (kind.rfind("ship_", 0) == 0 || kind == "blaster") return palette::kShipBonus;
  if (kind.rfind("ball_", 0) == 0) return palette::kBallBonus;
  if (kind == "100" || kind == "500") return palette::kPointsBonus;
  return palette::kSpecialBonus;
}

// A capsule frame: the group's colour, the sign, and a light that sweeps across with FRAME.
ArtCanvas Capsule(const std::string& kind, int frame, int frames) {
  ArtCanvas c(36, 24);
  const Colour base = GroupColour(kind);
  c.RoundRectPath(0.5, 1.5, 35, 21, 10.5);
  c.FillVertical(1, 23, Shade(base, 0.35), Shade(base, -0.45));
  // The rim is inset by 0.7, half its line width, so its outer edge falls on the capsule's own
  // outline.
  c.RoundRectPath(1.2, 2.2, 33.6, 19.6, 9.8);
  cairo_set_line_width(c.Cr(), 1.4);
  cairo_set_source_rgba(c.Cr(), 1, 1, 1, 0.55);
  cairo_stroke(c.Cr());
  // The clip keeps the slanted light inside the rounded ends. It has to be undone before the sign
  // is drawn, and save and restore do that.
  cairo_save(c.Cr());
  c.RoundRectPath(0.5, 1.5, 35, 21, 10.5);
  cairo_clip(c.Cr());
  // FRAMES must be above zero. With 8 frames the band moves 7 pixels a frame: at frame 0 it starts
  // at -10 and barely touches the left end, at frame 3 it starts at 11, and at frame 7 it starts
  // at 39, past the right edge. The loop can therefore restart without a visible jump.
  const double sweep = -10 + 56.0 * frame / frames;
  cairo_move_to(c.Cr(), sweep, 24);
  cairo_line_to(c.Cr(), sweep + 6, 24);
  cairo_line_to(c.Cr(), sweep + 14, 0);
  cairo_line_to(c.Cr(), sweep + 8, 0);
  cairo_close_path(c.Cr());
  cairo_set_source_rgba(c.Cr(), 1, 1, 1, 0.3);
  cairo_fill(c.Cr());
  cairo_restore(c.Cr());
  Sign(c, kind, 18, 12, 1.0);
  return c;
}

// The rocket falls nose first: its tip is 35 pixels below its centre, its flame flickers on top.
ArtCanvas Rocket(int frame) {
  ArtCanvas c(26, 72);
  cairo_t* cr = c.Cr();
  // Frames 0 to 3 give heights of 10, 14, 12 and 14. The tip is at 14 - flame, so 14 is the most
  // that fits: it reaches row 0 of the canvas.
  const double flame = 10 + (frame % 2) * 4 + (frame == 2 ? 2 : 0);
  cairo_move_to(cr, 9, 14);
  cairo_curve_to(cr, 9, 14 - flame * 0.5, 13, 14 - flame, 13, 14 - flame);
  cairo_curve_to(cr, 13, 14 - flame, 17, 14 - flame * 0.5, 17, 14);
  cairo_close_path(cr);
  c.FillVertical(14 - flame, 14, Hex(0xFFE27A, 0.9), Hex(0xF05A14));
  // Fins, body and nose.
  cairo_move_to(cr, 6, 14);
  cairo_line_to(cr, 1, 26);
  cairo_line_to(cr, 7, 26);
  cairo_close_path(cr);
  // This move starts a second subpath, so one fill paints both fins. They reach 1 pixel under the
  // body, which is painted later and covers the seam.
  cairo_move_to(cr, 20, 14);
  cairo_line_to(cr, 25, 26);
  cairo_line_to(cr, 19, 26);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.7, 0.12, 0.1, 1);
  cairo_fill(cr);
  c.RoundRectPath(6, 12, 14, 44, 4);
  // The gradient runs across the body's width, from x = 6 to 20, with the highlight at 0.4, about
  // x = 11.6. Moving the body means moving these ends too.
  cairo_pattern_t* p = cairo_pattern_create_linear(6, 0, 20, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.58, 0.65);
  cairo_pattern_add_color_stop_rgb(p, 0.4, 0.95, 0.96, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.4, 0.42, 0.5);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern while it is the source; this gives up ours,
  // which would otherwise leak.
  cairo_pattern_destroy(p);
  cairo_move_to(cr, 6, 54);
  cairo_curve_to(cr, 6, 62, 11, 68, 13, 71);
  cairo_curve_to(cr, 15, 68, 20, 62, 20, 54);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.85, 0.23, 0.2, 1);
  cairo_fill(cr);
  c.Circle(13, 30, 3, Hex(0x2A5AB0));
  c.Rect(6, 40, 14, 3, Hex(0xF2D23C));
  return c;
}

// Building a vector from a braced list copies its elements; moving into push_back avoids that. The
// caller's canvas is given up and must not be drawn on afterwards.
std::vector<ArtCanvas> One(ArtCanvas&& c) {
  std::vector<ArtCanvas> v;
  v.push_back(std::move(c));
  return v;
}

}  // namespace

void PaintBonuses(ArtWriter& out) {
  // Each name does double duty: it picks the sign and colour in Capsule, and it names the skin's
  // folder under Objects. A new entry needs a branch in Sign, or its capsule stays blank.
  const char* capsules[] = {"ship_magnet", "ship_default", "ship_big", "ship_small", "ship_gun", "blaster",
                            "ball_triple", "ball_default", "ball_fast", "ball_slow", "ball_fire", "ball_multi",
                            "ball_heavy", "100", "500", "add_blocks", "level_end", "protection", "spy",
                            "move_blocks", "key"};
  for (const char* kind : capsules) {
    std::vector<ArtCanvas> frames;
    for (int f = 0; f < 8; ++f) frames.push_back(Capsule(kind, f, 8));
    // {0} declares a single sequence starting at frame 0. SkinConfig{2} sets only the first field,
    // interval, to 2 in place of 5, and that difference makes SaveSkin write a "config".
    out.SaveSkin(std::string("Objects\\") + kind, frames, {0}, true, SkinConfig{2});
  }

  std::vector<ArtCanvas> rocket;
  for (int f = 0; f < 4; ++f) rocket.push_back(Rocket(f));
  out.SaveSkin("Objects\\rocket", rocket, {0}, true, SkinConfig{2});

  {  // Things that rest on blocks: a gold ring, an iron weight and a bomb.
    ArtCanvas ring(24, 24);
    cairo_arc(ring.Cr(), 12, 12, 8, 0, 2 * kPi);
    Stroke(ring, palette::kGold, 4.5);
    ring.Circle(10, 5, 2, Hex(0xFFF4C0));
    out.SaveSkin("Objects\\ring", One(std::move(ring)), {0});
    ArtCanvas weight(28, 24);
    cairo_move_to(weight.Cr(), 7, 6);
    cairo_line_to(weight.Cr(), 21, 6);
    cairo_line_to(weight.Cr(), 27, 23);
    cairo_line_to(weight.Cr(), 1, 23);
    cairo_close_path(weight.Cr());
    weight.FillVertical(6, 23, Hex(0x8C96A4), Hex(0x3A404A));
    weight.Rect(11, 1, 6, 5, Hex(0x5A6070));
    weight.TextCentred("1t", 14, 15, 9, palette::kInk);
    out.SaveSkin("Objects\\weight", One(std::move(weight)), {0});
    ArtCanvas bomb(24, 24);
    bomb.ShadedBall(11, 14, 9, Hex(0x2A2A34));
    bomb.Line(16, 6, 20, 2, 2, Hex(0xB08A5A));
    bomb.Circle(20.5, 2.5, 2, Hex(0xFFE27A));
    out.SaveSkin("Objects\\bomb", One(std::move(bomb)), {0});
  }

  {  // Shots: a gold bullet and a violet blast, and the bullet's flame trail.
    ArtCanvas bullet(6, 14);
    bullet.RoundRectPath(1, 1, 4, 12, 2);
    bullet.FillVertical(1, 13, Hex(0xFFF4C0), Hex(0xF0A020));
    out.SaveSkin("Objects\\bullet", One(std::move(bullet)), {0});
    std::vector<ArtCanvas> blast;
    for (int f = 0; f < 3; ++f) {
      ArtCanvas b(14, 20);
      b.Circle(7, 10, 6.5 - f * 0.5, Hex(0xA45CD8, 0.8));
      b.Circle(7, 9, 3.5, Hex(0xF4E8FF));
      blast.push_back(std::move(b));
    }
    out.SaveSkin("Objects\\blast", blast, {0}, true, SkinConfig{2});
    std::vector<ArtCanvas> trail;
    for (int f = 0; f < 3; ++f) {
      ArtCanvas t(8, 18);
      cairo_move_to(t.Cr(), 1, 0);
      cairo_line_to(t.Cr(), 7, 0);
      // The tip drops from 12 to 14 to 16 over the three frames. The gradient below stays fixed at
      // 0 to 16, so only the longest flame reaches its last colour.
      cairo_line_to(t.Cr(), 4, 12 + f * 2);
      cairo_close_path(t.Cr());
      t.FillVertical(0, 16, Hex(0xFFE27A), Hex(0xF05A14, 0.7));
      trail.push_back(std::move(t));
    }
    out.SaveSkin("Images\\Anim\\rfire", trail, {0}, true, SkinConfig{1});
  }

  // The side panel's modifier icons: the bonus sign on a dark tile, and the life counter's ship.
  const char* modifiers[][2] = {{"magnet", "ship_magnet"}, {"cannon", "ship_gun"},     {"blaster", "blaster"},
                                {"ship_small", "ship_small"}, {"ship_big", "ship_big"}, {"ball_fast", "ball_fast"},
                                {"ball_slow", "ball_slow"},  {"ball_fire", "ball_fire"}, {"ball_multi", "ball_multi"},
                                {"ball_heavy", "ball_heavy"}};
  // The first name is the file's, the second the bonus whose sign and colour are used. GroupColour
  // needs the second: "magnet" has no "ship_" prefix and would get the special colour.
  for (const auto& m : modifiers) {
    ArtCanvas c(40, 40);
    c.Clear(Hex(0x0C0E2C));
    c.RoundRectPath(1, 1, 38, 38, 6);
    c.FillVertical(1, 39, Shade(GroupColour(m[1]), -0.2), Shade(GroupColour(m[1]), -0.65));
    c.RoundRectPath(1.5, 1.5, 37, 37, 6);
    cairo_set_line_width(c.Cr(), 1.5);
    cairo_set_source_rgba(c.Cr(), 0.47, 0.53, 0.7, 1);
    cairo_stroke(c.Cr());
    // At 1.35 the widest arrows, 12 each way, reach 16.2 from the centre, from 3.8 to 36.2, and
    // stay inside the tile.
    Sign(c, m[1], 20, 20, 1.35);
    out.SaveImage(std::string("Images\\Gui\\Modifiers\\") + m[0] + ".rgb", c, false, 0x0C0E2C);
  }
  // The life picture stands at (49, 408) on the strip, drawn without the key colour, and its top
  // rows lie over the modifier panel's lower edge: it carries both, so only the emblem shows.
  ArtCanvas life(40, 40);
  // The negative offsets bring the strip's point (49, 408) to this canvas's corner. The panel, at
  // (13, 364) on the strip, lands at (-36, -44) by the same shift. Strip, panel, emblem is the
  // required order, as each covers the one before; if the picture moves, both offsets must change
  // together.
  life.Paint(SideStrip(), -49, -408);
  life.Paint(ModifiersPanel(), 13 - 49, 364 - 408);
  life.ShadedBall(20, 16, 6.5, Hex(0xC8D4F0));
  cairo_move_to(life.Cr(), 4, 33);
  cairo_curve_to(life.Cr(), 11, 24, 29, 24, 36, 33);
  cairo_line_to(life.Cr(), 33, 37);
  cairo_line_to(life.Cr(), 7, 37);
  cairo_close_path(life.Cr());
  life.FillVertical(25, 37, Hex(0xF2C45A), Hex(0x8A4410));
  out.SaveImage("Images\\Gui\\lifeimg.rgb", life, false);
}
