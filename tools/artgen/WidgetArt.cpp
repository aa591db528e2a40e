// Widget images: menu buttons, the message box and the cursor (drawn pixel by pixel, as the
// interface tests know them), and the fields, arrows, check boxes and small buttons of the menus.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ArtPainters.h"
#include "ArtPalette.h"

namespace {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};
constexpr Rgb kKeyRgb{255, 0, 255};

// A plain pixel grid for the widgets that are drawn by hand rather than with cairo.
struct Grid {
  int w, h;
  std::vector<Rgb> p;
  Grid(int width, int height, Rgb fill) : w(width), h(height), p(static_cast<size_t>(width) * height, fill) {}
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w && y < h) p[static_cast<size_t>(y) * w + x] = c;
  }
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> out(p.size());
    for (size_t i = 0; i < p.size(); ++i) out[i] = (uint32_t(p[i].r) << 16) | (uint32_t(p[i].g) << 8) | p[i].b;
    return out;
  }
};

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(p + (q - p) * t + 0.5); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Distance from (px, py) to the rounded rectangle's edge: negative inside.
double RoundedDistance(double px, double py, double x0, double y0, double x1, double y1, double radius) {
  const double qx = std::fabs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius);
  const double qy = std::fabs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius);
  const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

struct Button {
  Rgb top, bottom, border, shine;
};
const Button kNormal{{62, 74, 112}, {26, 30, 58}, {120, 136, 180}, {200, 210, 240}};
const Button kActive{{236, 170, 60}, {170, 80, 20}, {252, 232, 150}, {252, 244, 210}};

// A rounded plate on the key colour: a vertical gradient, a border, a soft shine on its upper half.
Grid MenuItem(int w, int h, const Button& s) {
  Grid img(w, h, kKeyRgb);
  const double radius = 9.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double d = RoundedDistance(x + 0.5, y + 0.5, 0.0, 0.0, w, h, radius);
      if (d > 0) continue;  // keyed corners: hard edges, no fringe of the key colour
      const double t = static_cast<double>(y) / (h - 1);
      Rgb c = Mix(s.top, s.bottom, t);
      if (y < h / 2) c = Mix(c, s.shine, 0.25 * (1.0 - 2.0 * t));
      if (d > -2.0) c = s.border;
      else if (d > -3.0) c = Mix(s.border, c, -2.0 - d);
      img.Set(x, y, c);
    }
  return img;
}

// The message box: a thin bevelled frame round a deep gradient panel with a faint weave. Its
// wrapped lines may come within a few pixels of the sides (a line is measured without its
// blanks), so the frame keeps to the outer three pixels.
Grid MessageBoxImage() {
  const int w = 500, h = 400, kFrame = 3;
  Grid img(w, h, {10, 12, 30});
  const Rgb frameLight{150, 170, 215}, frameDark{40, 48, 90};
  const Rgb panelTop{28, 36, 88}, panelBottom{12, 14, 44};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      Rgb c;
      if (edge < kFrame) {
        // Light from the top left: the upper and left sides of the bevel are bright.
        const bool lit = (x < w - 1 - x ? x : w - 1 - x) == edge ? x < w / 2 : y < h / 2;
        c = Mix(lit ? frameLight : frameDark, {70, 82, 140}, edge / static_cast<double>(kFrame));
      } else {
        const double t = static_cast<double>(y - kFrame) / (h - 2 * kFrame - 1);
        c = Mix(panelTop, panelBottom, t);
        if (((x + y) / 3) % 8 == 0) c = Mix(c, {60, 70, 130}, 0.18);
        if (edge == kFrame) c = {8, 10, 26};
        if (y >= 16 && y < 18 && x > 24 && x < w - 24) c = Mix(c, {120, 140, 200}, 0.6);  // a rule under the top
      }
      img.Set(x, y, c);
    }
  return img;
}

