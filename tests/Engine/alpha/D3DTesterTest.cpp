// The 3D self-test: its verdict, the quads of its frame, the log line of each failing step, and its bitmap reader.
#include <gtest/gtest.h>

#include <functional>

#include "BitmapFixture.h"
#include "EngineD3DTester.h"
#include "EngineLog.h"
#include "TestSupport.h"
#include "platform/headless.h"
#include "platform/window.h"

namespace {

using platform::DisplayResult;
using platform::Op3D;

// Puts the 3D self-test through whole runs on the headless platform, which fails chosen calls on
// demand and records the quads it is asked to draw. The fixture gives each test its own program
// folder, window and log; Run makes one attempt, and the tests compare its verdict, the recorded
// quads and the exact log lines. Other tests give ArgbImage bitmaps built in memory, or check
// PowerOfTwoAbove alone. Injected failures and the log belong to the test and not to a run, so a
// test that runs repeatedly clears both in between.
const std::string kImg = "Data\\img.bmp";

struct D3DTesterTest : ::testing::Test {
  testsupport::TempProgramFolder folder;
  EngineLog log;
  uint32_t window = 0;

  // The platform's 3D state and its failure list are global, so they are reset here and again in
  // TearDown. Otherwise the injections or texture formats of one test would reach the next.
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
    // The log is a member of the fixture, so the global pointer must not outlive it.
    gLog = nullptr;
  }
  // A picture of one colour with a single key-coloured pixel in its corner. A test that leaves
  // this call out runs with no picture in its folder.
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
  // Each quad is shifted by the same amount in x and y, so one table serves both.
  const int xs[] = {0, 0, -20, 20, 40};
  // The top byte is the alpha: 0x80 is 128 of 255, about half, for the second and third quads.
  const uint32_t colours[] = {0xFFFFFFFF, 0x80FFFFFF, 0x80FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  for (size_t i = 0; i < quads.size(); ++i) {
    EXPECT_EQ(quads[i].x, xs[i]);
    EXPECT_EQ(quads[i].y, xs[i]);
    // The size is that of the texture, neither the 64 x 32 of the picture nor the 800 x 600 of the
    // window.
    EXPECT_EQ(quads[i].width, 1024);
    EXPECT_EQ(quads[i].height, 512);
    EXPECT_EQ(quads[i].diffuse, colours[i]);
  }
  // Both last quads add to what is behind them. One/One adds the source at full strength, while
  // SrcAlpha/One scales it by its alpha first.
  EXPECT_EQ(quads[3].source, platform::Blend::One);
  EXPECT_EQ(quads[3].destination, platform::Blend::One);
  EXPECT_EQ(quads[4].source, platform::Blend::SrcAlpha);
  EXPECT_EQ(quads[4].destination, platform::Blend::One);
}

TEST_F(D3DTesterTest, MissingImageTurnsThePathOff) {
  EXPECT_FALSE(Run());
  // The reader warns first and the tester then names the file. There is no "Init failed" line,
  // because the picture is loaded outside the initialisation.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"D3DTester warning: Failed to load bmp.",
                                                "D3DTester error: Data\\img.bmp not loaded."}));
}

