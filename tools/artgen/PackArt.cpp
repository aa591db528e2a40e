// The level packs' pictures: a button per pack (normal and lit) and an icon per level that shows
// its blocks in miniature, read from the level's script.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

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
    {"dunes", "Dunes", "for the brave: hot sand, hard bricks", 0xB0502A, 0x4A2014, 14},
};

// The level screen stacks the buttons in the middle of the field, 97 rows apart; the top one's
// corner stands at (140, 159) with the three packs shipped.
constexpr int kButtonLeft = 140, kButtonTop = 159, kButtonPitch = 97;

ArtCanvas Button(const Pack& p, int index, bool lit) {
  ArtCanvas c(320, 88);
  // Drawn without the key colour, the button is a whole rectangle: its corners carry the
  // backdrop that lies there, so the plate stands on the field with nothing round it.
  c.Paint(MenuBackdrop(false), -kButtonLeft, -(kButtonTop + index * kButtonPitch));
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

// The colour a block class shows in a level's icon.
uint32_t IconColour(const std::string& cls) {
  static const std::map<std::string, uint32_t> colours = {
      {"block1", 0xD83A34},        {"block2", 0xF08A24},        {"block3", 0x3CB44A},   {"block4", 0x8A4CC8},
      {"block5", 0x2AA8B0},        {"iron_block", 0x8C96A4},    {"acc_block", 0x2A7EEA}, {"brake_block", 0x9A6A3A},
      {"shadow_block", 0x44445A},  {"button_lock", 0x3A3A4E},   {"expl_block", 0xF2D23C}, {"multiball_block", 0xD8E4F0},
      {"defaultball_block", 0x5A78A8}, {"heavyball_block", 0x4A4658}, {"um_block", 0x3A8A9A}, {"um_block_v", 0x3A8A9A},
      {"ballgen_block", 0xB8C0D0}, {"button", 0xF2D23C}};
  const auto it = colours.find(cls);
  return it == colours.end() ? 0xFFFFFF : it->second;
}

// A level's icon: its blocks in miniature over its background's colours, and its number.
// SCRIPT is the level's console script; without one the icon shows the number alone.
ArtCanvas Icon(const Pack& p, int level, const std::string& script) {
  ArtCanvas c(50, 50);
  uint32_t sky = p.sky, ground = p.ground;
  std::istringstream lines(script);
  std::string line;
  std::vector<std::tuple<std::string, int, int>> blocks;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb, a, b, d;
    words >> verb >> a >> b >> d;
    if (verb == "SetVar" && a == "map.env") {
      if (b == "space") sky = 0x101A50, ground = 0x3A1A5A;
      if (b == "uw") sky = 0x0A5A8A, ground = 0x021A3A;
      if (b == "gr") sky = 0x241E56, ground = 0x7A3A22;
    }
    if (verb == "ObjCreate") blocks.emplace_back(a, std::atoi(b.c_str()), std::atoi(d.c_str()));
  }
  cairo_rectangle(c.Cr(), 0, 0, 50, 50);
  c.FillVertical(0, 50, Hex(sky), Hex(ground));
  // The field is 600 pixels square; the icon shows it at 1/12, a block as 3 x 2 pixels.
  for (const auto& [cls, x, y] : blocks) c.Rect(x / 12.0 - 1.5, y / 12.0 - 0.8, 3.2, 1.8, Hex(IconColour(cls)));
  c.Rect(19, 43, 12, 2, palette::kGold);
  c.TextCentred(std::to_string(level + 1), 25, 34, 14, palette::kInk, true, Hex(0x101018));
  return c;
}

}  // namespace

void PaintPacks(ArtWriter& out, const std::string& levels) {
  int index = 0;
  for (const Pack& p : kPacks) {
    const std::string folder = std::string("Levels\\") + p.folder + "\\";
    out.SaveImage(folder + "button.rgb", Button(p, index, false), false);
    out.SaveImage(folder + "button_down.rgb", Button(p, index, true), false);
    ++index;
    for (int i = 0; i < p.levels; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), "icons\\%05d.rgb", i);
      char script[64];
      std::snprintf(script, sizeof(script), "/%s/%s_%02d.con", p.folder, p.folder, i + 1);
      std::ifstream in(levels + script, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      out.SaveImage(folder + name, Icon(p, i, text.str()), false);
    }
  }
}
