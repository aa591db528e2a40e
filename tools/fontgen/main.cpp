// fontgen: writes the fonts of "Data\Text\fonts.txt": four glyph strips and a description per font,
// then sets every word of the game's texts both with the font, as the game draws it, and with
// cairo from the same face; a word that the game would draw much wider than cairo sets it fails.
//   fontgen <Data folder> <font folder> <text file>...
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFont.h"
#include "EngineRgb.h"
#include "GlyphRenderer.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF;
constexpr int kInk = 110;  // coverage from which a pixel is ink
// How much wider than cairo's setting of it a word may come out of the game.
constexpr double kWidestWord = 1.10;

struct FontStyle {
  const char* name;      // folder and description name
  const char* fontFile;  // under the font folder
  double pixelSize;      // pixels to the em
  uint32_t ink;
  uint32_t edge;     // the outline that keeps the glyph readable on any background
  bool onlyBig;      // small letters are drawn with the capitals
  int cellWidth;     // also the width of a blank; a glyph too wide for the cell is narrowed
  int cellHeight;    // at least: the height of every text, which the screens are laid out for
};

// The character of each glyph number, as text for cairo.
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

bool IsInk(const GlyphCoverage& gc, int x, int y) {
  return x >= 0 && y >= 0 && x < gc.width && y < gc.height && gc.coverage[static_cast<size_t>(y) * gc.width + x] >= kInk;
}

// The glyph cut to its ink's columns (an inkless glyph keeps one empty column).
GlyphCoverage CropToInk(const GlyphCoverage& gc) {
  int left = gc.width, right = -1;
  for (int y = 0; y < gc.height; ++y)
    for (int x = 0; x < gc.width; ++x)
      if (IsInk(gc, x, y)) left = std::min(left, x), right = std::max(right, x);
  if (right < left) left = right = 0;
  GlyphCoverage out;
  out.width = right - left + 1;
  out.height = gc.height;
  out.pen = gc.pen - left;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < gc.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.coverage[static_cast<size_t>(y) * out.width + x] = gc.coverage[static_cast<size_t>(y) * gc.width + left + x];
  return out;
}

// Squeezes the glyph to LIMIT columns, keeping the strongest coverage of the columns that fold.
void Narrow(GlyphCoverage& gc, int limit) {
  std::vector<uint8_t> narrow(static_cast<size_t>(limit) * gc.height);
  for (int y = 0; y < gc.height; ++y)
    for (int x = 0; x < limit; ++x) {
      int from = x * gc.width / limit, to = std::max(from + 1, (x + 1) * gc.width / limit);
      int best = 0;
      for (int sx = from; sx < to; ++sx) best = std::max<int>(best, gc.coverage[static_cast<size_t>(y) * gc.width + sx]);
      narrow[static_cast<size_t>(y) * limit + x] = static_cast<uint8_t>(best);
    }
  gc.coverage = std::move(narrow);
  gc.pen = gc.pen * limit / gc.width;
  gc.width = limit;
}

// The lowest row that the glyph's ink reaches.
int BottomInkRow(const GlyphCoverage& gc) {
  for (int y = gc.height - 1; y >= 0; --y)
    for (int x = 0; x < gc.width; ++x)
      if (IsInk(gc, x, y)) return y;
  return 0;
}

struct BuiltFont {
  std::vector<int> width;  // the advance of each glyph number, as the description gives it
  std::vector<int> inkAt;  // where the glyph's ink starts, in columns right of the pen
};

