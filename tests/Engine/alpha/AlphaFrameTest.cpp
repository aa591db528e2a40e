// Blended sprites and text on both display paths: golden frames, the 3D path's choice, its per-frame rule and clones.
#include <cstring>

#include "../display/DisplayFixture.h"
#include "BitmapFixture.h"
#include "EngineBitmap.h"
#include "EngineD3DSurface.h"
#include "platform/display.h"
#include "platform/quad.h"

namespace {

using displaytest::WriteRgb;

// A 24 x 16 picture: key-coloured corners, a gradient inside.
std::vector<uint32_t> Ball() {
  // Everything starts in the key colour, so whatever the ellipse below doesn't cover is left out
  // by a keyed draw.
  std::vector<uint32_t> p(24 * 16, 0xFF00FF);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      // Doubling x puts the centre between columns 11 and 12. The factor 3 for y makes up for 16
      // rows against 24 columns. Pixel (12, 8) gives dx = 1, dy = 2 and lies inside; (0, 0) gives
      // 529 + 484, which is not below 529, so it stays key.
      const int dx = 2 * x - 23, dy = 3 * y - 22;
      if (dx * dx + dy * dy < 23 * 23) p[y * 24 + x] = 0x3000C0u + static_cast<uint32_t>(x * 0x0A0000 + y * 0x000C00);
    }
  p[0] = 0xFF00FF;
  return p;
}

class AlphaFrame : public displaytest::DisplayFixture {
 protected:
  void SetUp() override {
    // Comes first, because the pictures below are written into the fixture's folder.
    DisplayFixture::SetUp();
    platform::ResetHeadless3D();
    gAlphaSwitch = true;
    displaytest::WriteFixtureFont(*folder_);
    WriteRgb(*folder_, "Data/Images/ball.rgb", 24, 16, Ball());
    std::vector<uint32_t> ground(40 * 30);
    // i % 40 is the column and i / 40 the row: blue grows by 3 a column and red by 2 a row, so i =
    // 41 gives 0x12A043.
    for (int i = 0; i < 40 * 30; ++i) ground[i] = 0x10A040u + static_cast<uint32_t>((i % 40) * 3 + (i / 40) * 0x020000);
    WriteRgb(*folder_, "Data/Images/ground.rgb", 40, 30, ground);
    // A cursor made only of the key colour, so that it doesn't show in the compared frames.
    std::vector<uint32_t> cursor(5 * 5, 0xFF00FF);
    WriteRgb(*folder_, "Data/Images/Cursors/default.rgb", 5, 5, cursor);
  }
  void TearDown() override {
    // The switch is a global that two of the tests turn off, so it is put back for whatever runs
    // next.
    gAlphaSwitch = true;
    platform::ResetHeadless3D();
    DisplayFixture::TearDown();
  }
  // The display's 3D self-test loads this picture, and without it Setup falls back to the plain
  // path. It must therefore be written before Setup, as Start3D does.
  void WriteSelfTestPicture() {
    std::vector<uint32_t> px(16 * 8, 0x406080);
    px[0] = 0xFF00FF;
    folder_->Write("Data/img.bmp", MakeBitmap24(16, 8, px));
  }
  void Start3D() {
    WriteSelfTestPicture();
    platform::SetHeadlessDesktopBpp(32);
    gDdraw->Setup(800, 600, 32, true, true);
    ASSERT_TRUE(gDdraw->IsReady());
    ASSERT_TRUE(gDdraw->D3d());
  }
  void DrawScene() {
    gDdraw->EraseLocked(true);
    // 8 x 4 tiles of 40 x 30 cover x 20 to 339 and y 20 to 139, inside the 340 x 150 area that
    // ExpectGolden compares.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) gDdraw->DrawSprite(20 + x * 40, 20 + y * 30, "Data\\Images\\ground.rgb", false, false, 0);
    // Takes in both ends of the range and 254, the value next to opaque, where a shortcut for full
    // alpha must not apply by mistake.
    const int alphas[] = {0, 40, 128, 200, 254, 255};
    for (int i = 0; i < 6; ++i) gDdraw->DrawSprite(30 + i * 45, 40, "Data\\Images\\ball.rgb", true, true, alphas[i]);
    gDdraw->DrawSprite(31, 71, "Data\\Images\\ball.rgb", false, true, 100);  // unkeyed
    // At x = -9, 15 of the 24 columns remain visible; at y = -5 in the next draw, 11 of the 16
    // rows do.
    gDdraw->DrawSprite(-9, 130, "Data\\Images\\ball.rgb", true, true, 150);  // clipped at the left
    gDdraw->DrawSprite(300, -5, "Data\\Images\\ball.rgb", true, true, 150);  // and at the top
    gDdraw->DrawText(0, 40, 110, "Fading 1234 (ok)", true, 128);
    gDdraw->DrawText(0, 40, 125, "Solid 1234", false, 0);
    gDdraw->FlipLocked();
  }
  // The top-left 340 x 150 of the newest frame, where the scene lies, against its golden picture.
  void ExpectGolden(const std::string& name) {
    platform::RecordedFrame f;
    ASSERT_TRUE(platform::HeadlessFrame(0, &f));
    BitmapPicture picture;
    // The recorded rows are taken as packed, with no padding: 800 pixels at 4 bytes give a pitch
    // of 3200.
    const int pitch = f.width * platform::BytesPerPixel(f.format);
    ASSERT_TRUE(PictureFromPixels(f.pixels.data(), pitch, f.format, f.width, f.height, RECT{0, 0, 340, 150}, 340,
                                  150, picture));
    testsupport::ExpectGoldenFile("tests/Engine/alpha/golden", name, BitmapFileBytes(picture));
  }
  std::vector<uint8_t> Frame() {
    platform::RecordedFrame f;
    EXPECT_TRUE(platform::HeadlessFrame(0, &f));
    return f.pixels;
  }
};

