// uigen: draws the widget images of the default data set into a Data folder.
//   uigen <Data folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "UiImage.h"

namespace {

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

// A rounded plate on the key colour: a vertical gradient, a border, a soft shine on its upper half.
UiImage MenuItem(int w, int h, const Button& s) {
  UiImage img(w, h, kKey);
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

// The message box: a bevelled frame round a deep gradient panel with a faint weave.
UiImage MessageBoxImage() {
  const int w = 500, h = 400;
  UiImage img(w, h, {10, 12, 30});
  const Rgb frameLight{150, 170, 215}, frameDark{40, 48, 90};
  const Rgb panelTop{28, 36, 88}, panelBottom{12, 14, 44};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      Rgb c;
      if (edge < 6) {
        // Light from the top left: the upper and left sides of the bevel are bright.
        const bool lit = (x < w - 1 - x ? x : w - 1 - x) == edge ? x < w / 2 : y < h / 2;
        c = Mix(lit ? frameLight : frameDark, {70, 82, 140}, edge / 6.0);
      } else {
        const double t = static_cast<double>(y - 6) / (h - 13);
        c = Mix(panelTop, panelBottom, t);
        if (((x + y) / 3) % 8 == 0) c = Mix(c, {60, 70, 130}, 0.18);
        if (edge == 6) c = {8, 10, 26};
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
UiImage CursorImage() {
  const int w = 13, h = 21;
  UiImage img(w, h, kKey);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: uigen <Data folder>\n");
    return 2;
  }
  const std::string data = argv[1];
  const Button normal{{62, 74, 112}, {26, 30, 58}, {120, 136, 180}, {200, 210, 240}};
  const Button active{{236, 170, 60}, {170, 80, 20}, {252, 232, 150}, {252, 244, 210}};
  struct Out {
    std::string name;
    UiImage image;
  };
  const Out outs[] = {
      {"Images/Gui/MainMenu/msgbox.rgb", MessageBoxImage()},
      {"Images/Gui/menu_item_default.rgb", MenuItem(174, 35, normal)},
      {"Images/Gui/menu_item_active.rgb", MenuItem(174, 35, active)},
      {"Images/Cursors/default.rgb", CursorImage()},
  };
  for (const Out& o : outs)
    if (!o.image.Save(data + "/" + o.name)) {
      std::fprintf(stderr, "uigen: cannot write %s/%s\n", data.c_str(), o.name.c_str());
      return 1;
    }
  return 0;
}
