// Bitmap fonts: the glyph order, the description file, drawing and measuring text, the font list.
#include "EngineFont.h"

#include <algorithm>
#include <cstdint>

#include <cstdio>
#include <cstring>

#include "EngineDdraw.h"
#include "EngineLog.h"
#include "SettingsFile.h"
#include "SurfaceManager.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\portable\\EngineFont";

namespace {

// A letter's index is its cell number in the strip: 'Q' is 0, 'M' is 25. Each capital must occur
// exactly once, because LetterGlyph doesn't check the search result.
const char kKeyboardOrder[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
// Here '1' is cell 0 and '0' is cell 9.
const char kDigitOrder[] = "1234567890";
// The symbols in strip order; position 23 is the numero sign of the game's code page.
const unsigned char kSymbols[26] = {'(', ')', '[', ']', ',', '.', '?', '!', '%', '*', ';', ':', '\'',
                                    '"', '<', '>', '/', '\\', '-', '=', '+', '&', '#', 0xB9, '@', '|'};
// Runs parallel to kSymbols, so both must change together. The names form keys such as "x_comma";
// a bare '=' in a key would clash with the separator.
const char* const kSymbolNames[26] = {"parent1", "parent2", "bracket1", "bracket2", "comma", "dot", "quest",
                                      "exclam", "percent", "asterisk", "semicolon", "colon", "apost", "quote",
                                      "less", "greater", "slash", "backslash", "minus", "equal", "plus", "amper",
                                      "sharp", "number", "at", "caret"};

}  // namespace

bool DigitGlyph(char c, int32_t& position) {
  // strchr also finds the terminating zero, so '\0' is ruled out first; it would otherwise pass as
  // position 10.
  const char* p = c ? std::strchr(kDigitOrder, c) : nullptr;
  if (!p) return false;
  position = static_cast<int32_t>(p - kDigitOrder);
  return true;
}

bool LetterGlyph(char c, int32_t& position) {
  if (c < 'A' || c > 'Z') return false;
  position = static_cast<int32_t>(std::strchr(kKeyboardOrder, c) - kKeyboardOrder);
  return true;
}

bool SmallLetterGlyph(char c, int32_t& position) {
  if (c < 'a' || c > 'z') return false;
  return LetterGlyph(static_cast<char>(c - 'a' + 'A'), position);
}

bool SymbolGlyph(char c, int32_t& position) {
  // The underscore has no cell of its own and shares that of the minus, 18. The unsigned cast
  // matters for 0xB9, which as a signed char would be negative and never match.
  unsigned char u = static_cast<unsigned char>(c == '_' ? '-' : c);
  for (int32_t i = 0; i < 26; ++i)
    if (kSymbols[i] == u) {
      position = i;
      return true;
    }
  return false;
}

// The glyph number is the group's base plus the position: 10 digits, then capitals from 10, small
// letters from 36, symbols from 62, up to 87. So 'q' gives {3, 0, 36} and ',' gives {4, 4, 66}. A
// space has no glyph; callers handle it beforehand.
GlyphPlace GlyphIndex(char c) {
  int32_t p = 0;
  if (DigitGlyph(c, p)) return {1, p, p};
  if (LetterGlyph(c, p)) return {2, p, 10 + p};
  if (SmallLetterGlyph(c, p)) return {3, p, 36 + p};
  if (SymbolGlyph(c, p)) return {4, p, 62 + p};
  return {-1, -1, -1};
}

// The reverse of GlyphIndex: 36 gives "q", 66 gives "comma". A number out of range gives an empty
// name.
std::string GlyphName(int32_t glyph) {
  if (glyph < 0 || glyph >= EngineFont::kGlyphCount) return std::string();
  if (glyph < 10) return std::string(1, kDigitOrder[glyph]);
  if (glyph < 36) return std::string(1, kKeyboardOrder[glyph - 10]);
  if (glyph < 62) return std::string(1, static_cast<char>(kKeyboardOrder[glyph - 36] - 'A' + 'a'));
  return kSymbolNames[glyph - 62];
}

EngineFont::EngineFont() = default;
EngineFont::~EngineFont() = default;

void EngineFont::Load(const std::string& file) {
  SettingsFile settings;
  settings.SetSeparator("=");
  // Leaves loaded false and the defaults in place, which makes DrawText and TextExtent turn to
  // font 0.
  if (!settings.Load(file) || settings.Count() == 0) return;
  LogAt(kLogSource, __LINE__, "Loading font: ", file);
  digitStrip = settings.GetString("nums", digitStrip);
  capitalStrip = settings.GetString("caps", capitalStrip);
  smallStrip = settings.GetString("lcase", smallStrip);
  symbolStrip = settings.GetString("symb", symbolStrip);
  // A description is edited by hand: sizes and offsets beyond any screen are kept to
  // kMaxMetric, so measuring or placing a text can never overflow.
  auto metric = [&](const char* key, int32_t fallback) {
    // An entry of 250000 becomes 100000.
    return std::clamp(settings.GetInt(key, fallback), -kMaxMetric, kMaxMetric);
  };
  digitOffset = metric("dy_num", digitOffset);
  underscoreOffset = metric("dy_", underscoreOffset);
  cellWidth = metric("sz_x", cellWidth);
  cellHeight = metric("sz_y", cellHeight);
  onlyBig = settings.GetInt("only_big", onlyBig ? 1 : 0) != 0;
  // The cell size has to be read before this loop, being the default for each glyph: without an
  // "x_Q" entry, Q is as wide as its cell.
  for (int32_t i = 0; i < kGlyphCount; ++i) {
    std::string n = GlyphName(i);
    glyphs[i].width = metric(("x_" + n).c_str(), cellWidth);
    glyphs[i].height = metric(("y_" + n).c_str(), cellHeight);
  }
  loaded = true;
}

int32_t EngineFont::Advance(char c) const {
  if (c == ' ') return cellWidth;
  GlyphPlace g = GlyphIndex(c);
  if (g.glyph < 0) return 0;
  return glyphs[g.glyph].width;
}

int32_t EngineFont::DrawChar(char c, int32_t x, int32_t y, bool alpha, uint8_t alphaValue) {
  if (c == ' ') return cellWidth;
  GlyphPlace g = GlyphIndex(c);
  if (g.glyph < 0) return 0;
  int32_t dy = g.group == 1 ? digitOffset : 0;
  // Small letters are taken from the capital strip: 'q' goes from glyph 36 to 10 and becomes 'Q',
  // so it also shares the cached cell of the capital.
  if (g.group == 3 && onlyBig) {
    g.glyph -= 26;
    g.group = 2;
    c = static_cast<char>(c - 'a' + 'A');
  }
  // An underscore is the minus drawn lower, by 2 pixels unless the description says otherwise.
  if (c == '_') {
    dy = underscoreOffset;
    c = '-';
  }
  // A font without a cell size has nothing to cut; it draws nothing rather than
  // asking for an empty surface (which would end the game).
  if (cellWidth <= 0 || cellHeight <= 0 || !gSurfaceManager) return 0;
  char name[32];
  // The cell's name in the surface manager, such as "ch0A" for the A of font 0. The font number
  // keeps the cells of different fonts apart, so fontIndex must be set before the first draw.
  std::snprintf(name, sizeof name, "ch%d%c", fontIndex, c);
  EngineSurface* cell = gSurfaceManager->Find(name);
  // A cell is cut from its strip at the first use and found by name after that.
  if (!cell) {
    const std::string* strips[] = {&digitStrip, &capitalStrip, &smallStrip, &symbolStrip};
    EngineSurface* strip = gSurfaceManager->GetSurface(*strips[g.group - 1]);
    // Position 4 with cells 16 wide covers x from 64 to 80.
    RECT r{g.position * cellWidth, 0, g.position * cellWidth + cellWidth, cellHeight};
    cell = gSurfaceManager->CreateFromRect(name, r, strip);
    if (!cell) return 0;
  }
  int32_t w = glyphs[g.glyph].width;
  // The glyph is taken to sit centred in its cell. A glyph 10 wide in a cell of 16 leaves 6, so
  // the cell is drawn 3 to the left and the glyph itself begins at X. A difference of -3 gives -2.
  int32_t diff = cellWidth - w;
  int32_t half = diff >= 0 ? diff / 2 : -((-diff + 1) / 2);  // rounded down, also when negative
  if (alpha)
    cell->DrawAlpha(x - half, y + dy, true, alphaValue);
  else
    cell->Draw(x - half, y + dy, true);
  return w;
}

void EngineFont::TextExtent(const std::string& text, int32_t& width, int32_t& height) const {
  int64_t sum = 0;  // wide: a long text of wide glyphs still measures without overflow
  // One cell high whatever the text holds, also when it is empty.
  height = cellHeight;
  for (char c : text) {
    if (c == '\0') break;
    sum += Advance(c);
  }
  width = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

FontList::FontList() { LoadFonts(*this); }

EngineFont& FontList::At(int32_t index) {
  // One object serves every bad index, so a change made through the returned reference would show
  // up for all of them.
  static EngineFont empty;
  if (index < 0 || static_cast<size_t>(index) >= fonts.size()) return empty;
  return fonts[static_cast<size_t>(index)];
}

void LoadFonts(FontList& list) {
  SettingsFile settings;
  settings.SetSeparator("=");
  if (gDdraw && gDdraw->D3d()) settings.Load("Data\\Text\\d3d_fonts.txt");
  // Also the fallback when the 3D list is missing or empty.
  if (settings.Count() == 0) settings.Load("Data\\Text\\fonts.txt");
  if (settings.Count() == 0) {
    LogAt(kLogSource, __LINE__, "File fonts.txt not found -> no fonts loaded");
    return;
  }
  int32_t i = 0;
  // Fonts are numbered in the order Values() gives them, and the key plays no part. A font whose
  // file fails to load still takes its number, so the ones after it don't shift.
  for (const auto& [key, value] : settings.Values()) {
    EngineFont font;
    font.Load("Data\\Text\\" + value);
    font.fontIndex = i++;
    list.fonts.push_back(font);
  }
}
