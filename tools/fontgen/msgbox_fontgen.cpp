// msgbox_fontgen: the drawn message box's own font, written as a C++ header the platform
// library compiles in: one strip of glyph coverage (0..255) for the printable ASCII characters
// and a hollow box for every other character, with each glyph's place and advance.
//   msgbox_fontgen <TrueType file> <pixels to the em> <header to write>
// Glyphs are hinted lightly (crisp rows, the face's own shapes across), as text on a window
// reads best at this size; advances keep their fractions so a line spaces evenly.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirst = 32, kLast = 126;

struct Glyph {
  int x = 0;          // first column in the strip
  int width = 0;      // columns in the strip
  int left = 0;       // from the pen to the first column
  int advance64 = 0;  // the pen's move, in 1/64 pixels
};

int Fail(const std::string& what) {
  std::fprintf(stderr, "msgbox_fontgen: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: msgbox_fontgen <font file> <pixel size> <header>");
  const std::string fontFile = argv[1], header = argv[3];
  const int pixelSize = std::atoi(argv[2]);
  if (pixelSize < 6 || pixelSize > 64) return Fail("pixel size out of 6..64");

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return Fail("no FreeType");
  if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library);
    return Fail("cannot read " + fontFile);
  }
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return Fail("cannot size " + fontFile);
  }
  const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  const int height = ascent + descent;

  // Each glyph's coverage, columns side by side, one pixel apart so scaling never bleeds.
  std::vector<Glyph> glyphs;
  std::vector<std::vector<uint8_t>> columns;  // one column of HEIGHT rows per strip column
  auto addColumns = [&](int count) {
    for (int i = 0; i < count; ++i) columns.emplace_back(static_cast<size_t>(height), 0);
  };
  for (int c = kFirst; c <= kLast; ++c) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
      FT_Done_Face(face);
      FT_Done_FreeType(library);
      return Fail("no glyph for character " + std::to_string(c));
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.width > 0) {
      FT_Done_Face(face);
      FT_Done_FreeType(library);
      return Fail("not a grey bitmap for character " + std::to_string(c));
    }
    Glyph g;
    g.x = static_cast<int>(columns.size());
    g.width = static_cast<int>(bm.width);
    g.left = slot->bitmap_left;
    // The unhinted advance (16.16), as light hinting leaves the shapes' widths alone.
    g.advance64 = static_cast<int>((slot->linearHoriAdvance + 512) >> 10);
    addColumns(g.width);
    const int top = ascent - slot->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      const int y = top + static_cast<int>(row);
      if (y < 0 || y >= height) continue;  // ink past the face's own ascent and descent
      const unsigned char* src = bm.buffer + static_cast<long>(row) * bm.pitch;
      for (unsigned col = 0; col < bm.width; ++col) columns[static_cast<size_t>(g.x) + col][static_cast<size_t>(y)] = src[col];
    }
    addColumns(1);
    glyphs.push_back(g);
  }

  // The box for what the face here has no glyph for: as tall as a capital, as wide as an 'n'.
  int capTop = ascent;
  {
    const Glyph& h = glyphs['H' - kFirst];
    for (int x = h.x; x < h.x + h.width; ++x)
      for (int y = 0; y < height; ++y)
        if (columns[static_cast<size_t>(x)][static_cast<size_t>(y)] >= 128) capTop = std::min(capTop, y);
  }
  Glyph box;
  box.x = static_cast<int>(columns.size());
  box.width = std::max(4, (glyphs['n' - kFirst].advance64 >> 6) - 2);
  box.left = 1;
  box.advance64 = (box.width + 2) << 6;
  addColumns(box.width);
  for (int i = 0; i < box.width; ++i)
    for (int y = capTop; y < ascent; ++y)
      if (i == 0 || i == box.width - 1 || y == capTop || y == ascent - 1)
        columns[static_cast<size_t>(box.x + i)][static_cast<size_t>(y)] = 255;
  addColumns(1);
  glyphs.push_back(box);

  FT_Done_Face(face);
  FT_Done_FreeType(library);

  const int width = static_cast<int>(columns.size());
  std::ostringstream out;
  out << "// Written by msgbox_fontgen from " << fontFile.substr(fontFile.find_last_of('/') + 1) << " at " << pixelSize
      << " pixels to the em.\n"
      << "#pragma once\n\n#include <cstdint>\n\nnamespace platform::detail::boxfont {\n\n"
      << "constexpr int kFirst = " << kFirst << ", kLast = " << kLast << ";\n"
      << "constexpr int kHeight = " << height << ";\n"
      << "constexpr int kBaseline = " << ascent << ";\n"
      << "constexpr int kStripWidth = " << width << ";\n\n"
      << "struct GlyphData {\n  int16_t x;\n  int8_t width;\n  int8_t left;\n  int16_t advance64;\n};\n\n"
      << "// The characters kFirst..kLast, then the box for every other.\n"
      << "inline constexpr GlyphData kGlyphs[" << glyphs.size() << "] = {\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    out << "    {" << g.x << ", " << g.width << ", " << g.left << ", " << g.advance64 << "},";
    if (i + kFirst <= kLast && i + kFirst != '\\') out << "  // " << static_cast<char>(i + kFirst);
    out << "\n";
  }
  out << "};\n\n// Coverage, row by row, kStripWidth to a row.\n"
      << "inline constexpr uint8_t kStrip[" << width * height << "] = {\n";
  for (int y = 0; y < height; ++y) {
    out << "   ";
    for (int x = 0; x < width; ++x) {
      out << ' ' << static_cast<int>(columns[static_cast<size_t>(x)][static_cast<size_t>(y)]) << ',';
      if (x % 24 == 23 && x + 1 < width) out << "\n   ";
    }
    out << "\n";
  }
  out << "};\n\n}  // namespace platform::detail::boxfont\n";

  // Written whole, then put in place, so a failed run never leaves half a header behind.
  const std::string partial = header + ".part";
  {
    std::ofstream f(partial, std::ios::binary | std::ios::trunc);
    f << out.str();
    if (!f) return Fail("cannot write " + partial);
  }
  if (std::rename(partial.c_str(), header.c_str()) != 0) return Fail("cannot write " + header);
  return 0;
}
