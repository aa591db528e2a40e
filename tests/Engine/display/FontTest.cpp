// Fonts: the glyph order, measuring, the font list's key order and the glyph placement.
#include "DisplayFixture.h"

namespace displaytest {
namespace {

TEST(FontGlyphs, Index) {
  struct Case {
    char c;
    int group, position, glyph;
  } cases[] = {{'1', 1, 0, 0},   {'0', 1, 9, 9},    {'Q', 2, 0, 10},  {'M', 2, 25, 35},
               {'q', 3, 0, 36},  {'(', 4, 0, 62},   {'_', 4, 18, 80}, {'-', 4, 18, 80},
               {'@', 4, 24, 86}, {'|', 4, 25, 87},  {static_cast<char>(0xB9), 4, 23, 85},
               {'$', -1, -1, -1}, {'~', -1, -1, -1}, {' ', -1, -1, -1}};
  for (const Case& c : cases) {
    GlyphPlace g = GlyphIndex(c.c);
    EXPECT_EQ(g.group, c.group) << c.c;
    EXPECT_EQ(g.position, c.position) << c.c;
    EXPECT_EQ(g.glyph, c.glyph) << c.c;
  }
  EXPECT_EQ(GlyphName(0), "1");
  EXPECT_EQ(GlyphName(9), "0");
  EXPECT_EQ(GlyphName(10), "Q");
  EXPECT_EQ(GlyphName(36), "q");
  EXPECT_EQ(GlyphName(85), "number");
}

class Fonts : public DisplayFixture {};

TEST_F(Fonts, ListIsNumberedInKeyOrder) {
  WriteFixtureFont(*folder_);
  folder_->Write("Data/Text/other.txt", "sz_x=3\r\nsz_y=5\r\n");
  folder_->Write("Data/Text/fonts.txt", "b=fonts\\test.txt\r\na=other.txt\r\n");
  StartDisplay(32, true);
  ASSERT_EQ(gDdraw->Fonts()->Size(), 2u);
  EXPECT_EQ(gDdraw->Fonts()->At(0).cellWidth, 3);  // key a
  EXPECT_EQ(gDdraw->Fonts()->At(1).cellWidth, 8);
  EXPECT_EQ(gDdraw->Fonts()->At(1).fontIndex, 1);
  EXPECT_FALSE(gDdraw->Fonts()->At(2).loaded);
  EXPECT_FALSE(gDdraw->Fonts()->At(-1).loaded);
  EXPECT_TRUE(LogHas("Loading font: Data\\Text\\other.txt"));
}

TEST_F(Fonts, GlyphsAreCentredInTheirCellAndDigitsAndUnderscoresLower) {
  WriteFixtureFont(*folder_);
  StartDisplay(32, true);
  EngineFont& f = gDdraw->Fonts()->At(0);
  gDdraw->BackBuffer()->Fill(0x000001);
  // 'Q' is glyph 10, width 6 in a cell of 8: the cell lands one pixel left of x.
  EXPECT_EQ(f.DrawChar('Q', 100, 50, false, 0), 6);
  EXPECT_NE(gSurfaceManager->Find("ch0Q"), nullptr);
  bool leftOfX = false, atX = false;
  for (int y = 50; y < 60; ++y) {
    leftOfX |= BackPixel(99, y) != 0x000001u;
    atX |= BackPixel(100, y) != 0x000001u;
  }
  EXPECT_FALSE(leftOfX);
  EXPECT_TRUE(atX);
  EXPECT_EQ(f.DrawChar(' ', 0, 0, false, 0), 8);
  EXPECT_EQ(f.DrawChar('$', 0, 0, false, 0), 0);
  EXPECT_EQ(f.DrawChar('_', 200, 50, false, 0), f.glyphs[80].width);
  EXPECT_NE(gSurfaceManager->Find("ch0-"), nullptr);
  EXPECT_EQ(gSurfaceManager->Find("ch0_"), nullptr);
  // The first glyph row of the fixture is row 1; '_' goes 2 lower, a digit dy_num (1) lower.
  bool row52 = false, row51 = false;
  for (int x = 196; x < 210; ++x) {
    row51 |= BackPixel(x, 51) != 0x000001u;
    row52 |= BackPixel(x, 53) != 0x000001u;
  }
  EXPECT_FALSE(row51);
  EXPECT_TRUE(row52);
  int32_t w = 0, h = 0;
  f.TextExtent("A B", w, h);
  EXPECT_EQ(w, f.glyphs[20].width + 8 + f.glyphs[33].width);
  EXPECT_EQ(h, 10);
}

TEST_F(Fonts, OnlyBigDrawsSmallLettersWithTheCapitals) {
  WriteFixtureFont(*folder_);
  std::string d = testsupport::ReadFile(folder_->Path() + "Data/Text/fonts/test.txt");
  folder_->Write("Data/Text/fonts/test.txt", d + "only_big=1\r\n");
  StartDisplay(32, true);
  gDdraw->Fonts()->At(0).DrawChar('a', 10, 10, false, 0);
  EXPECT_NE(gSurfaceManager->Find("ch0A"), nullptr);
  EXPECT_EQ(gSurfaceManager->Find("ch0a"), nullptr);
}

TEST_F(Fonts, AFontWithoutCellsOrStripsDrawsNothing) {
  folder_->Write("Data/Text/nocells.txt", "nums=Data\\none.rgb\r\n");
  folder_->Write("Data/Text/fonts.txt", "0=nocells.txt\r\n");
  StartDisplay(32, true);
  EXPECT_EQ(gDdraw->Fonts()->At(0).DrawChar('1', 0, 0, false, 0), 0);
  gDdraw->DrawText(0, 0, 0, "123 abc", false, 0);
  gDdraw->DrawTextCentred(0, RECT{0, 0, 100, 20}, "x", false, 0);
}

TEST_F(Fonts, CentredTextArithmetic) {
  WriteFixtureFont(*folder_);
  StartDisplay(32, true);
  // "QQQQQ" is 5 x 6 = 30 wide and 10 high: centred in (0, 0, 100, 20) it starts at (35, 5).
  gDdraw->BackBuffer()->Fill(0x000001);
  gDdraw->DrawTextCentred(0, RECT{0, 0, 100, 20}, "QQQQQ", false, 0);
  bool before = false, at = false;
  for (int y = 0; y < 20; ++y) {
    before |= BackPixel(34, y) != 0x000001u;
    at |= BackPixel(35, y) != 0x000001u;
  }
  EXPECT_FALSE(before);
  EXPECT_TRUE(at);
}

// The description's keys: case-blind (x_q sets both Q and q), symbol names, y_ kept
// per glyph, the defaults from the cell size and dy_ at 2 when absent.
TEST_F(Fonts, DescriptionKeysAreCaseBlindAndDefaultToTheCell) {
  folder_->Write("Data/Text/desc.txt",
                 "SZ_X=9\r\nsz_y=11\r\nx_q=3\r\nx_number=5\r\nx_1=7\r\ny_comma=4\r\nOnly_Big=2\r\n");
  folder_->Write("Data/Text/fonts.txt", "0=desc.txt\r\n");
  StartDisplay(32, true);
  const EngineFont& f = gDdraw->Fonts()->At(0);
  ASSERT_TRUE(f.loaded);
  EXPECT_EQ(f.cellWidth, 9);
  EXPECT_EQ(f.cellHeight, 11);
  EXPECT_EQ(f.underscoreOffset, 2);
  EXPECT_EQ(f.digitOffset, 0);
  EXPECT_TRUE(f.onlyBig);
  EXPECT_EQ(f.glyphs[GlyphIndex('Q').glyph].width, 3);
  EXPECT_EQ(f.glyphs[GlyphIndex('q').glyph].width, 3);
  EXPECT_EQ(f.glyphs[GlyphIndex(static_cast<char>(0xB9)).glyph].width, 5);
  EXPECT_EQ(f.glyphs[GlyphIndex('1').glyph].width, 7);
  EXPECT_EQ(f.glyphs[GlyphIndex('W').glyph].width, 9);
  EXPECT_EQ(f.glyphs[GlyphIndex(',').glyph].height, 4);
  EXPECT_EQ(f.glyphs[GlyphIndex('.').glyph].height, 11);
  int32_t w = 0, h = 0;
  // A blank is a cell; '_' measures as '-'; characters without a glyph add nothing.
  f.TextExtent("q 1$~{_", w, h);
  EXPECT_EQ(w, 3 + 9 + 7 + f.glyphs[GlyphIndex('-').glyph].width);
  EXPECT_EQ(h, 11);
}

// A hand-edited description with sizes clamped to the largest int: measuring and drawing a
// long text stays defined (the sanitizer build checks the arithmetic).
TEST_F(Fonts, HugeSizesInADescriptionNeverOverflow) {
  folder_->Write("Data/Text/huge.txt", "sz_x=9200000922\r\nsz_y=-9200000922\r\nx_t=9200000922\r\ndy_num=2147483647\r\n");
  folder_->Write("Data/Text/fonts.txt", "0=huge.txt\r\n");
  StartDisplay(32, true);
  const EngineFont& f = gDdraw->Fonts()->At(0);
  ASSERT_TRUE(f.loaded);
  EXPECT_EQ(f.cellWidth, EngineFont::kMaxMetric);
  EXPECT_EQ(f.cellHeight, -EngineFont::kMaxMetric);
  EXPECT_EQ(f.glyphs[GlyphIndex('t').glyph].width, EngineFont::kMaxMetric);
  const std::string text(50000, 't');
  SIZE e{0, 0};
  gDdraw->TextExtent(0, text, e);
  EXPECT_EQ(e.cx, INT32_MAX);
  gDdraw->DrawText(0, INT32_MAX - 5, 10, text + " 1", false, 0);
  gDdraw->DrawTextCentred(0, RECT{0, 0, 800, 600}, text, false, 0);
}

// A text wider than its rectangle starts left of it, each half truncated on its own.
TEST_F(Fonts, CentredTextWiderThanItsRectangleStartsLeftOfIt) {
  WriteFixtureFont(*folder_);
  StartDisplay(32, true);
  SIZE e{0, 0};
  gDdraw->TextExtent(0, "QQQ", e);  // 3 x 6 = 18 wide, 10 high
  ASSERT_EQ(e.cx, 18);
  gDdraw->BackBuffer()->Fill(0x000001);
  // x = 100 + (5 / 2 - 18 / 2) = 93; y = 50 + (3 / 2 - 10 / 2) = 46.
  gDdraw->DrawTextCentred(0, RECT{100, 50, 105, 53}, "QQQ", false, 0);
  bool before = false, at = false, above = false;
  for (int y = 40; y < 60; ++y) {
    before |= BackPixel(92, y) != 0x000001u;
    at |= BackPixel(93, y) != 0x000001u;
  }
  for (int x = 90; x < 120; ++x) above |= BackPixel(x, 46) != 0x000001u;  // the cells' first row is the key
  EXPECT_FALSE(before);
  EXPECT_TRUE(at);
  EXPECT_FALSE(above);
  bool second = false;
  for (int x = 90; x < 120; ++x) second |= BackPixel(x, 47) != 0x000001u;
  EXPECT_TRUE(second);
}

}  // namespace
}  // namespace displaytest