bool MakeFont(const std::string& data, const FaceRenderer& face, const FontStyle& style, BuiltFont& built) {
  // Drawn with room to spare, then cut to the rows that some glyph inks.
  const int baseline = face.Ascent() + 2, tall = face.Ascent() + face.Descent() + 4;
  std::vector<GlyphCoverage> glyphs(EngineFont::kGlyphCount);
  int top = tall, bottom = -1;
  for (int g = 0; g < EngineFont::kGlyphCount; ++g) {
    // Of a few places of the pen within a pixel, the one that gives the fewest ink columns:
    // stems and edges land on whole pixels, and a glyph gets no wider than its ink needs.
    for (double shift : {0.0, 0.25, 0.5, 0.75}) {
      GlyphCoverage drawn;
      if (!face.Render(GlyphText(g), baseline, tall, drawn, shift)) {
        std::fprintf(stderr, "fontgen: cannot draw glyph %d with %s\n", g, style.fontFile);
        return false;
      }
      GlyphCoverage cropped = CropToInk(drawn);
      if (shift == 0.0 || cropped.width < glyphs[g].width) glyphs[g] = std::move(cropped);
    }
    if (style.onlyBig && g >= 36 && g < 62) continue;  // never drawn
    for (int y = 0; y < tall; ++y)
      for (int x = 0; x < glyphs[g].width; ++x)
        if (IsInk(glyphs[g], x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
  }
  // Row 0 of a cell stays the key colour (the game takes a glyph's key from its corner), row 1
  // holds the outline above the tallest ink, and one row the outline below the deepest.
  // Rows the screens' layout asks for beyond that go half above, half below the glyphs.
  const int inkedH = bottom - top + 4, cellH = std::max(inkedH, style.cellHeight);
  const int shift = 2 - top + (cellH - inkedH) / 2;

  // A glyph's advance is the face's, rounded, but at least its ink and one column more. Its ink
  // starts where the face puts it, but at least one column right of the pen and no further than
  // leaves its last column before the advance: the glyph's outline on either side then shares a
  // column with its neighbour's, and no two glyphs' ink ever touches. The cell must hold the
  // outlines wherever the game puts the cell, which takes two columns beyond the advance; a
  // glyph too wide for that is narrowed.
  const int cellW = style.cellWidth;
  for (GlyphCoverage& gc : glyphs)
    if (gc.width + 3 > cellW) Narrow(gc, cellW - 3);
  built.width.assign(EngineFont::kGlyphCount, 0);
  for (int g = 0; g < EngineFont::kGlyphCount; ++g) {
    const int advance = static_cast<int>(std::lround(face.Advance(GlyphText(g))));
    built.width[g] = std::min(cellW - 2, std::max(glyphs[g].width + 1, advance));
  }
  // Capitals and small letters share one width key; it takes the wider of the two (under only
  // big the small letters are the capitals).
  for (int i = 0; i < 26; ++i)
    built.width[10 + i] = built.width[36 + i] =
        style.onlyBig ? built.width[10 + i] : std::max(built.width[10 + i], built.width[36 + i]);
  built.inkAt.assign(EngineFont::kGlyphCount, 1);
  for (int g = 0; g < EngineFont::kGlyphCount; ++g)
    built.inkAt[g] = std::clamp(static_cast<int>(std::lround(-glyphs[g].pen)), 1,
                                std::max(1, built.width[g] - glyphs[g].width));

  const char* stripNames[4] = {"nums", "caps", "lcase", "symb"};
  const int first[4] = {0, 10, 36, 62}, count[4] = {10, 26, 26, 26};
  std::string folder = std::string("Images/Fonts/") + style.name;
  std::string desc;
  for (int s = 0; s < 4; ++s) {
    int w = cellW * count[s];
    std::vector<uint32_t> px(static_cast<size_t>(w) * cellH, kKey);
    for (int c = 0; c < count[s]; ++c) {
      // Under only big the small-letter strip is never read: it repeats the capitals.
      const int g = s == 2 && style.onlyBig ? first[1] + c : first[s] + c;
      const GlyphCoverage& gc = glyphs[g];
      // The game puts the visible glyph's left edge at the pen: the cell is drawn shifted left
      // by half of what the cell has beyond the glyph's width.
      const int left = c * cellW + (cellW - built.width[g]) / 2 + built.inkAt[g];
      for (int y = 1; y < cellH; ++y)
        for (int x = -1; x <= gc.width; ++x) {
          const int sx = left + x, sy = y - shift;
          if (sx < c * cellW || sx >= (c + 1) * cellW) continue;
          uint32_t v = kKey;
          if (IsInk(gc, x, sy)) v = style.ink;
          else if (IsInk(gc, x - 1, sy) || IsInk(gc, x + 1, sy) || IsInk(gc, x, sy - 1) || IsInk(gc, x, sy + 1))
            v = style.edge;
          if (v != kKey) px[static_cast<size_t>(y) * w + sx] = v;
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
  underscore = std::clamp(underscore, 0, std::max(0, cellH - 2 - (BottomInkRow(glyphs[minusGlyph]) + shift)));
  desc += "sz_x=" + std::to_string(cellW) + "\r\nsz_y=" + std::to_string(cellH) + "\r\ndy_num=0\r\ndy_=" +
          std::to_string(underscore) + "\r\n";
  if (style.onlyBig) desc += "only_big=1\r\n";
  for (int g = 0; g < EngineFont::kGlyphCount; ++g)
    if (g < 36 || g >= 62) desc += "x_" + GlyphName(g) + "=" + std::to_string(built.width[g]) + "\r\n";
  return WriteFile(data + "/Text/fonts/" + style.name + ".txt", desc);
}

// The words of a text file of the game: blank-separated, without a messages line's number, a help
// line's heading mark or a comment line.
std::vector<std::string> Words(const std::string& path, bool& ok) {
  std::ifstream f(path, std::ios::binary);
  ok = static_cast<bool>(f);
  std::vector<std::string> words;
  std::string line;
  while (std::getline(f, line)) {
    if (!line.empty() && line[0] == '#') continue;
    size_t at = 0;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
    at = at > 0 && at < line.size() && line[at] == ':' ? at + 1 : 0;
    if (at < line.size() && line[at] == '@') ++at;
    std::istringstream in(line.substr(at));
    std::string word;
    while (in >> word) words.push_back(word);
  }
  return words;
}

struct WordMeasure {
  double worst = 0;
  std::string word;
};

// Each word as the game draws it (the advances of its glyphs) against the same glyphs set by cairo.
WordMeasure MeasureWords(const FaceRenderer& face, const FontStyle& style, const BuiltFont& built,
                         const std::vector<std::string>& words) {
  WordMeasure m;
  for (const std::string& word : words) {
    int game = 0;
    std::string set;
    for (char c : word) {
      const GlyphPlace place = GlyphIndex(c);
      if (place.glyph < 0) continue;
      int glyph = place.glyph;
      if (style.onlyBig && place.group == 3) glyph -= 26;
      game += built.width[glyph];
      set += GlyphText(glyph);
    }
    const double cairoWidth = face.Advance(set);
    if (set.empty() || cairoWidth <= 0) continue;
    const double ratio = game / cairoWidth;
    if (ratio > m.worst) m.worst = ratio, m.word = word;
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fontgen <Data folder> <font folder> <text file>...\n");
    return 2;
  }
  std::vector<std::string> words;
  for (int i = 3; i < argc; ++i) {
    bool ok = false;
    std::vector<std::string> more = Words(argv[i], ok);
    if (!ok) {
      std::fprintf(stderr, "fontgen: cannot read %s\n", argv[i]);
      return 1;
    }
    words.insert(words.end(), more.begin(), more.end());
  }
  // A face whose capitals and small letters have one width, as the font format gives them, and
  // whose blank is as wide as a letter and its spacing, as the format's blank is a whole cell.
  const FontStyle styles[] = {
      {"plain", "DejaVuSansMono.ttf", 14, 0xE8E8DC, 0x101018, false, 10, 18},
      {"heading", "DejaVuSansMono-Bold.ttf", 14, 0xF8C840, 0x301808, false, 10, 18},
  };
  bool good = true;
  for (const FontStyle& s : styles) {
    FaceRenderer face(std::string(argv[2]) + "/" + s.fontFile, s.pixelSize);
    if (!face.Ok()) {
      std::fprintf(stderr, "fontgen: cannot open %s/%s\n", argv[2], s.fontFile);
      return 1;
    }
    BuiltFont built;
    if (!MakeFont(argv[1], face, s, built)) return 1;
    const WordMeasure m = MeasureWords(face, s, built, words);
    std::printf("fontgen: %s: the widest word, \"%s\", is %.3f of its width set by cairo\n", s.name, m.word.c_str(),
                m.worst);
    if (m.worst > kWidestWord) {
      std::fprintf(stderr, "fontgen: %s draws \"%s\" %.0f%% wider than cairo sets it (at most %.0f%%)\n", s.name,
                   m.word.c_str(), (m.worst - 1) * 100, (kWidestWord - 1) * 100);
      good = false;
    }
  }
  return good ? 0 : 1;
}
