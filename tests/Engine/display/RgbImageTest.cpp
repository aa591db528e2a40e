// RgbImage: the colour rules at every depth, the file order, the key conversions and the alpha map.
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "EngineLog.h"
#include "EngineRgb.h"

namespace {

TEST(RgbImage, ColourRules) {
  struct Case {
    uint8_t r, g, b;
    bool keep;
    uint16_t c565, c555;
    uint32_t c32;
  } cases[] = {
      {255, 0, 255, false, 0xF81F, 0x7C1F, 0xFF00FF},   // the key colour at every depth
      {255, 255, 255, false, 0xFFDF, 0x7FDF, 0xFFFEFF},  // white one green step off
      {252, 253, 251, false, 0xFFDF, 0x7FDF, 0xFCFDFB},  // near white is caught too
      {255, 255, 255, true, 0xFFFF, 0x7FFF, 0xFFFFFF},
      {0, 0, 0, false, 0x0001, 0x0001, 0x000001},
      {0, 0, 0, true, 0x0000, 0x0000, 0x000000},
      {4, 0, 0, false, 0x0001, 0x0001, 0x040000},  // red 4 rounds to 0 (then black becomes 1)
      {5, 0, 0, false, 0x0800, 0x0400, 0x050000},
      {0, 2, 0, false, 0x0001, 0x0001, 0x000200},
      {0, 3, 0, false, 0x0020, 0x0001, 0x000300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RgbImage::To16(c.r, c.g, c.b, true, c.keep), c.c565) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_EQ(RgbImage::To16(c.r, c.g, c.b, false, c.keep), c.c555) << int(c.r) << "," << int(c.g);
    EXPECT_EQ(RgbImage::To32(c.r, c.g, c.b, c.keep), c.c32) << int(c.r) << "," << int(c.g);
  }
}

TEST(RgbImage, FilesAreStoredColumnByColumn) {
  std::vector<uint32_t> rows = {0x010101, 0x020202, 0x030303, 0x040404, 0x050505, 0x060606};  // 2 x 3
  std::vector<uint8_t> file = EncodeRgbFile(rows.data(), 2, 3);
  EXPECT_EQ(file[20], 1);  // column 0 first: (0,0), (0,1), (0,2)
  EXPECT_EQ(file[23], 3);
  RgbImage image(32, false, false, 0, 0);
  ASSERT_TRUE(image.LoadRgb(file.data(), file.size()));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 3);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(image.plane32[i], rows[i]);
  RgbImage s16(16, true, false, 0, 0);
  ASSERT_TRUE(s16.LoadRgb(file.data(), file.size()));
  EXPECT_EQ(s16.Pixels(), s16.plane16.get());
}

// Files laid out byte by byte as the formats give them, not by our own writer: a 2 x 3 RGB
// image and a 3 x 2 RGBA image, each stored column by column.
TEST(RgbImage, GoldenFilesDecodeToTheirRows) {
  const uint8_t rgb[] = {'R', 'G', 'B', 0x20, 9, 9, 9, 9, 2, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0,
                         // column 0: rows 0, 1, 2; then column 1
                         0x10, 0x20, 0x30, 0x11, 0x21, 0x31, 0x12, 0x22, 0x32,
                         0x40, 0x50, 0x60, 0x41, 0x51, 0x61, 0x42, 0x52, 0x62};
  RgbImage image(32, false, false, 0, 0);
  ASSERT_TRUE(image.LoadRgb(rgb, sizeof rgb));
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 3);
  const uint32_t rows[] = {0x102030, 0x405060, 0x112131, 0x415161, 0x122232, 0x425262};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(image.plane32[i], rows[i]) << i;
  std::vector<uint32_t> byRow(std::begin(rows), std::end(rows));
  const std::vector<uint8_t> written = EncodeRgbFile(byRow.data(), 2, 3);
  // Our writer lays out the same bytes (its unread fields aside).
  ASSERT_EQ(written.size(), sizeof rgb);
  EXPECT_EQ(std::vector<uint8_t>(written.begin() + 8, written.begin() + 16), std::vector<uint8_t>(rgb + 8, rgb + 16));
  EXPECT_EQ(std::vector<uint8_t>(written.begin() + 20, written.end()), std::vector<uint8_t>(rgb + 20, rgb + sizeof rgb));

  const uint8_t rgba[] = {'R', 'G', 'B', 'A', 0, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,
                          // alpha, red, green, blue; column 0 rows 0 and 1, then columns 1 and 2
                          0xFF, 0x10, 0x20, 0x30, 0x80, 0x11, 0x21, 0x31,
                          0xFE, 0x40, 0x50, 0x60, 0x7F, 0x41, 0x51, 0x61,
                          0xC0, 0x70, 0x72, 0x74, 0x01, 0x71, 0x73, 0x75};
  RgbImage alpha(32, false, false, 0, 0);
  ASSERT_TRUE(alpha.LoadRgba(rgba, sizeof rgba));
  ASSERT_EQ(alpha.width, 3);
  ASSERT_EQ(alpha.height, 2);
  ASSERT_TRUE(alpha.planeArgb);
  const uint32_t argbRows[] = {0xFF102030, 0xFE405060, 0xC0707274, 0x80112131, 0x7F415161, 0x01717375};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(alpha.planeArgb[i], argbRows[i]) << i;
}