TEST_F(AlphaFrame, PlainPathAt32BitsMatchesItsGolden) {
  StartDisplay(32, true);
  DrawScene();
  ExpectGolden("alpha32.bmp");
}

TEST_F(AlphaFrame, PlainPathAt16BitsMatchesItsGolden) {
  StartDisplay(16, true);
  DrawScene();
  ExpectGolden("alpha16.bmp");
}

// Needs a golden of its own, because the paths round differently: the plain one mixes in 256ths
// and the quad one in 255ths, as later tests work out.
TEST_F(AlphaFrame, QuadPathMatchesItsGolden) {
  Start3D();
  DrawScene();
  ExpectGolden("alpha3d.bmp");
}

TEST_F(AlphaFrame, DefaultSettingTakesTheQuadPathWhenTheSelfTestPasses) {
  Start3D();
  EXPECT_TRUE(LogHas("Direct3D created."));
  EXPECT_TRUE(LogHas("Direct3D device created."));
  EXPECT_TRUE(LogHas("Viewport is set."));
  EXPECT_FALSE(LogHas("D3D test failed -> use 2d graphics"));
}

TEST_F(AlphaFrame, WithoutTheSelfTestPictureTheDisplayFallsBackToThePlainPath) {
  platform::SetHeadlessDesktopBpp(32);
  // The same call as in Start3D; only the picture is absent, so the fallback can't come from a
  // different setting.
  gDdraw->Setup(800, 600, 32, true, true);
  ASSERT_TRUE(gDdraw->IsReady());
  EXPECT_FALSE(gDdraw->D3d());
  const int warning = LogIndex("D3DTester warning: Failed to load bmp.");
  const int error = LogIndex("D3DTester error: Data\\img.bmp not loaded.");
  const int fallback = LogIndex("D3D test failed -> use 2d graphics");
  // With the first index at 0 or above and each later one greater, the three lines are shown to be
  // present and in this order.
  ASSERT_GE(warning, 0);
  EXPECT_LT(warning, error);
  EXPECT_LT(error, fallback);
}

