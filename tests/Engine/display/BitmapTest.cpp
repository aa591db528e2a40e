// Screenshots and bitmap files: names that keep earlier pictures, the file layout, the bounded reader.
#include <cstdio>
#include <cstring>

#include "DisplayFixture.h"
#include "EngineBitmap.h"

namespace displaytest {
namespace {

// Takes screenshots of a headless display and examines the files byte by byte, then passes built
// bitmaps to the reader. U32 fetches the header fields and pixels, which are stored lowest byte
// first. The screenshot tests rely on the fixture's folder for names already taken, and on
// StartDisplay for a buffer to copy.
uint32_t U32(const std::string& s, size_t at) {
  uint32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

class Screenshots : public DisplayFixture {};

TEST_F(Screenshots, NamesRunOnAndNeverOverwriteEarlierPictures) {
  StartDisplay(32, true);
  folder_->Write("Screen0001.bmp", "an earlier run's picture");
  // The first picture takes 0000. The second finds 0001 occupied and moves on to 0002.
  EXPECT_TRUE(gDdraw->Screenshot("", RECT{0, 0, 0, 0}, -1, -1));
  EXPECT_TRUE(gDdraw->Screenshot("", RECT{0, 0, 0, 0}, -1, -1));
  EXPECT_TRUE(folder_->Exists("Screen0000.bmp"));
  EXPECT_EQ(folder_->Read("Screen0001.bmp"), "an earlier run's picture");
  EXPECT_TRUE(folder_->Exists("Screen0002.bmp"));
}

TEST_F(Screenshots, ThirtyTwoBitFileLayout) {
  StartDisplay(32, true);
  gDdraw->BackBuffer()->Fill(0x000001);
  uint32_t marker = 0x00ABCDEF;
  std::memcpy(gDdraw->BackBuffer()->Data(), &marker, 4);  // pixel (0, 0)
  ASSERT_TRUE(gDdraw->Screenshot("shot.bmp", RECT{0, 0, 0, 0}, -1, -1));
  std::string f = folder_->Read("shot.bmp");
  // The file header of 14 bytes and the info header of 40 make 54, with no colour table, and
  // 32-bit rows need no padding.
  ASSERT_EQ(f.size(), 54u + 800 * 600 * 4);
  EXPECT_EQ(f.substr(0, 2), "BM");
  EXPECT_EQ(U32(f, 2), f.size());
  EXPECT_EQ(U32(f, 10), 54u);
  EXPECT_EQ(U32(f, 14), 40u);
  EXPECT_EQ(U32(f, 18), 800u);
  EXPECT_EQ(U32(f, 22), 600u);
  EXPECT_EQ(static_cast<uint8_t>(f[28]), 32);
  EXPECT_EQ(U32(f, 54 + 599 * 800 * 4), 0x00ABCDEFu);  // the top row is the last in the file
  // A named picture replaces its file.
  folder_->Write("shot.bmp", std::string(3000000, 'x'));
  ASSERT_TRUE(gDdraw->Screenshot("shot.bmp", RECT{0, 0, 400, 300}, 800, 600));
  f = folder_->Read("shot.bmp");
  ASSERT_EQ(f.size(), 54u + 800 * 600 * 4);
  // The 400 x 300 corner doubled: the marker covers 2 x 2 pixels of the picture's top-left.
  const size_t top = 54 + 599 * 800 * 4, next = 54 + 598 * 800 * 4;
  EXPECT_EQ(U32(f, top), 0x00ABCDEFu);
  EXPECT_EQ(U32(f, top + 4), 0x00ABCDEFu);
  EXPECT_EQ(U32(f, next), 0x00ABCDEFu);
  // Eight bytes on is the third pixel, just past the doubled marker. The next check does the same
  // downwards, with the third row from the top.
  EXPECT_EQ(U32(f, top + 8), 0x000001u);
  EXPECT_EQ(U32(f, 54 + 597 * 800 * 4), 0x000001u);
}

// The counted names stop at Screen0999.bmp: after it nothing more is written.
TEST_F(Screenshots, CountedNamesEndAtNineHundredNinetyNine) {
  StartDisplay(32, true);
  // Takes 0000 to 0998, which leaves exactly one counted name free.
  for (int i = 0; i < 999; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Screen%04d.bmp", i);
    folder_->Write(name, "x");
  }
  EXPECT_TRUE(gDdraw->Screenshot("", RECT{0, 0, 0, 0}, 8, 8));
  EXPECT_EQ(folder_->Read("Screen0999.bmp").size(), 54u + 8 * 8 * 4);
  EXPECT_EQ(folder_->Read("Screen0998.bmp"), "x");
  EXPECT_FALSE(gDdraw->Screenshot("", RECT{0, 0, 0, 0}, 8, 8));
  EXPECT_FALSE(folder_->Exists("Screen1000.bmp"));
  // A named picture is still written.
  EXPECT_TRUE(gDdraw->Screenshot("named.bmp", RECT{0, 0, 0, 0}, 8, 8));
}

TEST_F(Screenshots, SixteenBitPicturesAreFiveFiveFive) {
  StartDisplay(16, false);
  // The buffer is 5-6-5 and the file 5-5-5: red moves down one bit, from 0xF800 to 0x7C00, and
  // green drops its lowest bit, from 0x07E0 to 0x03E0.
  uint16_t px[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  std::memcpy(gDdraw->BackBuffer()->Data(), px, sizeof px);
  ASSERT_TRUE(gDdraw->Screenshot("s16.bmp", RECT{0, 0, 4, 1}, 4, 1));
  std::string f = folder_->Read("s16.bmp");
  ASSERT_EQ(f.size(), 54u + 8);
  EXPECT_EQ(static_cast<uint8_t>(f[28]), 16);
  uint16_t got[4];
  std::memcpy(got, f.data() + 54, 8);
  EXPECT_EQ(got[0], 0x7C00);
  EXPECT_EQ(got[1], 0x03E0);
  EXPECT_EQ(got[2], 0x001F);
  EXPECT_EQ(got[3], 0x7FFF);
}

// StartDisplay is not called here, so there is no back buffer to copy.
TEST_F(Screenshots, NothingWithoutADrawingBuffer) {
  EXPECT_FALSE(gDdraw->Screenshot("", RECT{0, 0, 0, 0}, -1, -1));
  EXPECT_FALSE(folder_->Exists("Screen0000.bmp"));
}

TEST(BitmapFiles, WriterAndReaderAgreeAndTheReaderIsBounded) {
  uint32_t pixels[6] = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};  // 3 x 2
  BitmapPicture p;
  // The pitch of 12 is three pixels of 4 bytes.
  ASSERT_TRUE(PictureFromPixels(pixels, 12, platform::PixelFormat::Xrgb8888, 3, 2, RECT{0, 0, 3, 2}, 3, 2, p));
  std::vector<uint8_t> bytes = BitmapFileBytes(p);
  DecodedBitmap d;
  ASSERT_TRUE(ReadBitmap(bytes.data(), bytes.size(), d));
  ASSERT_EQ(d.width, 3);
  ASSERT_EQ(d.height, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d.pixels[i], pixels[i]);
  // The cuts leave nothing, part of the file header, part of the info header, both headers without
  // pixels, and all but the last byte.
  for (size_t cut : {size_t(0), size_t(13), size_t(30), size_t(54), bytes.size() - 1})
    EXPECT_FALSE(ReadBitmap(bytes.data(), cut, d)) << cut;
  // An 8-bit file with 16 colours used takes 64 bytes of colour table.
  std::vector<uint8_t> eight(54 + 64 + 4, 0);
  eight[0] = 'B';
  eight[1] = 'M';
  eight[14] = 40;
  eight[18] = 1;
  eight[22] = 1;
  eight[26] = 1;
  eight[28] = 8;
  // The number of colours used sets where the pixels begin: 54 + 16 * 4 = 118. The offset field at
  // byte 10 stays zero in this file, so the reader has to work the position out.
  eight[46] = 16;
  // A table entry is blue, green, red and a spare byte, so red of colour 5 is at 54 + 20 + 2 = 76.
  eight[54 + 4 * 5 + 2] = 0xEE;  // colour 5: red 0xEE
  eight[54 + 64] = 5;
  ASSERT_TRUE(ReadBitmap(eight.data(), eight.size(), d));
  EXPECT_EQ(d.pixels[0], 0xEE0000u);
  eight[28] = 4;  // not a depth we read
  EXPECT_FALSE(ReadBitmap(eight.data(), eight.size(), d));
}

}  // namespace
}  // namespace displaytest