TEST_F(D3DTesterTest, EachFailingStepNamesItself) {
  using platform::DisplayOp;
  // The lines are the whole expected log in order, so an extra line fails a case just as a missing
  // one does.
  struct Case { std::function<void()> inject; std::vector<std::string> lines; };
  // Nothing is armed until the returned function is called, so building the table injects no
  // failure. The skip is the number of calls of that operation let through first. SetTexture with
  // skip 6 fails on the seventh call: the first three quads use two each, one for the texture and
  // one for NULL.
  auto fail3d = [](Op3D op, int skip = 0) {
    return [=] { platform::Inject3DFailure(op, DisplayResult::Generic, skip); };
  };
  auto failDisplay = [](DisplayOp op, int skip = 0) {
    return [=] { platform::InjectDisplayFailure(op, DisplayResult::Generic, skip); };
  };
  const std::string init = "D3DTester->TestD3D: Init failed.";
  const std::string e = "D3DTester error: ";
  // SetRenderState is counted over the whole run: 0 to 3 are the opening states, 4 to 7 prepare
  // the alpha-blended quads, 8 and 9 the first additive quad, 10 and 11 the second. Adding or
  // moving a state call in the tester shifts the later numbers here. Failures up to CreateTexture
  // also end with the init line; later ones do not.
  const Case cases[] = {
      {fail3d(Op3D::DriverLoad), {e + "No DirectDrawCreateEx", init}},
      {fail3d(Op3D::DriverEntry), {e + "No DirectDrawCreateEx", init}},
      {failDisplay(DisplayOp::CreateDisplay), {e + "DirectDrawCreateEx", init}},
      {fail3d(Op3D::DeviceIdentifier), {e + "GetDeviceIdentifier", init}},
      {fail3d(Op3D::QueryDirect3D), {e + "QueryInterface IID_IDirect3D7", init}},
      {failDisplay(DisplayOp::SetCooperativeLevel), {e + "SetCooperativeLevel", init}},
      {failDisplay(DisplayOp::CreatePrimary), {e + "Create primary surface", init}},
      {failDisplay(DisplayOp::CreateOffscreen3D), {e + "Create back-buffer surface", init}},
      {fail3d(Op3D::CreateDevice), {e + "CreateDevice", init}},
      {fail3d(Op3D::EnumTextureFormats), {e + "EnumTextureFormats", init}},
      {fail3d(Op3D::CreateTexture), {e + "CreateSurface", e + "Failed to create texture", init}},
      {fail3d(Op3D::BeginScene), {e + "Begin Scene"}},
      {fail3d(Op3D::Clear), {e + "Clear"}},
      {fail3d(Op3D::SetRenderState, 0), {e + "D3DRENDERSTATE_ALPHABLENDENABLE, TRUE"}},
      {fail3d(Op3D::SetRenderState, 1), {e + "D3DRENDERSTATE_CULLMODE, D3DCULL_NONE"}},
      {fail3d(Op3D::SetRenderState, 2), {e + "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA"}},
      {fail3d(Op3D::SetRenderState, 3), {e + "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA"}},
      {failDisplay(DisplayOp::Lock), {e + "Lock Texture", e + "paint background"}},
      {fail3d(Op3D::DrawPrimitive, 0), {e + "DrawPrimitive", e + "paint background"}},
      {fail3d(Op3D::SetTexture, 1), {e + "SetTexture NULL", e + "paint background"}},
      {fail3d(Op3D::SetRenderState, 4), {e + "D3DRENDERSTATE_COLORKEYBLENDENABLE, TRUE"}},
      {fail3d(Op3D::SetRenderState, 5), {e + "D3DRENDERSTATE_COLORKEYENABLE, TRUE"}},
      {fail3d(Op3D::SetRenderState, 6), {e + "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA"}},
      {fail3d(Op3D::SetRenderState, 7), {e + "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA"}},
      {fail3d(Op3D::SetTextureStageState), {e + "D3DTSS_ALPHAOP, D3DTOP_MODULATE"}},
      {fail3d(Op3D::DrawPrimitive, 1), {e + "DrawPrimitive", e + "normal alpha-blending"}},
      {fail3d(Op3D::DrawPrimitive, 2), {e + "DrawPrimitive", e + "normal alpha-blending"}},
      {fail3d(Op3D::SetRenderState, 8), {e + "D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE"}},
      {fail3d(Op3D::SetRenderState, 9), {e + "D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE"}},
      {fail3d(Op3D::SetTexture, 6), {e + "SetTexture theTexture", e + "additive alpha-blending"}},
      {fail3d(Op3D::SetRenderState, 10), {e + "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA"}},
      {fail3d(Op3D::SetRenderState, 11), {e + "D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE"}},
      {fail3d(Op3D::DrawPrimitive, 4), {e + "DrawPrimitive", e + "second additive alpha-blending"}},
  };
  WriteImage();
  for (const Case& c : cases) {
    // Lines returns everything logged so far, so the previous case's lines have to go first.
    log.ClearLines();
    c.inject();
    EXPECT_FALSE(Run()) << c.lines[0];
    EXPECT_EQ(Lines(), c.lines);
    // A failure left armed could stop the next run at an earlier step and produce the wrong line.
    platform::Clear3DFailures();
    platform::ClearDisplayFailures();
  }
  // The closing EndScene's result does not count.
  log.ClearLines();
  platform::Inject3DFailure(Op3D::EndScene, DisplayResult::Generic);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(D3DTesterTest, DeviceWithoutArgbTexturesFails) {
  WriteImage();
  platform::TextureFormat r5;
  r5.flags = platform::kFormatRgb;
  r5.bitCount = 16;
  // The masks take 5, 6 and 5 bits, which uses up all 16 and leaves none for alpha.
  r5.redMask = 0xF800; r5.greenMask = 0x07E0; r5.blueMask = 0x001F;
  // This has to come after the reset in SetUp and before Run, which looks for a usable format
  // among those offered.
  platform::SetHeadlessTextureFormats({r5});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"D3DTester error: A8R8G8B8 texture format not supported.",
                                                "D3DTester->TestD3D: Init failed."}));
  EXPECT_EQ(TextureFormatBit(r5), 4u);
  EXPECT_EQ(TextureFormatBit(platform::ArgbTextureFormat()), 1u);
}

