// The screens' pictures: logos, the menu and level backgrounds, the steel side strip, the console,
// the game menu and game-over sign, the modifier panel, the banners, the rail, the scores board.
#include <cmath>
#include <string>
#include <vector>

#include "ArtPainters.h"
#include "ArtPalette.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void Stroke(ArtCanvas& c, Colour col, double width) {
  cairo_set_line_width(c.Cr(), width);
  cairo_set_source_rgba(c.Cr(), col.r, col.g, col.b, col.a);
  cairo_stroke(c.Cr());
}

// The game's emblem: a ball leaving a golden paddle, in a box of SIZE (w x h) at (x, y).
void Emblem(ArtCanvas& c, double x, double y, double s) {
  cairo_move_to(c.Cr(), x - 40 * s, y + 22 * s);
  cairo_curve_to(c.Cr(), x - 20 * s, y + 8 * s, x + 20 * s, y + 8 * s, x + 40 * s, y + 22 * s);
  cairo_line_to(c.Cr(), x + 36 * s, y + 32 * s);
  cairo_line_to(c.Cr(), x - 36 * s, y + 32 * s);
  cairo_close_path(c.Cr());
  c.FillVertical(y + 8 * s, y + 32 * s, Hex(0xF2C45A), Hex(0x8A4410));
  for (int i = 0; i < 3; ++i) c.Circle(x - 18 * s + i * 9 * s, y + 2 * s - i * 9 * s, (1.5 + i) * s, Hex(0xC8D4F0, 0.3 + 0.2 * i));
  c.ShadedBall(x + 10 * s, y - 24 * s, 10 * s, Hex(0xC8D4F0));
}

ArtCanvas Logo() {
  ArtCanvas c(524, 134);
  Emblem(c, 70, 70, 1.3);
  c.TextCentred("PLINKAR 2", 300, 64, 62, palette::kGold, true, Hex(0x3A1A04));
  c.TextCentred("ball and paddle arcade", 300, 114, 18, palette::kInk, false, Hex(0x101018));
  return c;
}

ArtCanvas SmallLogo() {
  ArtCanvas c(146, 94);
  Emblem(c, 73, 50, 1.0);
  c.TextCentred("P2", 73, 82, 16, palette::kGold, true, Hex(0x3A1A04));
  return c;
}

// The field's backdrop behind the menus: night blue with a faint diagonal weave and a vignette.
ArtCanvas Backdrop(bool withTitle) {
  ArtCanvas c(600, 600);
  cairo_rectangle(c.Cr(), 0, 0, 600, 600);
  c.FillVertical(0, 600, palette::kPanelTop, palette::kPanelBottom);
  for (int i = -600; i < 600; i += 24) c.Line(i, 0, i + 600, 600, 1, Hex(0x3A4A8A, 0.18));
  cairo_pattern_t* v = cairo_pattern_create_radial(300, 300, 150, 300, 300, 460);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0.05, 0.55);
  cairo_rectangle(c.Cr(), 0, 0, 600, 600);
  cairo_set_source(c.Cr(), v);
  cairo_fill(c.Cr());
  cairo_pattern_destroy(v);
  if (withTitle) {
    Emblem(c, 300, 150, 2.2);
    c.TextCentred("PLINKAR 2", 300, 270, 70, palette::kGold, true, Hex(0x3A1A04));
    // A wall of bricks in the game's colours along the bottom.
    const uint32_t colours[5] = {0xD83A34, 0xF08A24, 0xF2D23C, 0x3CB44A, 0x2A7EEA};
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 13; ++col) {
        const double x = 18 + col * 44 + (row % 2) * 10, y = 400 + row * 24;
        if ((row * 7 + col * 3) % 11 == 0) continue;
        c.RoundRectPath(x, y, 40, 20, 3.5);
        const Colour b = Hex(colours[row]);
        c.FillVertical(y, y + 20, Shade(b, 0.3), Shade(b, -0.35));
        c.Line(x + 4, y + 3, x + 36, y + 3, 1.5, Hex(0xFFFFFF, 0.4));
      }
    c.ShadedBall(330, 350, 10, Hex(0xC8D4F0));
  }
  return c;
}

