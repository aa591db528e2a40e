// EngineFont and FontList: bitmap fonts cut from strips of glyph cells, numbered by the font list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EngineGeometry.h"

// Where a character lies: group 1 digits, 2 capitals, 3 small letters, 4 symbols
// (all -1 for a character without a glyph).
struct GlyphPlace {
  int32_t group;
  int32_t position;
  int32_t glyph;
};

bool DigitGlyph(char c, int32_t& position);
bool LetterGlyph(char c, int32_t& position);
bool SmallLetterGlyph(char c, int32_t& position);
bool SymbolGlyph(char c, int32_t& position);
GlyphPlace GlyphIndex(char c);

// The name of glyph N (0..87) in a font description: "1", "Q", "q", "comma".
std::string GlyphName(int32_t glyph);

class EngineFont {
 public:
  static constexpr int32_t kGlyphCount = 88;
  // The largest size or offset a description may give, in pixels, either sign.
  static constexpr int32_t kMaxMetric = 100000;

  EngineFont();
  virtual ~EngineFont();

  // Reads the description file; the loaded field tells whether it was there.
  void Load(const std::string& file);
  // Draws one character with its visible glyph's left edge at X and its cell top at
  // Y on the drawing buffer; returns the advance.
  int32_t DrawChar(char c, int32_t x, int32_t y, bool alpha, uint8_t alphaValue);
  void TextExtent(const std::string& text, int32_t& width, int32_t& height) const;

  std::string digitStrip;
  std::string capitalStrip;
  std::string smallStrip;
  std::string symbolStrip;
  int32_t digitOffset = 0;
  int32_t underscoreOffset = 2;
  bool loaded = false;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  int32_t fontIndex = 0;
  struct Glyph {
    int32_t width = 0;
    int32_t height = 0;
  };
  Glyph glyphs[kGlyphCount];
  bool onlyBig = false;

 private:
  int32_t Advance(char c) const;
};

class FontList {
 public:
  FontList();  // loads the fonts at once
  EngineFont& At(int32_t index);
  size_t Size() const { return fonts.size(); }
  bool Empty() const { return fonts.empty(); }

  std::vector<EngineFont> fonts;
};

// Fills LIST from "Data\Text\fonts.txt" (on the 3D path "Data\Text\d3d_fonts.txt" first).
void LoadFonts(FontList& list);