bool InsidePolygon(const std::vector<std::pair<double, double>>& pts, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const auto [xi, yi] = pts[i];
    const auto [xj, yj] = pts[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// The pointer: a light arrow with a dark outline, its tip one pixel in from the top-left corner.
Grid CursorImage() {
  const int w = 13, h = 21;
  Grid img(w, h, kKeyRgb);
  const std::vector<std::pair<double, double>> arrow = {{1, 1}, {1, 17}, {5, 13.5}, {8, 20}, {10.5, 19},
                                                        {7.5, 12.5}, {12, 12.5}};
  auto in = [&](int x, int y) { return InsidePolygon(arrow, x + 0.5, y + 0.5); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!in(x, y)) continue;
      const bool rim = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
      img.Set(x, y, rim ? Rgb{18, 20, 32} : Mix({250, 250, 236}, {200, 210, 235}, static_cast<double>(y) / h));
    }
  // The tip is the hot spot; the top-left pixel itself must stay the key colour.
  img.Set(1, 1, {18, 20, 32});
  return img;
}

Colour PlateColour(bool active) { return active ? palette::kGold : Hex(0x3E4A70); }
Colour BorderColour(bool active) { return active ? Hex(0xFCE896) : Hex(0x7888B4); }

// A sunken field for a value or typed text: dark inside, a steel (or gold when focused) rim.
// LEFT keyed columns go before it, for a field that stands right against its label.
ArtCanvas Field(int w, int h, bool active, int left = 0) {
  ArtCanvas c(w, h);
  c.RoundRectPath(left + 0.5, 0.5, w - left - 1, h - 1, 7);
  c.FillVertical(0, h, active ? Hex(0x5A4020) : Hex(0x0A0E26), active ? Hex(0x2A1A08) : Hex(0x1E2650));
  c.RoundRectPath(left + 1.5, 1.5, w - left - 3, h - 3, 6);
  cairo_set_line_width(c.Cr(), left > 0 ? 1.5 : 2);
  const Colour b = BorderColour(active);
  cairo_set_source_rgba(c.Cr(), b.r, b.g, b.b, 1);
  cairo_stroke(c.Cr());
  c.Line(left + 8, h - 5, w - 8, h - 5, 1, Hex(0xFFFFFF, 0.12));
  return c;
}

// A small square button with a symbol drawn by DRAW over it.
template <typename Draw>
ArtCanvas SmallButton(int size, bool active, Draw draw) {
  ArtCanvas c(size, size);
  c.Plate(0.5, 0.5, size - 1, size - 1, 7, PlateColour(active), BorderColour(active));
  draw(c, active ? Hex(0x3A1A04) : palette::kInk);
  return c;
}

void Triangle(ArtCanvas& c, double x0, double y0, double x1, double y1, double x2, double y2, Colour col) {
  cairo_move_to(c.Cr(), x0, y0);
  cairo_line_to(c.Cr(), x1, y1);
  cairo_line_to(c.Cr(), x2, y2);
  cairo_close_path(c.Cr());
  cairo_set_source_rgba(c.Cr(), col.r, col.g, col.b, col.a);
  cairo_fill(c.Cr());
}

// A check box: a rounded socket, a gold tick when checked, a warm rim when focused.
ArtCanvas CheckBox(bool checked, bool active) {
  ArtCanvas c(26, 24);
  c.RoundRectPath(1, 1, 24, 22, 6);
  c.FillVertical(0, 24, Hex(0x0A0E26), Hex(0x26305C));
  c.RoundRectPath(1.5, 1.5, 23, 21, 6);
  cairo_set_line_width(c.Cr(), 2);
  const Colour b = active ? Hex(0xFCE896) : palette::kSteel;
  cairo_set_source_rgba(c.Cr(), b.r, b.g, b.b, 1);
  cairo_stroke(c.Cr());
  if (checked) {
    cairo_move_to(c.Cr(), 6, 12);
    cairo_line_to(c.Cr(), 11, 17.5);
    cairo_line_to(c.Cr(), 20.5, 5.5);
    cairo_set_line_width(c.Cr(), 4);
    cairo_set_line_cap(c.Cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.Cr(), CAIRO_LINE_JOIN_ROUND);
    const Colour t = active ? Hex(0xFFE27A) : palette::kGold;
    cairo_set_source_rgba(c.Cr(), t.r, t.g, t.b, 1);
    cairo_stroke(c.Cr());
  }
  return c;
}

}  // namespace

void PaintWidgets(ArtWriter& out) {
  const Grid box = MessageBoxImage(), normal = MenuItem(174, 35, kNormal), active = MenuItem(174, 35, kActive),
             cursor = CursorImage();
  out.SavePixels("Images\\Gui\\MainMenu\\msgbox.rgb", box.Pixels(), box.w, box.h);
  out.SavePixels("Images\\Gui\\menu_item_default.rgb", normal.Pixels(), normal.w, normal.h);
  out.SavePixels("Images\\Gui\\menu_item_active.rgb", active.Pixels(), active.w, active.h);
  out.SavePixels("Images\\Cursors\\default.rgb", cursor.Pixels(), cursor.w, cursor.h);

  for (bool on : {false, true}) {
    const std::string state = on ? "active" : "default";
    const std::string shortState = on ? "active" : "def";
    out.SaveImage("Images\\Gui\\MainMenu\\sel_" + shortState + ".rgb", Field(143, 35, on), true);
    out.SaveImage("Images\\Gui\\MainMenu\\edt_" + shortState + ".rgb", Field(144, 35, on), true);
    // The MP3 folder's field begins where its label ends; its text stands 8 columns in.
    out.SaveImage("Images\\Gui\\MainMenu\\long_edt_" + shortState + ".rgb", Field(385, 35, on, 4), true);
    out.SaveImage("Images\\Gui\\arrow_down_" + state + ".rgb",
                  SmallButton(35, on, [](ArtCanvas& c, Colour ink) { Triangle(c, 10, 13, 25, 13, 17.5, 23, ink); }),
                  true);
    out.SaveImage("Images\\Gui\\arrow_left_" + state + ".rgb",
                  SmallButton(33, on, [](ArtCanvas& c, Colour ink) { Triangle(c, 21, 9, 21, 24, 11, 16.5, ink); }),
                  true);
    out.SaveImage("Images\\Gui\\arrow_right_" + state + ".rgb",
                  SmallButton(33, on, [](ArtCanvas& c, Colour ink) { Triangle(c, 12, 9, 12, 24, 22, 16.5, ink); }),
                  true);
    out.SaveImage("Images\\Gui\\del_btn_" + state + ".rgb",
                  SmallButton(35, on,
                              [](ArtCanvas& c, Colour) {
                                c.Line(11, 11, 24, 24, 4, Hex(0xE84A3A));
                                c.Line(24, 11, 11, 24, 4, Hex(0xE84A3A));
                              }),
                  true);
    out.SaveImage("Images\\Gui\\check_" + state + ".rgb", CheckBox(false, on), true);
    out.SaveImage("Images\\Gui\\check_checked_" + state + ".rgb", CheckBox(true, on), true);
  }
}