TEST_F(AlphaFrame, WithTheSwitchOffABlendIsAPlainDraw) {
  StartDisplay(32, true);
  gAlphaSwitch = false;
  gDdraw->EraseLocked(true);
  gDdraw->DrawSprite(10, 10, "Data\\Images\\ball.rgb", true, true, 100);
  gDdraw->FlipLocked();
  // Kept as a copy before the second scene is flipped, since Frame reads only the newest frame.
  std::vector<uint8_t> blended = Frame();
  gDdraw->EraseLocked(true);
  gDdraw->DrawSprite(10, 10, "Data\\Images\\ball.rgb", true, false, 0);
  gDdraw->FlipLocked();
  EXPECT_EQ(blended, Frame());
}

TEST_F(AlphaFrame, AlphaZeroLeavesTheBufferAndHalfAlphaMixes) {
  StartDisplay(32, true);
  // Blue 1 instead of plain black, so an untouched pixel can be told from one painted black.
  gDdraw->BackBuffer()->Fill(0x000001);
  gDdraw->DrawSprite(100, 100, "Data\\Images\\ball.rgb", true, true, 0);
  // This is row 8 of the picture, where all but the two outermost pixels are coloured, so a draw
  // that did write would be noticed.
  for (int x = 100; x < 124; ++x) EXPECT_EQ(BackPixel(x, 108), 0x000001u);
  gDdraw->DrawSprite(100, 100, "Data\\Images\\ball.rgb", true, true, 128);
  EXPECT_EQ(BackPixel(100, 100), 0x000001u);  // key
  const uint32_t src = Ball()[8 * 24 + 12];
  // Pixel (12, 8) of the ball is 0xA860C0 and lands at (112, 108). Halved and mixed with the
  // buffer's blue 1 it should come out as 0x543061.
  const uint32_t got = BackPixel(112, 108);
  // A paired pixel: d + floor(s x 128 / 256) - floor(d x 128 / 256), the buffer's red and green 0, blue 1.
  EXPECT_EQ(got & 0xFFFFFF, (((src >> 16) & 255) >> 1) << 16 | (((src >> 8) & 255) >> 1) << 8 | (1 + ((src & 255) >> 1)));
}

TEST_F(AlphaFrame, SixtyFifthDrawOfAFrameGoesToAClone) {
  Start3D();
  // The counter is global and may not start at zero, so the checks below are relative to this
  // value.
  const int32_t first = gCloneCounter;
  auto frame = [&](int draws) {
    gDdraw->EraseLocked(true);
    for (int i = 0; i < draws; ++i) gDdraw->DrawSprite(i % 700, 300, "Data\\Images\\ball.rgb", true, true, 200);
    gDdraw->FlipLocked();
  };
  // A texture takes 64 draws in a frame: exactly 64 must not make a clone, and the next count of
  // 65 must.
  frame(64);
  EXPECT_EQ(gCloneCounter, first);
  frame(65);
  EXPECT_EQ(gCloneCounter, first + 1);
  EXPECT_NE(gSurfaceManager->Find("Clone" + std::to_string(first + 1)), nullptr);
  frame(100);  // the next frame finds the clone by name
  EXPECT_EQ(gCloneCounter, first + 1);
  frame(129);  // the 129th reaches a clone of the clone
  // 64 draws go to the original and 64 to the first clone, so draw 129 needs a second clone.
  EXPECT_EQ(gCloneCounter, first + 2);
  // Every draw was one quad, the size of the texture (powers of two).
  std::vector<platform::DrawnQuad> quads = platform::HeadlessQuads();
  int balls = 0;
  for (const platform::DrawnQuad& q : quads) {
    // 0xC8 is 200, the alpha of these draws, above a white vertex colour; that picks out the ball
    // quads.
    if (q.diffuse != 0xC8FFFFFFu) continue;  // the cursor's
    ++balls;
    EXPECT_EQ(q.width, 32);
    EXPECT_EQ(q.height, 16);
  }
  // The quad record spans all four frames, 358 balls in total, so no draw was lost or doubled by
  // the move to a clone.
  EXPECT_EQ(balls, 64 + 65 + 100 + 129);
}