TEST(RgbImage, KeyThresholdAndTheForcedCorner) {
  std::vector<uint32_t> argb = {0xFF808080, 0xB4808080, 0xB5808080};  // 3 x 1
  std::vector<uint8_t> file = EncodeRgbaFile(argb.data(), 3, 1);
  for (bool is565 : {true, false}) {
    RgbImage image(24, false, false, 0, 0);
    ASSERT_TRUE(image.LoadRgba(file.data(), file.size()));
    EXPECT_TRUE(image.hasAlpha);
    ASSERT_TRUE(image.To16Bit(is565));
    uint16_t key = is565 ? 0xF81F : 0x7C1F;
    EXPECT_EQ(image.plane16[0], key);  // opaque, but the corner is always the key
    EXPECT_EQ(image.plane16[1], key);  // alpha 180
    EXPECT_NE(image.plane16[2], key);  // alpha 181
  }
  RgbImage image(32, false, false, 0, 0);
  ASSERT_TRUE(image.LoadRgba(file.data(), file.size()));
  ASSERT_TRUE(image.AlphaToKey());
  EXPECT_EQ(image.plane32[0], 0xFF00FFu);
  EXPECT_EQ(image.plane32[1], 0xFF00FFu);
  EXPECT_EQ(image.plane32[2], 0x808080u);
  EXPECT_FALSE(image.planeArgb);
}

TEST(RgbImage, AlphaMapTakesTheGreenChannel) {
  std::vector<uint32_t> colour = {0x102030, 0x405060};
  std::vector<uint32_t> map = {0xFFFFFF, 0x000000};
  auto cf = EncodeRgbFile(colour.data(), 2, 1), mf = EncodeRgbFile(map.data(), 2, 1);
  RgbImage image(32, false, false, 0, 0), alpha(24, false, false, 0, 0), other(24, false, false, 0, 0);
  ASSERT_TRUE(image.LoadRgb(cf.data(), cf.size()));
  ASSERT_TRUE(alpha.LoadRgb(mf.data(), mf.size()));
  ASSERT_TRUE(image.LoadAlphaMap(alpha));
  EXPECT_EQ(image.planeArgb[0], 0xFE102030u);  // white went through the colour rules: 254
  EXPECT_EQ(image.planeArgb[1], 0x00405060u);  // black became 1: green 0
  std::vector<uint32_t> one = {0x000000};
  auto of = EncodeRgbFile(one.data(), 1, 1);
  ASSERT_TRUE(other.LoadRgb(of.data(), of.size()));
  RgbImage image2(32, false, false, 0, 0);
  ASSERT_TRUE(image2.LoadRgb(cf.data(), cf.size()));
  EXPECT_FALSE(image2.LoadAlphaMap(other));
  EXPECT_EQ(image2.planeArgb[0] >> 24, 0xFFu);  // stays opaque
}

TEST(RgbImage, LoadFileChecksTheExtensionFirst) {
  RgbImage image(32, false, false, 0, 0);
  EXPECT_FALSE(image.LoadFile("Data\\x.rgba"));
  EXPECT_FALSE(image.LoadFile("Data\\x.bmp"));
  EXPECT_FALSE(image.LoadFile("Data\\missing.RGB"));
}

