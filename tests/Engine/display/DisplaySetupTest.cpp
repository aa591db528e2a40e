// Display set-up: the log sequence, the full-screen depth choice, the windowed form, every fatal step, mode switches.
#include <algorithm>

#include "DisplayFixture.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace displaytest {
namespace {

using platform::DisplayOp;
using platform::DisplayResult;

class DisplaySetup : public DisplayFixture {};

TEST_F(DisplaySetup, FirstSetupFinalizesNothingThenInitializes) {
  gDdraw->Setup(800, 600, 16, true, false);
  ASSERT_TRUE(gDdraw->IsReady());
  auto lines = LogLines();
  auto first = std::find(lines.begin(), lines.end(), "DirectDraw finalization...");
  // Guards the reads below, which step on from this iterator. Setup runs the finalization even
  // when nothing has been built, so its two lines come before the initialization.
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(*(first + 1), "DirectDraw finalization done.");
  EXPECT_EQ(*(first + 2), "DirectDraw initialization...");
  EXPECT_TRUE(LogHas("Windowed mode."));
  EXPECT_TRUE(LogHas("DirectDraw initialized successful."));
  // The 16 passed to Setup has no effect on the depth here.
  EXPECT_EQ(gDdraw->Bpp(), 32);  // windowed takes the desktop's depth
  // The first frame is black and shown.
  EXPECT_GE(platform::HeadlessFrameCount(), 1u);
}

TEST_F(DisplaySetup, WindowedWindowIsCentredWithAClientAreaOfTheDisplaySize) {
  gDdraw->Setup(800, 600, 0, true, false);
  platform::FrameMetrics fm = platform::GetFrameMetrics();
  // The frame counts on both sides and the caption once, so the client area is left at exactly 800
  // x 600.
  int ww = 800 + 2 * fm.frameX, wh = 600 + 2 * fm.frameY + fm.captionY;
  EXPECT_TRUE(LogHas("Calculated window width: " + std::to_string(ww)));
  EXPECT_TRUE(LogHas("Calculated window height: " + std::to_string(wh)));
  platform::Rect work = platform::GetWorkArea(), r;
  ASSERT_TRUE(platform::GetWindowRect(window_, &r));
  // Centred in the work area, not on the whole screen. The two halves are rounded separately: a
  // sum of 1024 and a width of 807 would give 512 - 403 = 109, where halving the difference gives
  // 108.
  EXPECT_EQ(r.left, (work.left + work.right) / 2 - ww / 2);
  EXPECT_EQ(r.top, (work.top + work.bottom) / 2 - wh / 2);
  EXPECT_EQ(r.Width(), ww);
  EXPECT_EQ(r.Height(), wh);
}

// One row of the depth choice: the configured depth, the desktop's, the depths the headless
// display refuses, the requests expected in order, and the depth and log line that result.
struct Cascade {
  int configured;
  int desktop;
  std::vector<uint32_t> refused;
  std::vector<uint32_t> tried;
  int finalBpp;
  const char* line;
};

class DisplayCascade : public DisplayFixture, public ::testing::WithParamInterface<Cascade> {};

TEST_P(DisplayCascade, TriesTheDepthsInOrder) {
  const Cascade& c = GetParam();
  // Desktop depth and refusals must be in place before Setup, which reads the one and runs into
  // the other.
  platform::SetHeadlessDesktopBpp(c.desktop);
  platform::SetHeadlessRefusedDepths(c.refused);
  gDdraw->Setup(800, 600, static_cast<uint8_t>(c.configured), false, false);
  ASSERT_TRUE(gDdraw->IsReady());
  std::vector<uint32_t> tried;
  // Refused requests are recorded too, so the list shows the whole sequence and not just the mode
  // that was set.
  for (const auto& m : platform::HeadlessModeRequests()) tried.push_back(m.bitsPerPixel);
  EXPECT_EQ(tried, c.tried);
  EXPECT_EQ(gDdraw->Bpp(), c.finalBpp);
  // An empty string in a row means that no line is checked.
  if (c.line[0]) {
    EXPECT_TRUE(LogHas(c.line)) << c.line;
  }
}

// With 0 or an unsupported 8 the choice starts from the desktop's depth: 32 is tried first and 16
// after a refusal, while a 16-bit desktop goes straight to 16. A configured 24 is tried once, with
// no step down. Even when every request is refused, Setup finishes instead of ending the game.
INSTANTIATE_TEST_SUITE_P(
    Depths, DisplayCascade,
    ::testing::Values(Cascade{16, 32, {}, {16}, 16, "Display mode set: 800x600,16"},
                      Cascade{0, 32, {32}, {32, 16}, 16, "SetDisplayMode failed with test bpp: 32"},
                      Cascade{8, 32, {}, {32}, 32, "bpp not supported -> auto-detect bpp"},
                      Cascade{0, 16, {}, {16}, 16, "Try to set bpp: 16"},
                      // A refused last mode goes on in the desktop's mode, and the depth follows the buffer.
                      Cascade{24, 32, {}, {24}, 32, "SetDisplayMode failed: The display mode is not supported. "},
                      Cascade{0, 32, {32, 16}, {32, 16}, 32, "SetDisplayMode failed: The display mode is not supported. "}));

TEST_F(DisplaySetup, RefreshRateIsTheHighestOfTheMatchingModes) {
  // Size and depth must both match: 100 Hz belongs to another depth and 120 Hz to another size,
  // which leaves 60 and 85.
  platform::SetHeadlessModes({{800, 600, 32, 60}, {800, 600, 32, 85}, {800, 600, 16, 100}, {1024, 768, 32, 120}});
  gDdraw->Setup(800, 600, 32, false, false);
  EXPECT_TRUE(LogHas("Refresh rate selected (Hz): 85"));
  // An empty mode list gives 0 and does not stop the set-up.
  platform::SetHeadlessModes({});
  gDdraw->Setup(800, 600, 32, false, false);
  EXPECT_TRUE(LogHas("Refresh rate selected (Hz): 0"));
  std::vector<DisplayModeInfo> modes = {{800, 600, 16, 70}, {800, 600, 16, 75}};
  EXPECT_EQ(HighestRefreshRate(800, 600, 16, modes), 75u);
  EXPECT_EQ(HighestRefreshRate(800, 600, 32, modes), 0u);
}

TEST_F(DisplaySetup, SixteenBitLayoutIsReadFromTheDrawingBuffer) {
  gDdraw->Setup(800, 600, 16, false, false);
  EXPECT_TRUE(gDdraw->Is565());
  EXPECT_TRUE(LogHas("565 mode."));
  // The layout is read again at each Setup, so the second one must replace the 565 result of the
  // first. Full screen is needed here, as a window would take the desktop's depth.
  platform::SetHeadless16BitFormat(platform::PixelFormat::Rgb555);
  gDdraw->Setup(800, 600, 16, false, false);
  EXPECT_FALSE(gDdraw->Is565());
  EXPECT_TRUE(LogHas("555 mode."));
}

struct FatalStep {
  DisplayOp op;
  bool windowed;
  // A trailing space means that the error's text follows in the log; without one this is the whole
  // line.
  const char* line;
};

class DisplayFatal : public DisplayFixture, public ::testing::WithParamInterface<FatalStep> {};

TEST_P(DisplayFatal, LogsItsLineAndEndsTheGame) {
  const FatalStep& s = GetParam();
  platform::InjectDisplayFailure(s.op, DisplayResult::Generic);
  try {
    gDdraw->Setup(800, 600, 16, s.windowed, false);
    // Reached only if Setup returns normally. The fixture's catcher turns a fatal exit into the
    // exception handled below, so the test program itself keeps running.
    FAIL() << "no fatal exit";
  } catch (const FatalExitSignal& e) {
    EXPECT_EQ(e.exitCode, 1);
  }
  std::string want = std::string(s.line);
  // Fits the Generic result injected above; another result code would need its own text here.
  if (want.back() == ' ') want += "There is an undefined error condition. ";
  int at = LogIndex(want);
  ASSERT_GE(at, 0) << want;
  // The exit line must come directly after the reason, with nothing logged in between.
  EXPECT_EQ(gLog->Line(static_cast<uint32_t>(at) + 1), "Exit with error.");
}

// Windowed and full-screen set-up take different steps, so the mode belongs to each row:
// CreatePrimary fails in both, with a different line for each. The flip chain's attached buffer is
// a full-screen step, the clipper steps are windowed ones.
INSTANTIATE_TEST_SUITE_P(
    Steps, DisplayFatal,
    ::testing::Values(FatalStep{DisplayOp::CreateDisplay, true, "Failed to create DirectDraw7 object: "},
                      FatalStep{DisplayOp::SetCooperativeLevel, false, "SetCooperativeLevel failed: "},
                      FatalStep{DisplayOp::CreatePrimary, false, "Failed to create ddraw primary surface: "},
                      FatalStep{DisplayOp::GetAttachedBuffer, false, "Failed to create back buffer: "},
                      FatalStep{DisplayOp::CreatePrimary, true,
                                "Failed to create ddraw primary surface for windowed mode: "},
                      FatalStep{DisplayOp::CreateClipper, true, "Failed to create the clipper for windowed mode: "},
                      FatalStep{DisplayOp::ClipperSetWindow, true, "Failed to set the clipper HWND: "},
                      FatalStep{DisplayOp::SetClipper, true, "Failed to set the primary surface clipper: "},
                      FatalStep{DisplayOp::DesktopDepth, true, "Getting screen device context failed."}));

TEST_F(DisplaySetup, AnInvalidWindowIsFatal) {
  delete gDdraw;
  // Replaces the fixture's display with one for window 0, which is not a window. TearDown deletes
  // whatever gDdraw points to, so the new object needs no clean-up here.
  gDdraw = new EngineDdraw(0);
  EXPECT_THROW(gDdraw->Setup(800, 600, 16, true, false), FatalExitSignal);
  EXPECT_TRUE(LogHas("Invalid main window."));
}

TEST_F(DisplaySetup, ADrawingBufferRefusedOnceIsRetriedWithoutTheThreeDCapability) {
  // The first attempt fails and is logged; the second, without the 3D capability, succeeds, so
  // both lines appear in the same set-up.
  platform::InjectDisplayFailure(DisplayOp::CreateOffscreen3D, DisplayResult::OutOfVideoMemory);
  gDdraw->Setup(800, 600, 16, false, false);
  EXPECT_TRUE(gDdraw->IsReady());
  EXPECT_TRUE(LogHas("Failed to create third buffer: The display does not have enough display memory to perform the "
                     "operation. "));
  EXPECT_TRUE(LogHas("Third buffer created."));
  // Two refusals this time, so the retry fails as well and the set-up ends in a fatal exit.
  platform::InjectDisplayFailure(DisplayOp::CreateOffscreen, DisplayResult::OutOfVideoMemory, 0, 2);
  EXPECT_THROW(gDdraw->Setup(800, 600, 16, true, false), FatalExitSignal);
  EXPECT_TRUE(LogHas("Failed to create back buffer for windowed mode: The display does not have enough display memory "
                     "to perform the operation. "));
}

// Full screen the drawn cursor starts where the pointer is, not at the corner; windowed it
// waits for the first move as before.
TEST_F(DisplaySetup, FullScreenTheDrawnCursorStartsUnderThePointer) {
  platform::SetCursorPos(412, 287);
  gDdraw->Setup(800, 600, 32, false, false);
  // Position and pointer are both set: a flip draws at the position, so setting the pointer alone
  // would leave the first cursor image elsewhere.
  EXPECT_EQ(gDdraw->cursor.position.x, 412);
  EXPECT_EQ(gDdraw->cursor.position.y, 287);
  EXPECT_EQ(gDdraw->cursor.pointer.x, 412);
  EXPECT_EQ(gDdraw->cursor.pointer.y, 287);
  platform::SetCursorPos(5000, -20);  // off the screen: kept on it (a new set-up replaces the old)
  gDdraw->Setup(800, 600, 32, false, false);
  // The point is clamped to the last pixel of each axis: 5000 becomes 800 - 1 = 799, and -20
  // becomes 0.
  EXPECT_EQ(gDdraw->cursor.position.x, 799);
  EXPECT_EQ(gDdraw->cursor.position.y, 0);
}

TEST_F(DisplaySetup, ADesktopBelowSixteenBitsAsksAgainAndCancelEnds) {
  platform::SetHeadlessDesktopBpp(8);
  // Retry checks the depth again, which is still 8, so a second box appears; Cancel then ends the
  // game. The answers are used in the order they are pushed.
  platform::PushMessageBoxAnswer(platform::answer::Retry);
  platform::PushMessageBoxAnswer(platform::answer::Cancel);
  EXPECT_THROW(gDdraw->Setup(800, 600, 16, true, false), FatalExitSignal);
  auto boxes = platform::HeadlessMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "Current setting of color depth is unsupported.\n Please change a color depth to 16 bits per pixel or higher.");
  EXPECT_EQ(boxes[0].caption, "Plinkar 2");
  // The mask picks out the button choice, so other flag bits do not matter here.
  EXPECT_EQ(boxes[0].flags & platform::mb::ButtonMask, platform::mb::RetryCancel);
  EXPECT_TRUE(LogHas("Current value of color depth is unsupported."));
}

