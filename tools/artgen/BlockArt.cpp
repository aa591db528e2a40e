// Every block class: breakable bricks whose skin has one look per hit they take, the special
// blocks with a symbol that says what they do, the ball generator, and the debris of each.
#include <cmath>
#include <string>
#include <vector>

#include "ArtPainters.h"
#include "ArtPalette.h"

namespace {

constexpr int kW = 40, kH = 20;

// A bevelled brick of BASE colour filling a W x H frame.
void Brick(ArtCanvas& c, Colour base, int w = kW, int h = kH) {
  c.RoundRectPath(0.5, 0.5, w - 1, h - 1, 3.5);
  c.FillVertical(0, h, Shade(base, 0.3), Shade(base, -0.35));
  c.RoundRectPath(1, 1, w - 2, h - 2, 3);
  cairo_set_line_width(c.Cr(), 1);
  const Colour rim = Shade(base, -0.6);
  cairo_set_source_rgba(c.Cr(), rim.r, rim.g, rim.b, 1);
  cairo_stroke(c.Cr());
  c.Line(4, 3, w - 4, 3, 1.6, Hex(0xFFFFFF, 0.45));
  c.Line(4, h - 3, w - 4, h - 3, 1.2, Hex(0x000000, 0.25));
}

// Cracks for damage look STAGE of STAGES: more and darker lines with every hit.
void Cracks(ArtCanvas& c, int stage) {
  static const double lines[][4] = {{20, 2, 16, 10}, {16, 10, 22, 18}, {16, 10, 8, 13},  {30, 3, 27, 11},
                                    {27, 11, 33, 17}, {8, 4, 12, 9},   {27, 11, 21, 12}, {5, 15, 10, 12}};
  const int n = stage * 3;
  for (int i = 0; i < n && i < 8; ++i) c.Line(lines[i][0], lines[i][1], lines[i][2], lines[i][3], 1.3, Hex(0x1A0A08, 0.85));
}

std::vector<ArtCanvas> One(ArtCanvas&& c) {
  std::vector<ArtCanvas> v;
  v.push_back(std::move(c));
  return v;
}

void Chevron(ArtCanvas& c, double cx, double cy, double size, bool up, Colour col) {
  const double d = up ? -1 : 1;
  cairo_move_to(c.Cr(), cx - size, cy - d * size / 2);
  cairo_line_to(c.Cr(), cx, cy + d * size / 2);
  cairo_line_to(c.Cr(), cx + size, cy - d * size / 2);
  cairo_set_line_width(c.Cr(), 2.2);
  cairo_set_line_cap(c.Cr(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c.Cr(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgba(c.Cr(), col.r, col.g, col.b, col.a);
  cairo_stroke(c.Cr());
}

void Arrow(ArtCanvas& c, double x0, double y0, double x1, double y1, Colour col) {
  c.Line(x0, y0, x1, y1, 2, col);
  const double a = std::atan2(y1 - y0, x1 - x0);
  for (double s : {-1.0, 1.0}) {
    c.Line(x1, y1, x1 - 4 * std::cos(a + s * 0.7), y1 - 4 * std::sin(a + s * 0.7), 2, col);
    c.Line(x0, y0, x0 + 4 * std::cos(a + s * 0.7), y0 + 4 * std::sin(a + s * 0.7), 2, col);
  }
}

ArtCanvas Special(Colour base) {
  ArtCanvas c(kW, kH);
  Brick(c, base);
  return c;
}

// The ball generator: a steel housing whose iris opens (frames 1 to 10), lets a ball out at
// frame 9 and closes again; frame 0 is the closed rest.
ArtCanvas Generator(int frame) {
  ArtCanvas c(44, 28);
  Brick(c, palette::kIron, 44, 28);
  for (double x : {5.0, 39.0})
    for (double y : {5.0, 23.0}) c.Circle(x, y, 1.4, Hex(0x3A404A));
  const double open = frame == 0 ? 0 : std::sin(frame / 10.0 * 3.14159) * 8;
  c.Circle(22, 14, 10, Hex(0x1A1E28));
  c.Circle(22, 14, 10 - open * 0.2, Hex(0x5A6070));
  if (open > 0) {
    c.Circle(22, 14, open, Hex(0x0A0C12));
    if (frame >= 7 && frame <= 9) c.ShadedBall(22, 14, std::min(open, 7.0), Hex(0xC8D4F0));
  }
  c.Circle(22, 14, 2, Hex(0xECAA3C, frame == 0 ? 0.6 : 1.0));
  return c;
}

// Debris: N small shards of the block's colour; the game throws two pieces of every frame.
void Debris(ArtWriter& out, const std::string& name, Colour base) {
  std::vector<ArtCanvas> shards;
  for (int i = 0; i < 3; ++i) {
    ArtCanvas c(10, 8);
    cairo_move_to(c.Cr(), 1 + i, 1);
    cairo_line_to(c.Cr(), 9, 2 + i);
    cairo_line_to(c.Cr(), 6 - i, 7);
    cairo_close_path(c.Cr());
    c.FillVertical(0, 8, Shade(base, 0.3), Shade(base, -0.4));
    shards.push_back(std::move(c));
  }
  out.SaveSkin("Images\\Parts\\" + name, shards, {0});
}

}  // namespace

void PaintBlocks(ArtWriter& out) {
  // Breakable bricks: block N takes N hits, each hit shows the next look.
  const Colour strengths[4] = {palette::kRed, palette::kOrange, palette::kGreen, palette::kPurple};
  for (int n = 1; n <= 4; ++n) {
    std::vector<ArtCanvas> looks;
    std::vector<uint32_t> starts;
    for (int k = 0; k < n; ++k) {
      ArtCanvas c(kW, kH);
      Brick(c, Shade(strengths[n - 1], -0.12 * k));
      // Studs tell the strength left at a glance.
      for (int s = 0; s < n - k; ++s) c.Circle(20 - (n - k - 1) * 4 + s * 8, 10, 2, Hex(0xFFFFFF, 0.55));
      Cracks(c, k);
      looks.push_back(std::move(c));
      starts.push_back(static_cast<uint32_t>(k));
    }
    out.SaveSkin("Objects\\breakable\\block" + std::to_string(n), looks, starts);
    Debris(out, "block" + std::to_string(n), strengths[n - 1]);
  }
  // The protection row's brick: small enough for 19 of them below the ship.
  {
    ArtCanvas c(30, 12);
    Brick(c, palette::kTeal, 30, 12);
    out.SaveSkin("Objects\\breakable\\block5", One(std::move(c)), {0});
    Debris(out, "block5", palette::kTeal);
  }

  {  // Iron: unbreakable steel with rivets.
    ArtCanvas c = Special(palette::kIron);
    for (double x : {5.0, 35.0})
      for (double y : {5.5, 14.5}) c.Circle(x, y, 1.5, Hex(0x3A404A));
    c.Line(12, 10, 28, 10, 1.2, Hex(0x505868));
    out.SaveSkin("Objects\\iron_block", One(std::move(c)), {0});
  }
  {  // Speed-up: blue with chevrons up.
    ArtCanvas c = Special(palette::kBlue);
    Chevron(c, 20, 12, 6, true, palette::kInk);
    Chevron(c, 20, 7, 6, true, palette::kInk);
    out.SaveSkin("Objects\\acc_block", One(std::move(c)), {0});
  }
  {  // Brake: brown with chevrons down.
    ArtCanvas c = Special(palette::kBrown);
    Chevron(c, 20, 8, 6, false, palette::kInk);
    Chevron(c, 20, 13, 6, false, palette::kInk);
    out.SaveSkin("Objects\\brake_block", One(std::move(c)), {0});
  }
  {  // Shadow: a smoky dark block with a question mark; it fades when a key is caught.
    ArtCanvas c = Special(Hex(0x34344A));
    c.TextCentred("?", 20, 10, 13, Hex(0x9A9AC0));
    out.SaveSkin("Objects\\shadow_block", One(std::move(c)), {0});
  }
  {  // Lock: a dark block with a gold padlock.
    ArtCanvas c = Special(Hex(0x2A2A3E));
    c.RoundRect(15, 9, 10, 8, 1.5, palette::kGold);
    cairo_arc(c.Cr(), 20, 9, 3.5, 3.14159, 0);
    cairo_set_line_width(c.Cr(), 1.8);
    cairo_set_source_rgba(c.Cr(), 0.93, 0.67, 0.24, 1);
    cairo_stroke(c.Cr());
    out.SaveSkin("Objects\\button_lock", One(std::move(c)), {0});
  }
  {  // Explosive: hazard stripes round a bomb.
    ArtCanvas c = Special(Hex(0x3A2A20));
    cairo_save(c.Cr());
    c.RoundRectPath(1.5, 1.5, kW - 3, kH - 3, 3);
    cairo_clip(c.Cr());
    for (int i = -2; i < 8; ++i) {
      cairo_move_to(c.Cr(), i * 8, kH);
      cairo_line_to(c.Cr(), i * 8 + 4, kH);
      cairo_line_to(c.Cr(), i * 8 + 4 + kH, 0);
      cairo_line_to(c.Cr(), i * 8 + kH, 0);
      cairo_close_path(c.Cr());
      cairo_set_source_rgba(c.Cr(), 0.95, 0.8, 0.15, 0.85);
      cairo_fill(c.Cr());
    }
    cairo_restore(c.Cr());
    c.ShadedBall(20, 11, 6.5, Hex(0x2A2A30));
    c.Line(23, 6, 26, 3, 1.5, Hex(0xF08A24));
    c.Circle(26.5, 2.5, 1.6, Hex(0xFFE27A));
    out.SaveSkin("Objects\\expl_block", One(std::move(c)), {0});
  }
  {  // Multi ball: three small balls on white.
    ArtCanvas c = Special(Hex(0xD8E4F0));
    for (int i = 0; i < 3; ++i) c.ShadedBall(11 + i * 9, 10, 3.6, Hex(0x30C8D8));
    out.SaveSkin("Objects\\multiball_block", One(std::move(c)), {0});
    Debris(out, "multiball_block", Hex(0xD8E4F0));
  }
  {  // Default ball: one silver ball on steel blue.
    ArtCanvas c = Special(Hex(0x5A78A8));
    c.ShadedBall(20, 10, 5.5, Hex(0xC8D4F0));
    out.SaveSkin("Objects\\defaultball_block", One(std::move(c)), {0});
    Debris(out, "defaultball_block", Hex(0x5A78A8));
  }
  {  // Heavy ball: one iron ball on dark slate.
    ArtCanvas c = Special(Hex(0x4A4658));
    c.ShadedBall(20, 10, 6, Hex(0x505868));
    c.Circle(20, 10, 2, Hex(0xA8B0C0));
    out.SaveSkin("Objects\\heavyball_block", One(std::move(c)), {0});
    Debris(out, "heavyball_block", Hex(0x4A4658));
  }
  {  // Moving blocks: cyan steel with the direction they travel.
    ArtCanvas h = Special(Hex(0x3A8A9A));
    Arrow(h, 9, 10, 31, 10, palette::kInk);
    out.SaveSkin("Objects\\um_block", One(std::move(h)), {0});
    ArtCanvas v = Special(Hex(0x3A8A9A));
    Arrow(v, 20, 4, 20, 16, palette::kInk);
    out.SaveSkin("Objects\\um_block\\um_block_v", One(std::move(v)), {0});
  }
  {  // Button: a round yellow push button.
    ArtCanvas c(24, 24);
    c.Circle(12, 12, 11, Hex(0x5A4A20));
    c.ShadedBall(12, 11.5, 8.5, palette::kYellow);
    out.SaveSkin("Objects\\button", One(std::move(c)), {0});
  }
  std::vector<ArtCanvas> gen;
  for (int f = 0; f <= 10; ++f) gen.push_back(Generator(f));
  out.SaveSkin("Objects\\ballgen_block", gen, {0, 1}, true, SkinConfig{3});
}
