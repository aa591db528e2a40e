// The display's part of the built data set: the fonts load, every glyph cell keys from its corner, the test card draws.
#include <cstdlib>

#include "DisplayFixture.h"
#include "EngineBitmap.h"
#include "EnginePaths.h"

namespace displaytest {
namespace {

class DisplayData : public DisplayFixture {
 protected:
  // Copies the built files into the test's own program folder; false when the data is not built.
  bool CopyBuilt() {
    std::string dist = testsupport::DistDir() + "/Data/";
    std::vector<std::string> files = {"Text/fonts.txt", "Text/fonts/plain.txt", "Text/fonts/heading.txt",
                                      "Images/testcard.rgb"};
    for (const char* font : {"plain", "heading"})
      for (const char* strip : {"nums", "caps", "lcase", "symb"})
        files.push_back(std::string("Images/Fonts/") + font + "/" + strip + ".rgb");
    for (const std::string& f : files) {
      std::string bytes = testsupport::ReadFile(dist + f);
      if (bytes.empty()) return false;
      folder_->Write("Data/" + f, bytes);
    }
    return true;
  }
};

TEST_F(DisplayData, FontsAndTheTestCardOfTheDataSet) {
  if (!CopyBuilt()) GTEST_SKIP() << "the data set is not built (target data)";
  StartDisplay(32, true);
  ASSERT_EQ(gDdraw->Fonts()->Size(), 2u);
  for (int f = 0; f < 2; ++f) {
    EngineFont& font = gDdraw->Fonts()->At(f);
    ASSERT_TRUE(font.loaded) << f;
    EXPECT_EQ(font.cellHeight, 18);
    for (int g = 0; g < EngineFont::kGlyphCount; ++g) EXPECT_LE(font.glyphs[g].width, font.cellWidth) << g;
    std::string all;
    for (int g = 0; g < EngineFont::kGlyphCount; ++g) {
      GlyphPlace p = GlyphIndex(GlyphName(g).size() == 1 ? GlyphName(g)[0] : '\0');
      if (p.glyph >= 0) all += GlyphName(g);
    }
    all += "()[],.?!%*;:'\"<>/\\-=+&#@|_";
    gDdraw->DrawText(f, 0, 20 * f, all, false, 0);
  }
  // Every cell cut became a surface whose corner is the key colour.
  for (const auto& [name, s] : gSurfaceManager->surfaces) {
    if (name.rfind("ch", 0) == 0) {
      EXPECT_EQ(s->GetPixel(0, 0), 0xFF00FFu) << name;
    }
  }
  gDdraw->DrawSprite(400, 300, "Data\\Images\\testcard.rgb", true, false, 0);
  EXPECT_FALSE(LogHas("Unable to get surface from: Data\\Images\\testcard.rgb"));
  if (const char* out = std::getenv("PLINKAR_DISPLAY_SAMPLE")) gDdraw->Screenshot(out, RECT{0, 0, 0, 0}, -1, -1);
}

class DisplayDataText : public DisplayData {
 protected:
  int LowestInk(int x0, int x1, uint32_t background) const {
    for (int y = 599; y >= 0; --y)
      for (int x = x0; x < x1; ++x)
        if (BackPixel(x, y) != background) return y;
    return -1;
  }
};

// An underscore is the minus glyph drawn lower; in the game's fonts it must sit under
// the letters' baseline, not where a minus stands.
TEST_F(DisplayDataText, UnderscoresSitBelowTheBaseline) {
  if (!CopyBuilt()) GTEST_SKIP() << "the data set is not built (target data)";
  StartDisplay(32, true);
  for (int f = 0; f < 2; ++f) {
    gDdraw->BackBuffer()->Fill(0x000001);
    gDdraw->DrawText(f, 100, 100, "H", false, 0);
    gDdraw->DrawText(f, 200, 100, "-", false, 0);
    gDdraw->DrawText(f, 300, 100, "_", false, 0);
    int foot = LowestInk(100, 130, 0x000001), minus = LowestInk(200, 230, 0x000001),
        underscore = LowestInk(300, 330, 0x000001);
    ASSERT_GT(foot, 100) << f;
    EXPECT_LT(minus, foot) << f;
    EXPECT_GT(underscore, foot) << f;
    EXPECT_LT(underscore, 100 + gDdraw->Fonts()->At(f).cellHeight) << f;
  }
}

// Every glyph of each shipped font, as the game draws it, against a picture kept with the tests:
// a change of typeface, size, spacing or outline shows here as a changed picture to look at.
TEST_F(DisplayData, TheShippedFontsDrawTheirGlyphsAsTheGoldenPicture) {
  if (!CopyBuilt()) GTEST_SKIP() << "the data set is not built (target data)";
  StartDisplay(32, true);
  gDdraw->BackBuffer()->Fill(0x203050);
  const std::string lines[] = {"1234567890 QWERTYUIOPASDFGHJKLZXCVBNM", "qwertyuiopasdfghjklzxcvbnm",
                               "()[],.?!%*;:'\"<>/\\-=+&#\xB9@|_", "Keep the balls in play with your ship."};
  constexpr int kLine = 20, kHeight = 2 * 4 * kLine + 8;
  int y = 4;
  for (int f = 0; f < 2; ++f)
    for (const std::string& line : lines) {
      gDdraw->DrawText(f, 4, y, line, false, 0);
      y += kLine;
    }
  const platform::Surface& back = *gDdraw->BackBuffer();
  BitmapPicture picture;
  ASSERT_TRUE(PictureFromPixels(back.Data(), back.Pitch(), back.Format(), back.Width(), back.Height(),
                                RECT{0, 0, 480, kHeight}, 480, kHeight, picture));
  testsupport::ExpectGoldenFile("tests/Engine/display/golden", "shipped_fonts.bmp", BitmapFileBytes(picture));
}

}  // namespace
}  // namespace displaytest