TEST_F(D3DTesterTest, BitmapKeyColourBecomesTransparentAndRowOrderDoesNotMatter) {
  // Three 24-bit pixels make 9 bytes and a bitmap row is padded to 12, so a reader that ignored
  // the padding would get the second row wrong.
  const std::vector<uint32_t> px = {0xFF00FF, 0x102030, 0xFF00FF, 0x405060, 0x708090, 0xFF00FF};
  for (bool topDown : {false, true}) {
    folder.Write("Data/pic.bmp", MakeBitmap24(3, 2, px, topDown));
    ArgbImage image;
    ASSERT_TRUE(image.LoadBmp("Data\\pic.bmp"));
    ASSERT_EQ(image.Width(), 3);
    ASSERT_EQ(image.Height(), 2);
    // The key loses only its alpha and keeps its colour bits; the other pixels get an alpha of
    // 0xFF.
    EXPECT_EQ(image.Pixel(0, 0), 0x00FF00FFu);
    EXPECT_EQ(image.Pixel(1, 0), 0xFF102030u);
    EXPECT_EQ(image.Pixel(2, 0), 0x00FF00FFu);
    EXPECT_EQ(image.Pixel(0, 1), 0xFF405060u);
    EXPECT_EQ(image.Pixel(2, 1), 0x00FF00FFu);
  }
}

