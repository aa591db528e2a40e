// fontgen: writes the fonts of "Data\Text\fonts.txt": four glyph strips and a description per font.
//   fontgen <Data folder> <font folder>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFont.h"
#include "EngineRgb.h"
#include "GlyphRenderer.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF;

struct FontStyle {
  const char* name;      // folder and description name
  const char* fontFile;  // under the font folder
  int pointSize;
  uint32_t ink;
  uint32_t edge;  // the outline that keeps the glyph readable on any background
};

// The character of each glyph number, as text for the renderer.
std::string GlyphText(int glyph) {
  static const char* const symbols[26] = {"(", ")", "[", "]", ",", ".", "?", "!", "%", "*", ";", ":", "'",
                                          "\"", "<", ">", "/", "\\", "-", "=", "+", "&", "#", "\xE2\x84\x96",
                                          "@", "|"};
  if (glyph < 62) return GlyphName(glyph);
  return symbols[glyph - 62];
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

// The lowest row that the glyph's ink reaches (the same threshold as the strips use).
int BottomInkRow(const GlyphCoverage& gc) {
  for (int y = gc.height - 1; y >= 0; --y)
    for (int x = 0; x < gc.width; ++x)
      if (gc.coverage[static_cast<size_t>(y) * gc.width + x] >= 110) return y;
  return 0;
}

bool MakeFont(const std::string& data, const std::string& fontFolder, const FontStyle& style) {
  std::vector<GlyphCoverage> glyphs(EngineFont::kGlyphCount);
  int maxW = 0, maxH = 0;
  for (int g = 0; g < EngineFont::kGlyphCount; ++g) {
    if (!RenderGlyph(fontFolder + "/" + style.fontFile, style.pointSize, GlyphText(g), glyphs[g])) {
      std::fprintf(stderr, "fontgen: cannot render glyph %d with %s (is convert installed?)\n", g, style.fontFile);
      return false;
    }
    maxW = std::max(maxW, glyphs[g].width);
    maxH = std::max(maxH, glyphs[g].height);
  }
  // The cell width is also the width of a blank, so a few very wide glyphs (W, M, @)
  // are narrowed to fit a cell that keeps blanks reasonable.
  const int cellW = std::min(maxW + 2, 14), cellH = maxH;
  for (GlyphCoverage& gc : glyphs) {
    const int limit = cellW - 2;
    if (gc.width <= limit) continue;
    std::vector<uint8_t> narrow(static_cast<size_t>(limit) * gc.height);
    for (int y = 0; y < gc.height; ++y)
      for (int x = 0; x < limit; ++x) {
        int from = x * gc.width / limit, to = std::max(from + 1, (x + 1) * gc.width / limit);
        int best = 0;
        for (int sx = from; sx < to; ++sx) best = std::max<int>(best, gc.coverage[y * gc.width + sx]);
        narrow[static_cast<size_t>(y) * limit + x] = static_cast<uint8_t>(best);
      }
    gc.coverage = std::move(narrow);
    gc.width = limit;
  }
  // Capitals and small letters share one width key; it takes the wider of the two.
  std::vector<int> width(EngineFont::kGlyphCount);
  for (int g = 0; g < EngineFont::kGlyphCount; ++g) width[g] = glyphs[g].width;
  for (int i = 0; i < 26; ++i) width[10 + i] = width[36 + i] = std::max(width[10 + i], width[36 + i]);

  const char* stripNames[4] = {"nums", "caps", "lcase", "symb"};
  const int first[4] = {0, 10, 36, 62}, count[4] = {10, 26, 26, 26};
  std::string folder = std::string("Images/Fonts/") + style.name;
  std::string desc;
  for (int s = 0; s < 4; ++s) {
    int w = cellW * count[s];
    std::vector<uint32_t> px(static_cast<size_t>(w) * cellH, kKey);
    for (int c = 0; c < count[s]; ++c) {
      const GlyphCoverage& gc = glyphs[first[s] + c];
      // The glyph's box is centred on the advance the game uses, as the game centres it.
      int left = c * cellW + (cellW - width[first[s] + c]) / 2 + (width[first[s] + c] - gc.width) / 2;
      auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < gc.width && y < gc.height && gc.coverage[y * gc.width + x] >= 110;
      };
      for (int y = 0; y < cellH; ++y)
        for (int x = -1; x <= gc.width; ++x) {
          int px_x = left + x;
          if (px_x <= c * cellW || px_x >= (c + 1) * cellW) continue;  // column 0 of each cell stays the key
          uint32_t v = kKey;
          if (ink(x, y)) v = style.ink;
          else if (ink(x - 1, y) || ink(x + 1, y) || ink(x, y - 1) || ink(x, y + 1)) v = style.edge;
          if (v != kKey && y > 0) px[static_cast<size_t>(y) * w + px_x] = v;
        }
    }
    std::vector<uint8_t> file = EncodeRgbFile(px.data(), w, cellH);
    std::string rel = folder + "/" + stripNames[s] + ".rgb";
    if (!WriteFile(data + "/" + rel, std::string(file.begin(), file.end()))) return false;
    std::string gameName = "Data\\" + rel;
    for (char& ch : gameName)
      if (ch == '/') ch = '\\';
    desc += std::string(stripNames[s]) + "=" + gameName + "\r\n";
  }
  // '_' is the minus glyph drawn lower: put it just under the letters' baseline
  // (the foot of 'H'), so an underscore never reads as a minus.
  const int minusGlyph = GlyphIndex('-').glyph, footGlyph = GlyphIndex('H').glyph;
  int underscore = BottomInkRow(glyphs[footGlyph]) + 2 - BottomInkRow(glyphs[minusGlyph]);
  underscore = std::clamp(underscore, 0, std::max(0, cellH - 2 - BottomInkRow(glyphs[minusGlyph])));
  desc += "sz_x=" + std::to_string(cellW) + "\r\nsz_y=" + std::to_string(cellH) + "\r\ndy_num=0\r\ndy_=" +
          std::to_string(underscore) + "\r\n";
  for (int g = 0; g < EngineFont::kGlyphCount; ++g)
    if (g < 36 || g >= 62) desc += "x_" + GlyphName(g) + "=" + std::to_string(width[g]) + "\r\n";
  return WriteFile(data + "/Text/fonts/" + style.name + ".txt", desc);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontgen <Data folder> <font folder>\n");
    return 2;
  }
  const FontStyle styles[] = {
      {"plain", "DejaVuSans.ttf", 13, 0xE8E8DC, 0x101018},
      {"heading", "DejaVuSans-Bold.ttf", 13, 0xF8C840, 0x301808},
  };
  for (const FontStyle& s : styles)
    if (!MakeFont(argv[1], argv[2], s)) return 1;
  return 0;
}
