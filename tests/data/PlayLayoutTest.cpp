// Pictures drawn over one another leave each other's place: the game-over words frame the game menu, the
// pictures drawn without the key colour carry what lies around them, and the backgrounds leave the ball clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "DataFiles.h"
#include "TestSupport.h"

namespace {

uint32_t U32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

// The colour of pixel (X, Y) of a keyed ".rgb" picture, 0xRRGGBB; the file holds its
// pixels column by column.
uint32_t Pixel(const std::string& b, uint32_t x, uint32_t y) {
  const size_t p = 20 + (size_t(x) * U32(b, 12) + y) * 3;
  return uint32_t(uint8_t(b[p])) << 16 | uint32_t(uint8_t(b[p + 1])) << 8 | uint8_t(b[p + 2]);
}

}  // namespace

TEST(PlayLayoutTest, TheGameOverWordsLeaveTheGameMenuClear) {
  // Both are centred on the field (600 x 600): the menu, 200 x 102, at (200, 249); the
  // words, 446 x 228, at (77, 186). The menu's place in the words' picture:
  const uint32_t left = 200 - 77, top = 249 - 186, right = left + 200, bottom = top + 102;
  for (const char* name : {"Data\\Images\\Gui\\gameover.rgb", "Data\\Images\\Gui\\gameover_shadow.rgb"}) {
    SCOPED_TRACE(name);
    const std::string bytes = datatest::Read(datatest::Find(testsupport::DistDir(), name));
    const datatest::Image image = datatest::ReadImage(bytes);
    ASSERT_TRUE(image.ok && !image.alpha);
    ASSERT_EQ(446u, image.width);
    ASSERT_EQ(228u, image.height);
    uint32_t covered = 0, above = 0, below = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x) {
        if (Pixel(bytes, x, y) == image.topLeft) continue;
        if (x >= left && x < right && y >= top && y < bottom) ++covered;
        if (y < top) ++above;
        if (y >= bottom) ++below;
      }
    EXPECT_EQ(0u, covered) << "pixels of the words under the game menu";
    EXPECT_GT(above, 2000u) << "a word above the menu";
    EXPECT_GT(below, 2000u) << "a word below the menu";
  }
}

TEST(PlayLayoutTest, TheBestPlayersBoardLiesUnderEveryTextOfTheTable) {
  // The main menu writes the title on rows 30 to 47 and twenty entries from row 78, 20
  // rows apart: the rank at x 25, the name at 175, the score at 475 (up to seven digits).
  const std::string bytes =
      datatest::Read(datatest::Find(testsupport::DistDir(), "Data\\Images\\Gui\\MainMenu\\bk_scores.rgb"));
  const datatest::Image image = datatest::ReadImage(bytes);
  ASSERT_TRUE(image.ok && !image.alpha);
  ASSERT_EQ(600u, image.width);
  ASSERT_EQ(600u, image.height);
  for (uint32_t x : {250u, 300u, 350u}) EXPECT_NE(image.topLeft, Pixel(bytes, x, 38)) << "title at " << x;
  for (uint32_t row = 0; row < 20; ++row) {
    const uint32_t y = 78 + row * 20 + 9;
    for (uint32_t x : {25u, 40u, 175u, 475u, 560u})
      EXPECT_NE(image.topLeft, Pixel(bytes, x, y)) << "entry " << row + 1 << " at " << x;
  }
}

namespace {

std::string Picture(const char* name) { return datatest::Read(datatest::Find(testsupport::DistDir(), name)); }

uint32_t Width(const std::string& b) { return U32(b, 8); }
uint32_t Height(const std::string& b) { return U32(b, 12); }

double Distance(uint32_t a, uint32_t b) {
  const double dr = double(a >> 16 & 255) - double(b >> 16 & 255), dg = double(a >> 8 & 255) - double(b >> 8 & 255),
               db = double(a & 255) - double(b & 255);
  return std::sqrt(dr * dr + dg * dg + db * db);
}

}  // namespace

TEST(PlayLayoutTest, TheLifePictureShowsThePanelAroundItsEmblem) {
  // Drawn without the key colour at (49, 408) on the strip, over the lower edge of the
  // modifier panel (175 x 46 at (13, 364)): its outer pixels are those it covers.
  const std::string strip = Picture("Data\\Images\\Gui\\bk_iron.rgb");
  const std::string panel = Picture("Data\\Images\\Gui\\modifiers_panel.rgb");
  const std::string life = Picture("Data\\Images\\Gui\\lifeimg.rgb");
  ASSERT_TRUE(datatest::ReadImage(life).ok && datatest::ReadImage(strip).ok && datatest::ReadImage(panel).ok);
  const uint32_t w = Width(life), h = Height(life);
  ASSERT_LE(49 + w, 91u) << "the lives' number stands at x 91";
  auto under = [&](uint32_t x, uint32_t y) {
    const uint32_t sx = 49 + x, sy = 408 + y;
    if (sx >= 13 && sx < 13 + Width(panel) && sy >= 364 && sy < 364 + Height(panel))
      return Pixel(panel, sx - 13, sy - 364);
    return Pixel(strip, sx, sy);
  };
  for (uint32_t x = 0; x < w; ++x)
    for (uint32_t y : {0u, 1u, 2u, h - 1}) EXPECT_EQ(under(x, y), Pixel(life, x, y)) << x << "," << y;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x : {0u, w - 1}) EXPECT_EQ(under(x, y), Pixel(life, x, y)) << x << "," << y;
}