TEST_F(AlphaFrame, QuadPathBlendsPerPixelAndKeepsTheTextureMarginTransparent) {
  Start3D();
  gDdraw->EraseLocked(true);
  gDdraw->DrawSprite(200, 200, "Data\\Images\\ball.rgb", true, false, 0);
  gDdraw->FlipLocked();
  const uint32_t src = Ball()[8 * 24 + 12];
  // Without a blend the inner pixel must arrive exactly as it is in the picture, 0xA860C0.
  EXPECT_EQ(BackPixel(212, 208) & 0xFFFFFF, src);
  EXPECT_EQ(BackPixel(200, 200) & 0xFFFFFF, 0u);  // keyed corner: alpha 0
  EXPECT_EQ(BackPixel(226, 205) & 0xFFFFFF, 0u);  // beyond the image, inside the 32-wide texture
}

// The player's alpha switch is for the plain path only: a quad always carries the draw's
// alpha in its vertex colour, and the texel colours are mixed by it.
TEST_F(AlphaFrame, QuadPathBlendsByTheDrawsAlphaWhateverTheSwitch) {
  Start3D();
  gAlphaSwitch = false;
  gDdraw->EraseLocked(true);
  // Empties the record first, so that the count below covers only the draw that follows.
  platform::ClearHeadlessQuads();
  gDdraw->DrawSprite(200, 200, "Data\\Images\\ball.rgb", true, true, 128);
  int halfQuads = 0;
  for (const platform::DrawnQuad& q : platform::HeadlessQuads())
    halfQuads += q.diffuse == 0x80FFFFFFu && q.x == 200 && q.y == 200;
  EXPECT_EQ(halfQuads, 1);
  // Over black: each channel becomes s x 128 / 255, rounded to nearest.
  const uint32_t src = Ball()[8 * 24 + 12];
  // Adding 127 before the division rounds to nearest. For 0xA860C0 the channels 168, 96 and 192
  // become 84, 48 and 96, so 0x543060 is expected.
  auto half = [&](int shift) { return ((((src >> shift) & 255) * 128 + 127) / 255) << shift; };
  EXPECT_EQ(BackPixel(212, 208) & 0xFFFFFF, half(16) | half(8) | half(0));
  EXPECT_EQ(BackPixel(200, 200) & 0xFFFFFF, 0u);  // keyed corner
  gDdraw->FlipLocked();
}

TEST_F(AlphaFrame, ALostDisplayDuringAQuadIsRestoredAndTheSurfacesReload) {
  Start3D();
  gDdraw->EraseLocked(true);
  // Loads the picture before the loss, so there is a surface to lose and later to find missing.
  gDdraw->DrawSprite(10, 10, "Data\\Images\\ball.rgb", true, true, 128);
  const uint32_t generation = gSurfaceManager->generation;
  platform::LoseAllSurfaces();
  // This draw is the one that meets the loss and sets off the restoring.
  gDdraw->DrawSprite(10, 10, "Data\\Images\\ball.rgb", true, true, 128);
  EXPECT_TRUE(LogHas("Surface has been lost -> restoring"));
  // The generation rises by exactly one, and the lookup below finds nothing because the loaded
  // surfaces were dropped.
  EXPECT_EQ(gSurfaceManager->generation, generation + 1);
  EXPECT_EQ(gSurfaceManager->Find("Data\\Images\\ball.rgb"), nullptr);
  gDdraw->FlipLocked();
  // The next frame loads the picture again and draws it.
  gDdraw->EraseLocked(true);
  gDdraw->DrawSprite(10, 10, "Data\\Images\\ball.rgb", true, false, 0);
  gDdraw->FlipLocked();
  EXPECT_NE(gSurfaceManager->Find("Data\\Images\\ball.rgb"), nullptr);
  // (22, 18) is the draw position (10, 10) plus (12, 8), the same inner pixel that the other tests
  // use.
  EXPECT_EQ(BackPixel(22, 18) & 0xFFFFFF, Ball()[8 * 24 + 12]);
}

}  // namespace
