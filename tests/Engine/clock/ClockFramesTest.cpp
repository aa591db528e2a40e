// The data set's clock frames and self-test picture: present, decodable, keyed where they should be.
#include <gtest/gtest.h>

#include "EngineD3DArgbImage.h"
#include "EngineRgb.h"
#include "LoadingClock.h"
#include "TestSupport.h"

namespace {

// Checks the shipped pictures themselves by decoding them with the engine's own readers. The clock
// supplies its frame names, and each file is read, compared with the one before and probed at a
// corner and the middle; the self-test picture is copied into a temporary folder, because LoadBmp
// takes a program path.
TEST(ClockFrames, AllThirteenDecodeAsKeyedThirtyPixelSquares) {
  LoadingClock clock(LoadingClock::kFrameCount, LoadingClock::kDelay);
  std::string previous;
  for (const std::string& name : clock.Frames()) {
    std::string path = name;
    // Frame names use backslashes, but this path goes straight to the file reader with forward
    // slashes.
    for (char& c : path) if (c == '\\') c = '/';
    const std::string bytes = testsupport::ReadFile(testsupport::DistDir() + "/" + path);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_NE(bytes, previous) << name << " looks like the frame before it";
    previous = bytes;
    RgbImage image(32, false, false, 0, 0);
    ASSERT_TRUE(image.LoadRgb(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << name;
    EXPECT_EQ(image.width, 30);
    EXPECT_EQ(image.height, 30);
    const uint32_t* px = static_cast<const uint32_t*>(image.Pixels());
    EXPECT_EQ(px[0], 0xFF00FFu) << "the top-left pixel is the key";
    EXPECT_NE(px[15 * 30 + 15], 0xFF00FFu) << "the middle is drawn";
  }
}

TEST(ClockFrames, SelfTestPictureHasAKeyedBackgroundAndOpaqueShapes) {
  testsupport::TempProgramFolder folder;
  folder.Write("Data/img.bmp", testsupport::ReadFile(testsupport::DistDir() + "/Data/img.bmp"));
  ArgbImage image;
  ASSERT_TRUE(image.LoadBmp("Data\\img.bmp"));
  int transparent = 0, opaque = 0;
  // A keyed pixel has alpha 0, so the shifted value picks the counter to raise.
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) (image.Pixel(x, y) >> 24 ? opaque : transparent) += 1;
  EXPECT_GT(transparent, 0);
  EXPECT_GT(opaque, 0);
  // These limits are the size of the self-test's quads.
  EXPECT_LE(image.Width(), 1024);
  EXPECT_LE(image.Height(), 512);
}

}  // namespace