// The steel strip right of the field: brushed plates, rivets, an inset window for the captions.
ArtCanvas SteelStrip() {
  ArtCanvas c(200, 600);
  cairo_rectangle(c.Cr(), 0, 0, 200, 600);
  c.FillVertical(0, 600, Hex(0x5A6488), Hex(0x2A3050));
  for (int y = 0; y < 600; y += 3) c.Line(0, y, 200, y, 1, Hex(0xFFFFFF, (y % 9 == 0) ? 0.05 : 0.02));
  c.Rect(0, 0, 4, 600, Hex(0x1A1E38));
  c.Rect(4, 0, 2, 600, Hex(0x9AA4C8));
  for (double y : {12.0, 212.0, 588.0})
    for (double x : {18.0, 186.0}) {
      c.Circle(x, y, 4, Hex(0x2A3050));
      c.Circle(x - 0.7, y - 0.7, 2.6, Hex(0xB8C0DC));
    }
  // The window of the banners (each kBannerWidth x kBannerHeight at (9, 80), so they fill it)
  // and of the captions, centred on y 139 like the banners.
  c.RoundRectPath(6, 72, 188, 134, 10);
  c.FillVertical(72, 206, Hex(0x0A0E26), Hex(0x1A2250));
  c.RoundRectPath(6.5, 72.5, 187, 133, 10);
  Stroke(c, Hex(0x9AA4C8), 1.5);
  // A faint inset behind the score and speed labels; the level screen's boxes sit on it too.
  c.RoundRectPath(8, 222, 184, 160, 10);
  c.FillVertical(222, 382, Hex(0x0A0E26, 0.35), Hex(0x1A2250, 0.35));
  c.TextCentred("PLINKAR 2", 100, 36, 22, palette::kGold, true, Hex(0x2A1404));
  return c;
}

ArtCanvas Console() {
  ArtCanvas c(800, 200);
  cairo_rectangle(c.Cr(), 0, 0, 800, 200);
  c.FillVertical(0, 200, Hex(0x02040C), Hex(0x0C1230));
  for (int y = 0; y < 200; y += 2) c.Line(0, y, 800, y, 1, Hex(0x4A6AB0, 0.05));
  c.Rect(0, 196, 800, 4, palette::kGold);
  c.Rect(0, 194, 800, 2, Hex(0x3A1A04));
  return c;
}

// The game menu (200 x 102) opens in the middle of this picture, over rows 63 to 164:
// one word stands above it and one below, so both stay readable around it.
ArtCanvas GameOver(bool shadow) {
  ArtCanvas c(446, 228);
  const Colour fill = shadow ? Hex(0x05060E) : Hex(0xE84A3A), edge = shadow ? Hex(0x05060E) : Hex(0x3A0A04);
  c.TextCentred("GAME", 223, 31, 64, fill, true, edge);
  c.TextCentred("OVER", 223, 197, 64, fill, true, edge);
  return c;
}

ArtCanvas GameMenu() {
  ArtCanvas c(200, 102);
  c.RoundRectPath(0.5, 0.5, 199, 101, 12);
  c.FillVertical(0, 102, Hex(0x2A3468), Hex(0x0C0E2C));
  c.RoundRectPath(2, 2, 196, 98, 11);
  Stroke(c, palette::kSteel, 2.5);
  return c;
}

ArtCanvas ModifierTable() {
  ArtCanvas c(175, 46);
  cairo_rectangle(c.Cr(), 0, 0, 175, 46);
  c.FillVertical(0, 46, Hex(0x1A1E38), Hex(0x0A0C1E));
  for (int dx : {2, 46, 89, 133}) {
    c.RoundRectPath(dx - 0.5, 2.5, 41, 41, 6);
    c.FillVertical(3, 43, Hex(0x050716), Hex(0x141A40));
  }
  cairo_rectangle(c.Cr(), 0.5, 0.5, 174, 45);
  Stroke(c, Hex(0x9AA4C8), 1);
  return c;
}

// A banner fills the strip's window: 182 x 118 at (9, 80) on the strip. It fades in without the
// key colour, so it carries the window's own pixels in its corners. DRAW adds the picture between
// the two lines of words.
constexpr int kBannerWidth = 182, kBannerHeight = 118;

template <typename Draw>
ArtCanvas Banner(const std::string& top, const std::string& bottom, Colour accent, Draw draw, double topSize = 16) {
  ArtCanvas c(kBannerWidth, kBannerHeight);
  c.Paint(SteelStrip(), -9, -80);
  c.RoundRectPath(1, 1, kBannerWidth - 2, kBannerHeight - 2, 9);
  c.FillVertical(0, kBannerHeight, Shade(accent, -0.25), Shade(accent, -0.72));
  c.RoundRectPath(1.5, 1.5, kBannerWidth - 3, kBannerHeight - 3, 9);
  Stroke(c, Shade(accent, 0.4), 1.5);
  c.TextCentred(top, 91, 22, topSize, palette::kInk, true, Hex(0x101018));
  draw(c);
  c.TextCentred(bottom, 91, 100, 13, Shade(accent, 0.75), false);
  return c;
}