TEST_F(DisplaySetup, WithoutThreeDTheDepthIsKeptAndTheThreeDPathStaysOff) {
  platform::SetHeadlessDesktopBpp(16);
  // Asks for 3D on a 16-bit desktop: the display comes up at that depth, and the request itself is
  // cleared.
  gDdraw->Setup(800, 600, 16, true, true);
  EXPECT_TRUE(gDdraw->IsReady());
  EXPECT_FALSE(gDdraw->D3d());
  EXPECT_FALSE(gDdraw->WantsD3d());
}

TEST_F(DisplaySetup, ModeSwitchesTearDownWhatTheLastModeBuilt) {
  // Must be read before the first Setup, which restyles and moves the window.
  platform::Rect plate;
  platform::GetWindowRect(window_, &plate);
  WriteRgb(*folder_, "Data/Images/a.rgb", 6, 4, SpritePixels(0x802010));
  gDdraw->Setup(800, 600, 16, true, false);
  // Puts something in the cache, so that the empty count after the switch means something.
  ASSERT_NE(gSurfaceManager->GetSurface("Data\\Images\\a.rgb"), nullptr);
  uint32_t generation = gSurfaceManager->generation;
  // Held weakly so that the test does not keep the buffer alive; expired() then shows that the
  // display has let go of its last reference.
  std::weak_ptr<platform::Surface> oldBuffer = gDdraw->BackBuffer();
  gDdraw->Setup(800, 600, 16, false, false);  // windowed -> full screen
  EXPECT_TRUE(oldBuffer.expired());
  // One switch releases the cache exactly once.
  EXPECT_EQ(gSurfaceManager->generation, generation + 1);
  EXPECT_EQ(gSurfaceManager->Count(), 0u);
  // The flip buffer exists only full screen and the clipper only in a window, so each switch must
  // build one and drop the other.
  EXPECT_NE(gDdraw->FlipBuffer(), nullptr);
  EXPECT_EQ(gDdraw->WindowClipper(), nullptr);
  EXPECT_TRUE(platform::IsWindowFullscreen(window_));
  std::weak_ptr<platform::Surface> oldFlip = gDdraw->FlipBuffer();
  gDdraw->Setup(800, 600, 32, true, false);  // and back
  EXPECT_TRUE(oldFlip.expired());
  EXPECT_EQ(gDdraw->FlipBuffer(), nullptr);
  EXPECT_NE(gDdraw->WindowClipper(), nullptr);
  EXPECT_FALSE(platform::IsWindowFullscreen(window_));
  // The window went back to its first rectangle before each restyle.
  EXPECT_TRUE(gDdraw->HasSavedWindowRect());
  // The saved rectangle is still the loader's plate after three set-ups, not the centred game
  // window; saving again at a later Setup would lose it.
  EXPECT_EQ(gDdraw->SavedWindowRect().left, plate.left);
  EXPECT_EQ(gDdraw->SavedWindowRect().right, plate.right);
  // Finalize alone puts the window back to that rectangle.
  gDdraw->Finalize();
  platform::Rect now;
  platform::GetWindowRect(window_, &now);
  EXPECT_EQ(now.left, plate.left);
  EXPECT_EQ(now.Width(), plate.Width());
}