TEST(PlayLayoutTest, EveryBannerFillsTheStripsWindow) {
  // A banner stands at (9, 80) on the strip, in the window that runs to row 206, and fades
  // in without the key colour: its corners are the window's own pixels.
  const std::string strip = Picture("Data\\Images\\Gui\\bk_iron.rgb");
  int banners = 0;
  for (const char* name : {"Data\\Images\\Gui\\Banners\\Banner0.rgb", "Data\\Images\\Gui\\Banners\\Banner1.rgb",
                           "Data\\Images\\Gui\\Banners\\Banner2.rgb", "Data\\Images\\Gui\\Banners\\Banner3.rgb"}) {
    SCOPED_TRACE(name);
    const std::string b = Picture(name);
    ASSERT_TRUE(datatest::ReadImage(b).ok);
    ++banners;
    EXPECT_EQ(182u, Width(b));
    EXPECT_GE(Height(b), 110u);
    EXPECT_LE(80 + Height(b), 206u);
    for (uint32_t x : {0u, Width(b) - 1})
      for (uint32_t y : {0u, Height(b) - 1}) EXPECT_EQ(Pixel(strip, 9 + x, 80 + y), Pixel(b, x, y));
  }
  EXPECT_EQ(4, banners);
}

TEST(PlayLayoutTest, TheBestPlayersBoardHidesTheMenusBricks) {
  // The menu's wall of bricks lies on rows 400 to 516 from x 18 to 590.
  const std::string board = Picture("Data\\Images\\Gui\\MainMenu\\bk_scores.rgb");
  const datatest::Image image = datatest::ReadImage(board);
  ASSERT_TRUE(image.ok);
  for (uint32_t y = 396; y <= 520; y += 4)
    for (uint32_t x = 0; x < 600; ++x) ASSERT_NE(image.topLeft, Pixel(board, x, y)) << x << "," << y;
}

TEST(PlayLayoutTest, ThePackButtonsCornersAreTheBackdropTheyStandOn) {
  // The level screen stacks the three shipped packs' buttons (320 x 88) from (140, 159),
  // 97 rows apart, drawn without the key colour over the backdrop.
  const std::string back = Picture("Data\\Images\\Gui\\MainMenu\\bk.rgb");
  const char* packs[] = {"orbit", "reef", "dunes"};
  for (uint32_t i = 0; i < 3; ++i)
    for (const char* file : {"button.rgb", "button_down.rgb"}) {
      const std::string name = std::string("Data\\Levels\\") + packs[i] + "\\" + file;
      SCOPED_TRACE(name);
      const std::string b = Picture(name.c_str());
      ASSERT_TRUE(datatest::ReadImage(b).ok);
      ASSERT_EQ(320u, Width(b));
      ASSERT_EQ(88u, Height(b));
      for (uint32_t x : {0u, 1u, 318u, 319u})
        for (uint32_t y : {0u, 1u, 86u, 87u})
          EXPECT_EQ(Pixel(back, 140 + x, 159 + 97 * i + y), Pixel(b, x, y)) << x << "," << y;
    }
}

TEST(PlayLayoutTest, TheMessageBoxFrameKeepsToItsEdge) {
  // The wrapped lines are up to 480 wide plus their blanks, centred in the 500-wide box:
  // between the rows of the text the frame takes no more than the outer three columns.
  const std::string box = Picture("Data\\Images\\Gui\\MainMenu\\msgbox.rgb");
  ASSERT_TRUE(datatest::ReadImage(box).ok);
  ASSERT_EQ(500u, Width(box));
  for (uint32_t y = 40; y < 360; y += 5)
    for (uint32_t x = 4; x < 496; ++x) ASSERT_LT(Pixel(box, x, y) & 255, 120u) << x << "," << y;
}

TEST(PlayLayoutTest, TheMp3FoldersFieldStandsClearOfItsLabel) {
  // The field begins where the label's text ends; keyed columns keep them apart.
  for (const char* name : {"Data\\Images\\Gui\\MainMenu\\long_edt_def.rgb", "Data\\Images\\Gui\\MainMenu\\long_edt_active.rgb"}) {
    SCOPED_TRACE(name);
    const std::string b = Picture(name);
    const datatest::Image image = datatest::ReadImage(b);
    ASSERT_TRUE(image.ok);
    for (uint32_t x = 0; x < 3; ++x)
      for (uint32_t y = 0; y < Height(b); ++y) ASSERT_EQ(image.topLeft, Pixel(b, x, y)) << x << "," << y;
  }
}

TEST(PlayLayoutTest, TheDesertLeavesTheBallAndThePointCapsulesClear) {
  // The ball (light steel, 0xC8D4F0) flies everywhere above the ship line (row 520); the point
  // capsules (gold, 0xE8B830) fall onto the sand below the horizon (row 430).
  const std::string desert = Picture("Data\\Images\\Env\\egypt\\egypt.rgb");
  ASSERT_TRUE(datatest::ReadImage(desert).ok);
  double nearestBall = 1e9, nearestGold = 1e9;
  for (uint32_t y = 0; y < 600; y += 2)
    for (uint32_t x = 0; x < 600; x += 2) {
      if (y < 520) nearestBall = std::min(nearestBall, Distance(Pixel(desert, x, y), 0xC8D4F0));
      if (y >= 450) nearestGold = std::min(nearestGold, Distance(Pixel(desert, x, y), 0xE8B830));
    }
  EXPECT_GT(nearestBall, 150.0);
  EXPECT_GT(nearestGold, 100.0);
}