TEST(RgbImage, FillUsesThePlaneInUse) {
  RgbImage a(16, true, false, 2, 2);
  a.Fill(0x1234F81F);
  EXPECT_EQ(a.plane16[3], 0xF81Fu);
  RgbImage b(32, false, false, 2, 1);
  b.Fill(0xABCDEF);
  EXPECT_EQ(b.plane32[1], 0xABCDEFu);
  RgbImage empty(32, false, false, 0, 0);
  EXPECT_TRUE(empty.IsEmpty());
}

// Read straight into 16 bits, an RGBA file keeps its alpha bytes beside the colours;
// at 32 bits the black rule only touches black of alpha 0.
TEST(RgbImage, AlphaFormsKeepTheirAlpha) {
  std::vector<uint32_t> argb = {0x00000000, 0xFF000000, 0x7FFFFFFF, 0x40FF00FF};  // 2 x 2
  std::vector<uint8_t> file = EncodeRgbaFile(argb.data(), 2, 2);
  RgbImage s16(16, true, false, 0, 0);
  ASSERT_TRUE(s16.LoadRgba(file.data(), file.size()));
  ASSERT_TRUE(s16.alphaPlane);
  EXPECT_TRUE(s16.hasAlpha);
  const uint8_t alphas[] = {0x00, 0xFF, 0x7F, 0x40};
  const uint16_t colours[] = {0x0001, 0x0001, 0xFFDF, 0xF81F};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s16.alphaPlane[i], alphas[i]) << i;
    EXPECT_EQ(s16.plane16[i], colours[i]) << i;  // no key colour forced into the corner
  }
  RgbImage s32(32, false, false, 0, 0);
  ASSERT_TRUE(s32.LoadRgba(file.data(), file.size()));
  ASSERT_TRUE(s32.planeArgb);
  EXPECT_FALSE(s32.plane32);
  EXPECT_EQ(s32.Pixels(), s32.planeArgb.get());
  const uint32_t expect[] = {0x00000001, 0xFF000000, 0x7FFFFEFF, 0x40FF00FF};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s32.planeArgb[i], expect[i]) << i;
  // An RGB reader refuses the alpha form, and the other way round.
  RgbImage plain(32, false, false, 0, 0);
  EXPECT_FALSE(plain.LoadRgb(file.data(), file.size()));
  EXPECT_TRUE(plain.IsEmpty());
  std::vector<uint8_t> rgb = EncodeRgbFile(argb.data(), 2, 2);
  EXPECT_FALSE(plain.LoadRgba(rgb.data(), rgb.size()));
}

class RgbFiles : public displaytest::DisplayFixture {};

// A found file that does not decode still answers true (the file was there), with
// its line and an empty image; the extension is compared lower-cased.
TEST_F(RgbFiles, LoadFileAnswersWhetherTheFileWasFound) {
  std::vector<uint32_t> px = {0x123456};
  std::vector<uint8_t> good = EncodeRgbFile(px.data(), 1, 1);
  folder_->Write("Data/Images/good.rgb", std::string(good.begin(), good.end()));
  folder_->Write("Data/Images/bad.rgb", std::string("RGBA\0\0\0\0\1\0\0\0\1\0\0\0xxxx", 20));
  StartDisplay(32, true);
  RgbImage image(32, false, false, 0, 0);
  EXPECT_TRUE(image.LoadFile("Data\\Images\\GOOD.RGB"));
  ASSERT_FALSE(image.IsEmpty());
  EXPECT_EQ(image.plane32[0], 0x123456u);
  gLog->ClearLines();
  EXPECT_TRUE(image.LoadFile("Data\\Images\\bad.rgb"));
  EXPECT_TRUE(image.IsEmpty());
  EXPECT_TRUE(LogHas("Bad RGB format."));
  EXPECT_TRUE(LogHas("Failed to load image: Data\\Images\\bad.rgb"));
  EXPECT_LT(LogIndex("Bad RGB format."), LogIndex("Failed to load image: Data\\Images\\bad.rgb"));
  EXPECT_FALSE(image.LoadFile("Data\\Images\\none.rgb"));
}

}  // namespace
