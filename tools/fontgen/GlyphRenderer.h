// One glyph drawn by ImageMagick's convert from a TrueType font, as a coverage map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GlyphCoverage {
  int width = 0;   // the glyph's advance box as the renderer lays it out
  int height = 0;
  std::vector<uint8_t> coverage;  // row by row, 0..255
};

// Renders TEXT (UTF-8, one character) with FONTFILE at POINTSIZE. False when
// convert is missing or its output cannot be read.
bool RenderGlyph(const std::string& fontFile, int pointSize, const std::string& text, GlyphCoverage& out);
