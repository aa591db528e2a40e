// The drawn message box's font: DejaVu Sans drawn by our font generator at build time into one
// strip of coverage, printable ASCII and a hollow box for every other character.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::detail {

struct BoxGlyph {
  int x = 0, width = 0;  // its columns in the strip
  int left = 0;          // from the pen to its first column
  int advance64 = 0;     // the pen's move, in 1/64 pixels
};

// The glyph of the character CH (one as BoxCharLength cuts them): its own for printable ASCII,
// a blank's for a tab, the box for everything else.
BoxGlyph BoxFontGlyph(std::string_view ch);
// How far the pen moves over CH, in 1/64 pixels; what the layout measures with.
int BoxFontAdvance(std::string_view ch);

// The strip: BoxFontStripWidth() columns by BoxFontHeight() rows of coverage 0..255, the
// baseline at row BoxFontBaseline().
const uint8_t* BoxFontStrip();
int BoxFontStripWidth();
int BoxFontHeight();
int BoxFontBaseline();

}  // namespace platform::detail
