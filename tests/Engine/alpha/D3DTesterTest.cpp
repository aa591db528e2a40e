// The 3D self-test: its verdict, the quads of its frame, the log line of each failing step, and its bitmap reader.
#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "EngineD3DTester.h"
#include "EngineLog.h"
#include "TestSupport.h"
#include "platform/headless.h"
#include "platform/window.h"

namespace {

using platform::DisplayResult;
using platform::Op3D;

const std::string kImg = "Data\\img.bmp";

struct D3DTesterTest : ::testing::Test {
  testsupport::TempProgramFolder folder;
  EngineLog log;
  uint32_t window = 0;

  void SetUp() override {
    gLog = &log;
    platform::ResetHeadless3D();
    platform::ClearDisplayFailures();
    platform::WindowClass wc;
    wc.name = "D3DTesterTest";
    wc.proc = &platform::DefWindowProc;
    platform::RegisterWindowClass(wc);
    platform::WindowDesc desc;
    desc.className = wc.name;
    desc.width = 800;
    desc.height = 600;
    window = platform::CreateWindow(desc);
    ASSERT_NE(window, 0u);
  }
  void TearDown() override {
    platform::DestroyWindow(window);
    platform::ResetHeadless3D();
    platform::ClearDisplayFailures();
    gLog = nullptr;
  }
  void WriteImage() {
    std::vector<uint32_t> px(64 * 32, 0x3060C0);
    px[0] = 0xFF00FF;
    folder.Write("Data/img.bmp", MakeBitmap24(64, 32, px));
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < log.LineCount(); ++i) out.push_back(log.Line(i));
    return out;
  }
  bool Run() {
    D3DTester tester;
    return tester.TestD3D(window, nullptr);
  }
};

TEST_F(D3DTesterTest, PassesAndDrawsItsFiveTextureSizedQuads) {
  WriteImage();
  EXPECT_TRUE(Run());
  EXPECT_TRUE(Lines().empty());
  auto quads = platform::HeadlessQuads();
  ASSERT_EQ(quads.size(), 5u);
  const int xs[] = {0, 0, -20, 20, 40};
  const uint32_t colours[] = {0xFFFFFFFF, 0x80FFFFFF, 0x80FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  for (size_t i = 0; i < quads.size(); ++i) {
    EXPECT_EQ(quads[i].x, xs[i]);
    EXPECT_EQ(quads[i].y, xs[i]);
    EXPECT_EQ(quads[i].width, 1024);
    EXPECT_EQ(quads[i].height, 512);
    EXPECT_EQ(quads[i].diffuse, colours[i]);
  }
  EXPECT_EQ(quads[3].source, platform::Blend::One);
  EXPECT_EQ(quads[3].destination, platform::Blend::One);
  EXPECT_EQ(quads[4].source, platform::Blend::SrcAlpha);
  EXPECT_EQ(quads[4].destination, platform::Blend::One);
}

TEST_F(D3DTesterTest, MissingImageTurnsThePathOff) {
  EXPECT_FALSE(Run());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"D3DTester warning: Failed to load bmp.",
                                                "D3DTester error: Data\\img.bmp not loaded."}));
}

TEST_F(D3DTesterTest, EachFailingStepNamesItself) {
  struct Case { Op3D op; int skip; std::vector<std::string> lines; };
  const std::string init = "D3DTester->TestD3D: Init failed.";
  const Case cases[] = {
      {Op3D::DriverLoad, 0, {"D3DTester error: No DirectDrawCreateEx", init}},
      {Op3D::DeviceIdentifier, 0, {"D3DTester error: GetDeviceIdentifier", init}},
      {Op3D::CreateDevice, 0, {"D3DTester error: CreateDevice", init}},
      {Op3D::CreateTexture, 0, {"D3DTester error: CreateSurface", "D3DTester error: Failed to create texture", init}},
      {Op3D::BeginScene, 0, {"D3DTester error: Begin Scene"}},
      {Op3D::SetRenderState, 1, {"D3DTester error: D3DRENDERSTATE_CULLMODE, D3DCULL_NONE"}},
      {Op3D::DrawPrimitive, 1, {"D3DTester error: DrawPrimitive", "D3DTester error: normal alpha-blending"}},
      {Op3D::SetTexture, 6, {"D3DTester error: SetTexture theTexture", "D3DTester error: additive alpha-blending"}},
  };
  WriteImage();
  for (const Case& c : cases) {
    log.ClearLines();
    platform::Inject3DFailure(c.op, DisplayResult::Generic, c.skip);
    EXPECT_FALSE(Run()) << c.lines[0];
    EXPECT_EQ(Lines(), c.lines);
    platform::Clear3DFailures();
  }
}

TEST_F(D3DTesterTest, DeviceWithoutArgbTexturesFails) {
  WriteImage();
  platform::TextureFormat r5;
  r5.flags = platform::kFormatRgb;
  r5.bitCount = 16;
  r5.redMask = 0xF800; r5.greenMask = 0x07E0; r5.blueMask = 0x001F;
  platform::SetHeadlessTextureFormats({r5});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"D3DTester error: A8R8G8B8 texture format not supported.",
                                                "D3DTester->TestD3D: Init failed."}));
  EXPECT_EQ(TextureFormatBit(r5), 4u);
  EXPECT_EQ(TextureFormatBit(platform::ArgbTextureFormat()), 1u);
}

TEST_F(D3DTesterTest, BitmapKeyColourBecomesTransparentAndRowOrderDoesNotMatter) {
  const std::vector<uint32_t> px = {0xFF00FF, 0x102030, 0xFF00FF, 0x405060, 0x708090, 0xFF00FF};
  for (bool topDown : {false, true}) {
    folder.Write("Data/pic.bmp", MakeBitmap24(3, 2, px, topDown));
    ArgbImage image;
    ASSERT_TRUE(image.LoadBmp("Data\\pic.bmp"));
    ASSERT_EQ(image.Width(), 3);
    ASSERT_EQ(image.Height(), 2);
    EXPECT_EQ(image.Pixel(0, 0), 0x00FF00FFu);
    EXPECT_EQ(image.Pixel(1, 0), 0xFF102030u);
    EXPECT_EQ(image.Pixel(2, 0), 0x00FF00FFu);
    EXPECT_EQ(image.Pixel(0, 1), 0xFF405060u);
    EXPECT_EQ(image.Pixel(2, 1), 0x00FF00FFu);
  }
}

TEST_F(D3DTesterTest, BadBitmapsAreRefusedWithAWarning) {
  std::string good = MakeBitmap24(4, 4, std::vector<uint32_t>(16, 0x123456));
  const std::string cases[] = {good.substr(0, good.size() - 1), good.substr(0, 20), "BM", "XX" + good.substr(2)};
  for (const std::string& bytes : cases) {
    log.ClearLines();
    folder.Write("Data/bad.bmp", bytes);
    ArgbImage image;
    EXPECT_FALSE(image.LoadBmp("Data\\bad.bmp"));
    EXPECT_EQ(Lines(), std::vector<std::string>{"D3DTester warning: Failed to load bmp."});
  }
}

TEST(PowerOfTwoAbove, IsStrictlyAbove) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},       {1, 2},         {480, 512},  {512, 1024}, {640, 1024},
                                               {65535, 65536}, {65536, 131072}, {1 << 30, 131072}, {-5, 0}};
  for (auto [n, expected] : cases) EXPECT_EQ(PowerOfTwoAbove(n), expected) << n;
}

}  // namespace
