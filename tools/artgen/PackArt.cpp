// The level packs' pictures: a button per pack (normal and lit) and one numbered icon per level.
#include <cstdio>
#include <string>

#include "ArtPainters.h"
#include "ArtPalette.h"

namespace {

struct Pack {
  const char* folder;
  const char* title;
  const char* subtitle;
  uint32_t sky, ground;
  int levels;
};

const Pack kPacks[] = {
    {"orbit", "Orbit", "first steps among the stars", 0x101A50, 0x3A1A5A, 14},
    {"reef", "Reef", "deeper, faster, trickier", 0x0A5A8A, 0x021A3A, 14},
    {"dunes", "Dunes", "for the brave: hot sand, hard bricks", 0xE0A050, 0x7A4A20, 14},
};

ArtCanvas Button(const Pack& p, bool lit) {
  ArtCanvas c(320, 88);
  c.Clear(palette::kPanelBottom);
  c.RoundRectPath(1, 1, 318, 86, 14);
  c.FillVertical(0, 88, Hex(p.sky), Hex(p.ground));
  // A few bricks in the pack's corner hint at what waits inside.
  const uint32_t colours[4] = {0xD83A34, 0xF08A24, 0x3CB44A, 0x8A4CC8};
  for (int i = 0; i < 4; ++i) {
    c.RoundRectPath(232 + (i % 2) * 36, 18 + (i / 2) * 22, 32, 16, 3);
    const Colour b = Hex(colours[i]);
    c.FillVertical(18, 60, Shade(b, 0.3), Shade(b, -0.3));
  }
  c.ShadedBall(300, 70, 7, Hex(0xC8D4F0));
  c.TextAt(p.title, 22, 46, 30, lit ? palette::kGold : palette::kInk, true);
  c.TextAt(p.subtitle, 22, 70, 13, Hex(0xE0E4F0), false);
  c.RoundRectPath(2, 2, 316, 84, 13);
  cairo_set_line_width(c.Cr(), lit ? 4 : 2);
  const Colour rim = lit ? palette::kGold : palette::kSteel;
  cairo_set_source_rgba(c.Cr(), rim.r, rim.g, rim.b, 1);
  cairo_stroke(c.Cr());
  return c;
}

ArtCanvas Icon(const Pack& p, int level) {
  ArtCanvas c(50, 50);
  cairo_rectangle(c.Cr(), 0, 0, 50, 50);
  c.FillVertical(0, 50, Hex(p.sky), Hex(p.ground));
  const uint32_t colours[4] = {0xD83A34, 0xF08A24, 0x3CB44A, 0x8A4CC8};
  for (int i = 0; i < 5; ++i) {
    const Colour b = Hex(colours[(level + i) % 4]);
    c.RoundRect(3 + i * 9, 4 + ((level * 3 + i) % 3) * 3, 8, 5, 1, b);
  }
  c.TextCentred(std::to_string(level + 1), 25, 30, 20, palette::kInk, true, Hex(0x101018));
  return c;
}

}  // namespace

void PaintPacks(ArtWriter& out) {
  for (const Pack& p : kPacks) {
    const std::string folder = std::string("Levels\\") + p.folder + "\\";
    out.SaveImage(folder + "button.rgb", Button(p, false), false);
    out.SaveImage(folder + "button_down.rgb", Button(p, true), false);
    for (int i = 0; i < p.levels; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), "icons\\%05d.rgb", i);
      out.SaveImage(folder + name, Icon(p, i), false);
    }
  }
}
