// Pictures drawn over one another in play leave each other's place: the game-over words frame the game menu.
#include <gtest/gtest.h>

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
