// The 3D path of the display: chosen after a passed self-test at 32 bits, images drawn as textured quads.
#include "DisplayFixture.h"
#include "EngineBitmap.h"
#include "platform/quad.h"

namespace displaytest {
namespace {

class QuadPath : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    platform::ResetHeadless3D();
    uint32_t px[4] = {0xFF00FF, 0x336699, 0x336699, 0x336699};
    BitmapPicture p;
    // The pitch of 8 is two pixels of four bytes each.
    PictureFromPixels(px, 8, platform::PixelFormat::Xrgb8888, 2, 2, RECT{0, 0, 2, 2}, 2, 2, p);
    std::vector<uint8_t> bmp = BitmapFileBytes(p);
    folder_->Write("Data/img.bmp", std::string(bmp.begin(), bmp.end()));
    WriteRgb(*folder_, "Data/Images/a.rgb", 6, 4, SpritePixels(0x802010));
  }
  // The base goes first, so the display and its 3D objects are deleted before the headless 3D
  // state is reset under them.
  void TearDown() override {
    DisplayFixture::TearDown();
    platform::ResetHeadless3D();
  }
};

TEST_F(QuadPath, APassedSelfTestAtThirtyTwoBitsDrawsQuads) {
  platform::SetHeadlessDesktopBpp(32);
  gDdraw->Setup(800, 600, 32, true, true);
  ASSERT_TRUE(gDdraw->IsReady());
  ASSERT_TRUE(gDdraw->D3d()) << "self-test or 3D set-up failed";
  EXPECT_TRUE(LogHas("Direct3D created."));
  EXPECT_TRUE(LogHas("Direct3D device created."));
  EXPECT_TRUE(LogHas("Viewport is set."));
  // Drops whatever set-up has drawn, so that quads[0] below is the sprite.
  platform::ClearHeadlessQuads();
  // The erase opens the 3D scene and the flip closes it, so sprites have to be drawn between the
  // two.
  gDdraw->EraseLocked(true);
  EXPECT_TRUE(gDdraw->Device()->InScene());
  EXPECT_EQ(gDdraw->Device()->State(platform::RenderState::SrcBlend), static_cast<uint32_t>(platform::Blend::SrcAlpha));
  EXPECT_EQ(gDdraw->Device()->State(platform::RenderState::DestBlend),
            static_cast<uint32_t>(platform::Blend::InvSrcAlpha));
  gDdraw->DrawSprite(10, 20, "Data\\Images\\a.rgb", true, false, 0);
  gDdraw->FlipLocked();
  EXPECT_FALSE(gDdraw->Device()->InScene());
  // Textures grow to powers of two, at least 2, and the caller learns the size.
  struct Size {
    int32_t w, h, wantW, wantH;
  } sizes[] = {{100, 30, 128, 32}, {1, 1, 2, 2}, {2, 3, 2, 4}, {128, 128, 128, 128}};
  // Each side is rounded by itself, so 100 x 30 becomes 128 x 32 and need not be square; 128 is
  // already a power of two and stays.
  for (const Size& s : sizes) {
    std::shared_ptr<platform::Surface> t;
    // CreateSurface overwrites the sizes it is given, so it works on copies.
    int32_t w = s.w, h = s.h;
    gDdraw->CreateSurface(&t, w, h);
    EXPECT_EQ(w, s.wantW);
    EXPECT_EQ(h, s.wantH);
    EXPECT_EQ(t->Width(), s.wantW);
  }
  auto quads = platform::HeadlessQuads();
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(quads[0].x, 10);
  EXPECT_EQ(quads[0].y, 20);
  EXPECT_EQ(quads[0].textureWidth, 8);  // 6 x 4 rounded up to powers of two
  EXPECT_EQ(quads[0].textureHeight, 4);
  EngineSurface* s = gSurfaceManager->Find("Data\\Images\\a.rgb");
  ASSERT_NE(s, nullptr);
  // The image keeps its own width of 6 beside the texture's 8; code that draws it must not take
  // one for the other.
  EXPECT_EQ(s->imageWidth, 6);
  EXPECT_EQ(s->surfaceWidth, 8);
  // Switching back to the plain path drops the 3D objects.
  gDdraw->Setup(800, 600, 32, true, false);
  EXPECT_FALSE(gDdraw->D3d());
  EXPECT_FALSE(gDdraw->Device());
}

TEST_F(QuadPath, ASixteenBitDisplayTurnsTheThreeDPathOff) {
  platform::SetHeadlessDesktopBpp(16);
  // The caller asks for 3D here, yet the set-up still succeeds, just without it.
  gDdraw->Setup(800, 600, 16, true, true);
  ASSERT_TRUE(gDdraw->IsReady());
  EXPECT_FALSE(gDdraw->D3d());
  EXPECT_TRUE(LogHas("D3D will be turned off for current color depth: 16"));
}

TEST_F(QuadPath, AFailedViewportFallsBackToThePlainPath) {
  platform::SetHeadlessDesktopBpp(32);
  platform::Inject3DFailure(platform::Op3D::SetViewport, platform::DisplayResult::Generic);
  gDdraw->Setup(800, 600, 32, true, true);
  ASSERT_TRUE(gDdraw->IsReady());
  // The viewport is only reached once a device exists, so without that line the injected failure
  // was never met and there is nothing to check.
  if (!LogHas("Direct3D device created.")) GTEST_SKIP() << "the self-test did not pass";
  EXPECT_TRUE(LogHas("Failed to set viewport."));
  EXPECT_FALSE(gDdraw->D3d());
  // The wish for 3D is withdrawn as well, not just the object dropped.
  EXPECT_FALSE(gDdraw->WantsD3d());
}

}  // namespace
}  // namespace displaytest