TEST_F(DisplaySetup, LostSurfacesAreRestoredAndTheCacheReleased) {
  WriteRgb(*folder_, "Data/Images/a.rgb", 6, 4, SpritePixels(0x802010));
  gDdraw->Setup(800, 600, 32, false, false);
  EngineSurface* before = gSurfaceManager->GetSurface("Data\\Images\\a.rgb");
  ASSERT_NE(before, nullptr);
  uint32_t generation = gSurfaceManager->generation;
  platform::LoseAllSurfaces();
  // The erase is where the loss is noticed: it restores the display's surfaces and releases the
  // cache, whose images have lost their pixels.
  gDdraw->EraseLocked(true);
  EXPECT_EQ(gSurfaceManager->generation, generation + 1);
  EXPECT_FALSE(gDdraw->BackBuffer()->IsLost());
  EXPECT_FALSE(gDdraw->Primary()->IsLost());
  // The image is loaded from its file again. The pointer taken before the loss belongs to the
  // released cache and must not be used any more.
  EXPECT_NE(gSurfaceManager->GetSurface("Data\\Images\\a.rgb"), nullptr);
  // Checks nothing by itself; the flip only has to run on the restored surfaces.
  gDdraw->FlipLocked();
}

// Needs no fixture, as the texts depend on nothing but the code passed in.
TEST(DisplayErrors, TextsOfTheTellingCodes) {
  EXPECT_EQ(DdrawErrorText(DisplayResult::Ok), "The request completed successfully. ");
  EXPECT_EQ(DdrawErrorText(DisplayResult::Generic), "There is an undefined error condition. ");
  EXPECT_EQ(DdrawErrorText(DisplayResult::SurfaceLost),
            "Access to the surface is refused because the surface memory is gone. Call the "
            "IDirectDrawSurface7::Restore method on this surface to restore the memory associated with it. ");
  std::string detach = DdrawErrorText(DisplayResult::CannotDetachSurface);
  // Not every text ends in a space, so code that appends to one cannot count on a separator.
  EXPECT_NE(detach.back(), ' ');
  EXPECT_EQ(DdrawErrorText(DisplayResult::XAlign).back(), ' ');
  // Unknown codes get a fixed text, whether passed as the enum or as a plain number.
  EXPECT_EQ(DdrawErrorText(static_cast<DisplayResult>(5000)), "Unknown error");
  EXPECT_EQ(DdrawErrorText(-1), "Unknown error");
}

}  // namespace
}  // namespace displaytest