void Brick(ArtCanvas& c, double x, double y, double w, double h, Colour b) {
  c.RoundRectPath(x, y, w, h, 3);
  c.FillVertical(y, y + h, Shade(b, 0.3), Shade(b, -0.35));
  c.Line(x + 3, y + 2.5, x + w - 3, y + 2.5, 1.2, Hex(0xFFFFFF, 0.4));
}

void Paddle(ArtCanvas& c, double x, double y, double half) {
  cairo_move_to(c.Cr(), x - half, y + 8);
  cairo_curve_to(c.Cr(), x - half * 0.5, y, x + half * 0.5, y, x + half, y + 8);
  cairo_line_to(c.Cr(), x + half - 3, y + 12);
  cairo_line_to(c.Cr(), x - half + 3, y + 12);
  cairo_close_path(c.Cr());
  c.FillVertical(y, y + 12, Hex(0xF2C45A), Hex(0x8A4410));
}

void Capsule(ArtCanvas& c, double x, double y, Colour col) {
  c.RoundRectPath(x - 15, y - 7, 30, 14, 7);
  c.FillVertical(y - 7, y + 7, Shade(col, 0.35), Shade(col, -0.35));
  c.Line(x - 9, y - 3.5, x + 9, y - 3.5, 1.5, Hex(0xFFFFFF, 0.45));
}

void Rocket(ArtCanvas& c, double x, double y) {
  cairo_move_to(c.Cr(), x, y - 20);
  cairo_curve_to(c.Cr(), x + 8, y - 12, x + 8, y + 4, x + 6, y + 10);
  cairo_line_to(c.Cr(), x - 6, y + 10);
  cairo_curve_to(c.Cr(), x - 8, y + 4, x - 8, y - 12, x, y - 20);
  cairo_close_path(c.Cr());
  c.FillVertical(y - 20, y + 10, Hex(0xE8E4E0), Hex(0x8A8C98));
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(c.Cr(), x + s * 6, y + 2);
    cairo_line_to(c.Cr(), x + s * 12, y + 12);
    cairo_line_to(c.Cr(), x + s * 6, y + 10);
    cairo_close_path(c.Cr());
    c.FillVertical(y + 2, y + 12, palette::kRed, Shade(palette::kRed, -0.4));
  }
  c.Circle(x, y - 5, 3, Hex(0x2A7EEA));
  c.Circle(x, y + 14, 3.5, Hex(0xF2D23C, 0.9));
  c.Circle(x, y + 18, 2.5, Hex(0xF08A24, 0.7));
}

// The rail under the ship line: a polished bar with sleepers.
ArtCanvas Rail() {
  ArtCanvas c(600, 18);
  for (int x = 8; x < 600; x += 24) c.Rect(x, 6, 10, 11, Hex(0x3A3028));
  c.RoundRectPath(0, 2, 600, 6, 3);
  c.FillVertical(2, 8, Hex(0xD8DCE8), Hex(0x5A6070));
  return c;
}

// The best-players board that slides down over the menu: a framed slate with a title band, as
// wide as the field and reaching below the menu's wall of bricks (rows 400 to 516), so nothing
// of the menu shows at its sides. The table's texts: the title centred on rows 30 to 47, twenty
// entries from row 78, 20 rows apart, their rank at x 25, name at 175 and score at 475.
ArtCanvas ScoresBoard() {
  ArtCanvas c(600, 600);
  const double bottom = 540;
  cairo_move_to(c.Cr(), 0, 0);
  cairo_line_to(c.Cr(), 600, 0);
  cairo_line_to(c.Cr(), 600, bottom - 18);
  cairo_arc(c.Cr(), 582, bottom - 18, 18, 0, kPi / 2);
  cairo_line_to(c.Cr(), 18, bottom);
  cairo_arc(c.Cr(), 18, bottom - 18, 18, kPi / 2, kPi);
  cairo_close_path(c.Cr());
  c.FillVertical(0, bottom, Hex(0x1A2250), Hex(0x070918));
  c.RoundRectPath(6, 8, 588, bottom - 14, 16);
  Stroke(c, palette::kGold, 3);
  c.Line(40, 62, 560, 62, 2, palette::kGold);
  for (int i = 1; i < 20; ++i) c.Line(20, 77 + i * 20, 580, 77 + i * 20, 1, Hex(0x7888B4, 0.25));
  // The wall of the menu's bricks, remembered faintly at the foot of the slate.
  for (int col = 0; col < 13; ++col) {
    c.RoundRectPath(22 + col * 44, bottom - 34, 38, 10, 3);
    c.FillVertical(bottom - 34, bottom - 24, Hex(0x3A4A8A, 0.6), Hex(0x1A2250, 0.6));
  }
  return c;
}

}  // namespace

