// The drawn message box's font, from the header the build writes with msgbox_fontgen.
#include "common/msgbox_font.h"

#include "msgbox_font_data.h"

namespace platform::detail {

// Looks up glyphs and metrics in the font tables compiled into the program. A one-byte character
// is indexed by its distance from kFirst, with a tab taking the space's glyph; longer sequences
// and bytes outside the range get the entry just after kLast, the hollow box.
BoxGlyph BoxFontGlyph(std::string_view ch) {
  constexpr int kBox = boxfont::kLast - boxfont::kFirst + 1;
  int index = kBox;
  if (ch.size() == 1) {
    const int c = ch[0] == '\t' ? ' ' : static_cast<unsigned char>(ch[0]);
    if (c >= boxfont::kFirst && c <= boxfont::kLast) index = c - boxfont::kFirst;
  }
  const boxfont::GlyphData& g = boxfont::kGlyphs[index];
  return BoxGlyph{g.x, g.width, g.left, g.advance64};
}

int BoxFontAdvance(std::string_view ch) { return BoxFontGlyph(ch).advance64; }

const uint8_t* BoxFontStrip() { return boxfont::kStrip; }
int BoxFontStripWidth() { return boxfont::kStripWidth; }
int BoxFontHeight() { return boxfont::kHeight; }
int BoxFontBaseline() { return boxfont::kBaseline; }

}  // namespace platform::detail
