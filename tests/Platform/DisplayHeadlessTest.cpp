// The display object on the headless backend: modes, both presentation forms, injected failures.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/headless.h"
#include "platform/window.h"

namespace {

using namespace platform;

// Drives a Display on the headless presenter and checks result codes, recorded frames and mode
// requests. The fixture resets the headless state, installs the presenter and then creates a
// window and a display. A test that shows something sets the cooperative level first, and for full
// screen also a mode, before it creates the primary surface. A Blt to the windowed primary or a
// Flip of the full-screen one then yields a frame that HeadlessFrame reads back.
int32_t Proc(uint32_t w, uint32_t m, uint32_t wp, int32_t lp) { return DefWindowProc(w, m, wp, lp); }

class DisplayHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHeadless();
    ResetHeadlessDisplay();
    InstallHeadlessPresenter();
    RegisterWindowClass(WindowClass{"DisplayTestClass", 0, Proc});
    window_ = CreateWindow(WindowDesc{"DisplayTestClass", "t", style::Popup, 0, 0, 0, 100, 100});
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can use
    // the window and display without checking them again.
    ASSERT_NE(window_, 0u);
    ASSERT_EQ(Display::Create(&display_), DisplayResult::Ok);
  }
  // Keeps injected failures and refused depths from reaching the next test. The display_ member is
  // still alive here, as it is destroyed only with the fixture object.
  void TearDown() override { ResetHeadlessDisplay(); }
  uint32_t window_ = 0;
  std::unique_ptr<Display> display_;
};

TEST_F(DisplayHeadless, WindowedBlitToThePrimaryShowsTheFrameInTheWindow) {
  // The depth is set before any surface exists because a windowed surface takes its format from
  // the desktop: 16 bits makes the back buffer Rgb565.
  SetHeadlessDesktopBpp(16);
  ASSERT_EQ(display_->SetCooperativeLevel(window_, false), DisplayResult::Ok);
  std::shared_ptr<Surface> primary, back;
  std::shared_ptr<Clipper> clipper;
  ASSERT_EQ(display_->CreatePrimary(false, &primary), DisplayResult::Ok);
  ASSERT_EQ(display_->CreateOffscreen(8, 4, true, &back), DisplayResult::Ok);
  EXPECT_EQ(back->Format(), PixelFormat::Rgb565);
  ASSERT_EQ(display_->CreateClipper(&clipper), DisplayResult::Ok);
  ASSERT_EQ(clipper->SetWindow(window_), DisplayResult::Ok);
  ASSERT_EQ(primary->SetClipper(clipper), DisplayResult::Ok);
  back->Fill(0x1234);
  // The rectangle is 18 - 10 = 8 wide and 14 - 10 = 4 high, the size of the back buffer, so the
  // copy needs no scaling and the recorded frame has the same size.
  Rect client{10, 10, 18, 14};
  ASSERT_EQ(primary->Blt(&client, *back, nullptr), DisplayResult::Ok);
  ASSERT_EQ(HeadlessFrameCount(), 1u);
  RecordedFrame f;
  ASSERT_TRUE(HeadlessFrame(0, &f));
  EXPECT_EQ(f.window, window_);
  EXPECT_EQ(f.width, 8);
  EXPECT_EQ(f.height, 4);
  EXPECT_EQ(f.pixels.size(), 8u * 4 * 2);
  // Pixels are recorded low byte first, so 0x1234 becomes 0x34, 0x12.
  EXPECT_EQ(f.pixels[0], 0x34);
  EXPECT_EQ(f.pixels[1], 0x12);
}

TEST_F(DisplayHeadless, FullScreenFlipShowsTheAttachedBuffer) {
  ASSERT_EQ(display_->SetCooperativeLevel(window_, true), DisplayResult::Ok);
  ASSERT_EQ(display_->SetMode(800, 600, 32, 60), DisplayResult::Ok);
  EXPECT_TRUE(display_->FullScreen());
  std::shared_ptr<Surface> primary, flip, back;
  ASSERT_EQ(display_->CreatePrimary(true, &primary), DisplayResult::Ok);
  ASSERT_EQ(primary->GetAttachedBuffer(&flip), DisplayResult::Ok);
  ASSERT_EQ(display_->CreateOffscreen(800, 600, false, &back), DisplayResult::Ok);
  back->Fill(0x00ABCDEF);
  // The picture goes into the attached buffer, not the primary. It becomes a frame only with the
  // Flip that follows.
  ASSERT_EQ(flip->Blt(nullptr, *back, nullptr), DisplayResult::Ok);
  ASSERT_EQ(primary->Flip(), DisplayResult::Ok);
  RecordedFrame f;
  ASSERT_TRUE(HeadlessFrame(0, &f));
  EXPECT_EQ(f.format, PixelFormat::Xrgb8888);
  EXPECT_EQ(f.width, 800);
  EXPECT_EQ(f.pixels[0], 0xEF);
}