ArtCanvas MenuBackdrop(bool withTitle) { return Backdrop(withTitle); }
ArtCanvas SideStrip() { return SteelStrip(); }
ArtCanvas ModifiersPanel() { return ModifierTable(); }

void PaintScreens(ArtWriter& out) {
  out.SaveImage("Images\\Gui\\corvale.rgb", Logo(), true);
  out.SaveImage("Images\\Gui\\corvale_logo.rgb", SmallLogo(), true);
  out.SaveImage("Images\\Gui\\MainMenu\\bk.rgb", Backdrop(false), false);
  out.SaveImage("Images\\Gui\\MainMenu\\mainmenu.rgb", Backdrop(true), false);
  out.SaveImage("Images\\Gui\\bk_iron.rgb", SteelStrip(), false);
  out.SaveImage("Images\\Gui\\MainMenu\\console.rgb", Console(), false);
  out.SaveImage("Images\\Gui\\gameover.rgb", GameOver(false), true);
  out.SaveImage("Images\\Gui\\gameover_shadow.rgb", GameOver(true), true);
  out.SaveImage("Images\\Gui\\gamemenu.rgb", GameMenu(), true);
  out.SaveImage("Images\\Gui\\modifiers_panel.rgb", ModifierTable(), false);
  out.SaveImage("Images\\Gui\\MainMenu\\rail.rgb", Rail(), true);
  out.SaveImage("Images\\Gui\\MainMenu\\bk_scores.rgb", ScoresBoard(), true);
  out.SaveImage("Images\\Gui\\Banners\\Banner0.rgb", Banner("Break them all!", "catch every bonus", palette::kBlue, [](ArtCanvas& c) {
    const Colour bricks[4] = {palette::kRed, palette::kOrange, palette::kGreen, palette::kPurple};
    for (int i = 0; i < 4; ++i) Brick(c, 28 + i * 32, 36, 28, 12, bricks[i]);
    Capsule(c, 62, 66, palette::kBallBonus);
    Capsule(c, 122, 72, palette::kShipBonus);
    c.ShadedBall(96, 58, 5, Hex(0xC8D4F0));
  }), false);
  out.SaveImage("Images\\Gui\\Banners\\Banner1.rgb", Banner("Five in a row", "is a combo", palette::kGold, [](ArtCanvas& c) {
    for (int i = 0; i < 5; ++i) Brick(c, 14 + i * 31, 38, 27, 12, i < 4 ? Shade(palette::kOrange, -0.1 * i) : palette::kRed);
    c.TextCentred("+100", 91, 72, 17, Hex(0xFCE896), true, Hex(0x3A1A04));
  }), false);
  out.SaveImage("Images\\Gui\\Banners\\Banner2.rgb", Banner("Watch out", "for rockets!", palette::kRed, [](ArtCanvas& c) {
    Rocket(c, 91, 58);
    Paddle(c, 91, 74, 22);
  }), false);
  out.SaveImage("Images\\Gui\\Banners\\Banner3.rgb", Banner("Aim with the wheel", "before you launch", palette::kGreen, [](ArtCanvas& c) {
    Paddle(c, 60, 72, 22);
    c.ShadedBall(60, 66, 5, Hex(0xC8D4F0));
    for (int i = 1; i <= 6; ++i) c.Circle(60 + i * 11, 64 - i * 5.5, 1.8, Hex(0xF4F0E0, 1.0 - i * 0.12));
    Brick(c, 128, 32, 28, 12, palette::kPurple);
  }, 14), false);

  // The level screen's icon frames: a plate under each icon, a pulsing focus ring, a lock.
  ArtCanvas icon(54, 54);
  icon.RoundRect(0, 0, 54, 54, 6, palette::kSteel);
  icon.RoundRect(1.5, 1.5, 51, 51, 5, palette::kSteelDark);
  out.SaveImage("Images\\Gui\\LevelPack\\icon.rgb", icon, false);
  ArtCanvas frame(58, 58);
  frame.RoundRectPath(1.5, 1.5, 55, 55, 8);
  Stroke(frame, palette::kGold, 3);
  out.SaveImage("Images\\Gui\\LevelPack\\icon_frame.rgb", frame, true);
  ArtCanvas locked(54, 54);
  locked.RoundRect(0, 0, 54, 54, 6, Hex(0x3A4060));
  locked.RoundRect(2, 2, 50, 50, 5, Hex(0x141830));
  locked.RoundRect(19, 25, 16, 13, 2, Hex(0x7888B4));
  cairo_arc(locked.Cr(), 27, 25, 5.5, kPi, 0);
  Stroke(locked, Hex(0x7888B4), 2.5);
  out.SaveImage("Images\\Gui\\LevelPack\\icon_disabled.rgb", locked, false);
}