// The reader takes every uncompressed layout a paint program writes: palette, 5-5-5,
// 24 and 32 bits, the old core header, longer headers and a gap before the pixels.
TEST_F(D3DTesterTest, BitmapLayoutsDecodeToTheSamePicture) {
  const std::vector<uint32_t> rgb = {0xFF00FF, 0xFF0000, 0x00FF00, 0xFF00FF};  // 2 x 2, keyed on the diagonal
  struct Case { const char* what; std::string bytes; };
  // Each row must decode to key, red, green, key. In 5-5-5 the key is 0x7C1F, with red and blue at
  // 31; these must widen to 255 and not 248, or the pixel would no longer match the key.
  const Case cases[] = {
      {"8 bits, palette of 3", MakeBitmap(8, 2, 2, {0, 1, 2, 0}, 40, {0xFF00FF, 0xFF0000, 0x00FF00}, 0, 0, 3)},
      {"16 bits 5-5-5", MakeBitmap(16, 2, 2, {0x7C1F, 0x7C00, 0x03E0, 0x7C1F})},
      {"24 bits", MakeBitmap(24, 2, 2, rgb)},
      {"32 bits, alpha byte ignored", MakeBitmap(32, 2, 2, {0x12FF00FF, 0x34FF0000, 0x5600FF00, 0x12FF00FF})},
      {"core header", MakeBitmap(24, 2, 2, rgb, 12)},
      {"core header, palette", MakeBitmap(8, 2, 2, {1, 0, 2, 1}, 12,
                                          std::vector<uint32_t>{0xFF0000, 0xFF00FF, 0x00FF00} )},
      {"long header and a gap", MakeBitmap(24, 2, 2, rgb, 108, {}, 10)},
  };
  for (const Case& c : cases) {
    // The core-header palette has 256 entries of 3 bytes when the header cannot say fewer.
    std::string bytes = c.bytes;
    if (std::string(c.what) == "core header, palette") {
      // The headers take 14 + 12 = 26 bytes and the three colours 9 more. The 253 missing entries
      // of 3 bytes go in between the colours and the pixels.
      std::string padded = bytes.substr(0, 26 + 9) + std::string(253 * 3, '\0') + bytes.substr(26 + 9);
      const uint32_t offset = 26 + 256 * 3;
      // The pixel offset sits at byte 10, lowest byte first: 26 + 768 = 794 is 0x31A, stored as 1A
      // 03 00 00.
      for (int i = 0; i < 4; ++i) padded[10 + i] = static_cast<char>(offset >> (8 * i));
      bytes = padded;
    }
    folder.Write("Data/layout.bmp", bytes);
    ArgbImage image;
    ASSERT_TRUE(image.LoadBmp("Data\\layout.bmp")) << c.what;
    ASSERT_EQ(image.Width(), 2) << c.what;
    ASSERT_EQ(image.Height(), 2) << c.what;
    EXPECT_EQ(image.Pixel(0, 0), 0x00FF00FFu) << c.what;
    EXPECT_EQ(image.Pixel(1, 0), 0xFFFF0000u) << c.what;
    EXPECT_EQ(image.Pixel(0, 1), 0xFF00FF00u) << c.what;
    EXPECT_EQ(image.Pixel(1, 1), 0x00FF00FFu) << c.what;
  }
  EXPECT_TRUE(Lines().empty());
}

TEST_F(D3DTesterTest, BadBitmapsAreRefusedWithAWarning) {
  // Four 24-bit pixels fill a 12-byte row exactly, so cutting the last byte loses pixel data and
  // not mere padding.
  std::string good = MakeBitmap24(4, 4, std::vector<uint32_t>(16, 0x123456));
  // The cut at 20 bytes falls inside the info header, which begins at byte 14.
  const std::string cases[] = {
      good.substr(0, good.size() - 1), good.substr(0, 20), "BM", "XX" + good.substr(2),
      MakeBitmap(8, 2, 2, {0, 1, 5, 0}, 40, {0xFF00FF, 0x102030}, 0, 0, 2),  // an index past the palette
      MakeBitmap(8, 2, 2, {0, 1, 1, 0}, 40, {0xFF00FF, 0x102030}, 0, 1, 2),  // run-length packed
      MakeBitmap(24, 2, 2, std::vector<uint32_t>(4, 1), 24),                 // a header size no writer uses
      MakeBitmap(8, 2, 2, {0, 1, 1, 0}, 40, {0xFF00FF, 0x102030}),            // 256 colours said, 2 there
  };
  for (const std::string& bytes : cases) {
    log.ClearLines();
    folder.Write("Data/bad.bmp", bytes);
    ArgbImage image;
    EXPECT_FALSE(image.LoadBmp("Data\\bad.bmp"));
    // One warning per refused file, whatever the reason for refusing it.
    EXPECT_EQ(Lines(), std::vector<std::string>{"D3DTester warning: Failed to load bmp."});
  }
}

TEST(PowerOfTwoAbove, IsStrictlyAbove) {
  // An exact power moves up to the next, so 512 gives 1024. Zero and negative numbers give 0.
  // Results stop at 131072, which is why 1 << 30 gets a number below itself.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},       {1, 2},         {480, 512},  {512, 1024}, {640, 1024},
                                               {65535, 65536}, {65536, 131072}, {1 << 30, 131072}, {-5, 0}};
  for (auto [n, expected] : cases) EXPECT_EQ(PowerOfTwoAbove(n), expected) << n;
}

}  // namespace