TEST_F(DisplayHeadless, LostFlipChainAndRefusedPresentation) {
  ASSERT_EQ(display_->SetCooperativeLevel(window_, true), DisplayResult::Ok);
  ASSERT_EQ(display_->SetMode(800, 600, 16, 0), DisplayResult::Ok);
  std::shared_ptr<Surface> primary, flip;
  ASSERT_EQ(display_->CreatePrimary(true, &primary), DisplayResult::Ok);
  ASSERT_EQ(primary->GetAttachedBuffer(&flip), DisplayResult::Ok);
  LoseAllSurfaces();
  EXPECT_EQ(primary->Flip(), DisplayResult::SurfaceLost);
  // Restoring the primary is enough; flip is never restored by itself.
  EXPECT_EQ(primary->Restore(), DisplayResult::Ok);
  EXPECT_FALSE(flip->IsLost());  // the chain comes back with its primary
  // The failure is used up by one call: the first Flip reports it and records no frame, and the
  // second one succeeds and records the first frame.
  InjectDisplayFailure(DisplayOp::Present, DisplayResult::WasStillDrawing);
  EXPECT_EQ(primary->Flip(), DisplayResult::WasStillDrawing);
  EXPECT_EQ(HeadlessFrameCount(), 0u);
  EXPECT_EQ(primary->Flip(), DisplayResult::Ok);
  EXPECT_EQ(HeadlessFrameCount(), 1u);
}

TEST_F(DisplayHeadless, ModesRefusalsAndTheSixteenBitLayout) {
  ASSERT_EQ(display_->SetCooperativeLevel(window_, true), DisplayResult::Ok);
  // Only 32 is put on the refused list, yet 24 is also expected to fail as an unsupported depth.
  SetHeadlessRefusedDepths({32});
  SetHeadless16BitFormat(PixelFormat::Rgb555);
  EXPECT_EQ(display_->SetMode(800, 600, 32, 0), DisplayResult::UnsupportedMode);
  EXPECT_EQ(display_->SetMode(800, 600, 24, 0), DisplayResult::UnsupportedMode);
  EXPECT_EQ(display_->SetMode(800, 600, 16, 0), DisplayResult::Ok);
  EXPECT_EQ(display_->Format(), PixelFormat::Rgb555);
  auto asked = HeadlessModeRequests();
  // Refused requests are logged as well, in call order, so index 1 is the 24-bit attempt.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[1].bitsPerPixel, 24u);
  bool has800x600x16 = false;
  for (auto& m : display_->Modes()) has800x600x16 |= m.width == 800 && m.height == 600 && m.bitsPerPixel == 16;
  EXPECT_TRUE(has800x600x16);
}

TEST_F(DisplayHeadless, InjectedFailuresHitTheChosenCallOnly) {
  // The last two arguments let one matching call pass and then fail one: a succeeds, b fails, c
  // succeeds again.
  InjectDisplayFailure(DisplayOp::CreateOffscreen, DisplayResult::OutOfVideoMemory, 1, 1);
  std::shared_ptr<Surface> a, b, c;
  EXPECT_EQ(display_->CreateOffscreen(4, 4, false, &a), DisplayResult::Ok);
  EXPECT_EQ(display_->CreateOffscreen(4, 4, false, &b), DisplayResult::OutOfVideoMemory);
  EXPECT_EQ(display_->CreateOffscreen(4, 4, false, &c), DisplayResult::Ok);
  InjectDisplayFailure(DisplayOp::CreateOffscreen3D, DisplayResult::Generic);
  // The third argument decides which operation the call counts as; true matches CreateOffscreen3D.
  EXPECT_EQ(display_->CreateOffscreen(4, 4, true, &b), DisplayResult::Generic);
  EXPECT_EQ(display_->CreateOffscreen(4, 4, false, &b), DisplayResult::Ok);
  InjectDisplayFailure(DisplayOp::DesktopDepth, DisplayResult::Generic);
  // The injected failure shows as -1 and is spent by this call, so the next query gives a real
  // depth again.
  EXPECT_EQ(DisplayDesktopBpp(), -1);
  EXPECT_NE(DisplayDesktopBpp(), -1);
  InjectDisplayFailure(DisplayOp::CreateDisplay, DisplayResult::NoDisplayHardware);
  std::unique_ptr<Display> d;
  EXPECT_EQ(Display::Create(&d), DisplayResult::NoDisplayHardware);
}

}  // namespace
