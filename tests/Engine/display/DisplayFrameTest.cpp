// Whole frames: sprites, text and the cursor drawn into the headless display and compared with golden pictures.
#include <cstdlib>

#include <algorithm>

#include "DisplayFixture.h"
#include "EngineBitmap.h"
#include "EngineFrameClock.h"
#include "platform/display.h"
#include "platform/present.h"

namespace displaytest {
namespace {

class DisplayFrame : public DisplayFixture {
 protected:
  // Only writes files; each test calls StartDisplay itself, because Setup reads the font list and
  // a test may want to change the files first.
  void SetUp() override {
    DisplayFixture::SetUp();
    WriteFixtureFont(*folder_);
    WriteRgb(*folder_, "Data/Images/a.rgb", 6, 4, SpritePixels(0x802010));
    WriteRgb(*folder_, "Data/Images/b.rgb", 6, 4, SpritePixels(0x104080));
    std::vector<uint32_t> cursor(5 * 5, 0xFF00FF);
    for (int i = 0; i < 5; ++i) cursor[i * 5 + i] = cursor[i * 5 + 4 - i] = 0xF0F0F0;
    // The first diagonal also coloured the corner; it goes back to magenta, the key colour.
    cursor[0] = 0xFF00FF;
    WriteRgb(*folder_, "Data/Images/Cursors/default.rgb", 5, 5, cursor);
  }

  // Leaves two frames behind, and ExpectGoldenFrame looks at the second. Any change to this scene
  // means writing both golden pictures anew.
  void DrawScene() {
    gDdraw->EraseLocked(true);
    for (int i = 0; i < 12; ++i) gDdraw->DrawSprite(20 + i * 9, 30 + i * 3, "Data\\Images\\a.rgb", true, false, 0);
    // Of the 6 x 4 image only columns 3 to 5 and rows 0 to 2 fall on the 800 x 600 screen.
    gDdraw->DrawSprite(-3, 597, "Data\\Images\\b.rgb", true, false, 0);   // clipped at a corner
    // Columns 0 to 2 remain visible, and without keying the magenta border is drawn too.
    gDdraw->DrawSprite(797, 300, "Data\\Images\\b.rgb", false, false, 0); // clipped, unkeyed
    gDdraw->DrawText(0, 40, 80, "Plinkar 2: (x_y) 1234567890 @#", false, 0);
    // Font 1 is the listed one whose file is missing, so this line also covers text in an unloaded
    // font.
    gDdraw->DrawTextCentred(1, RECT{0, 100, 800, 130}, "Centred Line", false, 0);
    gDdraw->cursor.hint = "hint";
    gDdraw->FlipLocked();
    // The pointer runs one flip ahead of the drawn cursor: FlipLocked draws at cursor.position and
    // then takes the pointer over, as CursorPlacesTheImageAndTheHint checks.
    gDdraw->cursor.pointer = POINT{400, 300};
    gDdraw->EraseLocked(false);
    gDdraw->FlipLocked();  // the cursor now at the first mouse point, over the same picture
  }
};

// Compares the newest recorded frame with the golden picture of that name;
// PLINKAR_UPDATE_GOLDEN=1 writes it anew instead.
void ExpectGoldenFrame(const std::string& goldenName) {
  platform::RecordedFrame f;
  ASSERT_TRUE(platform::HeadlessFrame(0, &f));
  BitmapPicture picture;
  // The recorded rows are read without padding: 800 pixels make 1600 bytes at 16 bits and 3200 at
  // 32.
  int pitch = f.width * platform::BytesPerPixel(f.format);
  ASSERT_TRUE(PictureFromPixels(f.pixels.data(), pitch, f.format, f.width, f.height, RECT{0, 0, f.width, f.height},
                                f.width, f.height, picture));
  std::vector<uint8_t> bytes = BitmapFileBytes(picture);
  std::string path = testsupport::SourceDir() + "/tests/Engine/display/golden/" + goldenName;
  const char* update = std::getenv("PLINKAR_UPDATE_GOLDEN");
  // Only the exact value "1" updates. The test then passes without comparing anything, and the
  // file in the source tree is overwritten.
  if (update && std::string(update) == "1") {
    testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    return;
  }
  std::string golden = testsupport::ReadFile(path);
  ASSERT_FALSE(golden.empty()) << "missing " << path << " (run with PLINKAR_UPDATE_GOLDEN=1)";
  // The whole file must match byte for byte. Comparing inside EXPECT_TRUE keeps the binary
  // contents of both strings out of the failure message.
  EXPECT_TRUE(golden == std::string(bytes.begin(), bytes.end())) << "frame differs from " << goldenName;
}

TEST_F(DisplayFrame, MatchesTheGoldenPictureAt16Bits) {
  StartDisplay(16, true);
  DrawScene();
  ExpectGoldenFrame("frame16.bmp");
}

TEST_F(DisplayFrame, MatchesTheGoldenPictureAt32Bits) {
  StartDisplay(32, false);
  DrawScene();
  ExpectGoldenFrame("frame32.bmp");
}

TEST_F(DisplayFrame, KeyPixelsKeepTheBufferAndTheRestIsCopied) {
  StartDisplay(32, true);
  // The fill is neither black nor a sprite colour, so an untouched pixel can be told from one
  // painted black.
  gDdraw->BackBuffer()->Fill(0x000001);
  gDdraw->DrawSprite(100, 100, "Data\\Images\\a.rgb", true, false, 0);
  EXPECT_EQ(BackPixel(100, 100), 0x000001u);        // the key colour's corner
  // Column 1 of the sprite adds 1 * 16 to the base colour, giving 0x802020.
  EXPECT_EQ(BackPixel(101, 101), 0x802010u + 16);   // inside
  gDdraw->DrawSprite(200, 100, "Data\\Images\\a.rgb", false, false, 0);
  EXPECT_EQ(BackPixel(200, 100), 0xFF00FFu);
}

TEST_F(DisplayFrame, AMissingSpriteIsLoggedOnEveryFrame) {
  StartDisplay(32, true);
  for (int i = 0; i < 2; ++i) {
    gDdraw->EraseLocked(true);
    gDdraw->DrawSprite(0, 0, "Data\\Images\\none.rgb", true, false, 0);
    gDdraw->FlipLocked();
  }
  int count = 0;
  for (const auto& l : LogLines()) count += l == "Unable to get surface from: Data\\Images\\none.rgb";
  // One line per frame: unlike the failed display steps tested further down, a missing sprite is
  // not held back after its first message.
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(LogHas("Bitmap not extracted: Data\\Images\\none.rgb"));
}

TEST_F(DisplayFrame, CursorPlacesTheImageAndTheHint) {
  StartDisplay(32, true);
  // A centred 20 x 10 image at (100, 100) starts at 100 - 10 = 90 and 100 - 5 = 95, and the hint
  // follows one pixel after its right edge, 90 + 20 + 1 = 111. With size 0 nothing is shifted and
  // the hint lands at 101. The last case draws the c.rgb left by the earlier ones, so it must stay
  // behind them.
  struct Case {
    bool centred;
    int w, h;
    POINT sprite, hint;
  } cases[] = {{true, 20, 10, {90, 95}, {111, 95}}, {false, 20, 10, {100, 100}, {121, 100}},
               {true, 0, 0, {100, 100}, {101, 100}}};
  for (const Case& c : cases) {
    std::vector<uint32_t> img(static_cast<size_t>(std::max(c.w, 1) * std::max(c.h, 1)), 0xFF00FF);
    if (c.w > 0) {
      img[1] = 0x00FF00;  // the pixel right of the top-left corner marks the image's place
      WriteRgb(*folder_, "Data/Images/c.rgb", c.w, c.h, img);
    }
    // Every case reuses the name c.rgb, so the cached surface has to go before the new file can be
    // seen.
    gSurfaceManager->ReleaseAll();
    gDdraw->SetCursor(c.w > 0 ? "Data\\Images\\c.rgb" : "Data\\Images\\absent.rgb", c.centred);
    if (c.w == 0) gDdraw->cursor.file = "Data\\Images\\c.rgb";  // drawn, with the size of a missing image
    gDdraw->cursor.hint = "1";
    // Position and pointer differ on purpose: the image must appear at the position, and the
    // pointer must only be taken over afterwards.
    gDdraw->cursor.position = POINT{100, 100};
    gDdraw->cursor.pointer = POINT{7, 8};
    gDdraw->BackBuffer()->Fill(0x000001);
    gDdraw->FlipLocked();
    EXPECT_EQ(BackPixel(c.sprite.x + 1, c.sprite.y), 0x00FF00u) << c.centred << c.w;
    // The digit one of the fixture font is 4 wide, centred in its 8-wide cell, drawn one pixel lower.
    bool hintDrawn = false;
    // The fixture glyphs have holes, so one coloured pixel anywhere in the area counts as the hint
    // being drawn.
    for (int dx = 0; dx < 4; ++dx)
      for (int dy = 1; dy < 11; ++dy) hintDrawn |= BackPixel(c.hint.x + dx, c.hint.y + dy) != 0x000001u;
    EXPECT_TRUE(hintDrawn) << c.centred << c.w;
    EXPECT_EQ(BackPixel(c.hint.x - 1, c.hint.y + 5), c.w == 0 ? BackPixel(c.hint.x - 1, c.hint.y + 5) : 0x000001u);
    EXPECT_EQ(gDdraw->cursor.position.x, 7);
    EXPECT_EQ(gDdraw->cursor.position.y, 8);
  }
}

TEST_F(DisplayFrame, NoCursorWhilePaintingIsOffOrWithoutFile) {
  StartDisplay(32, true);
  gDdraw->SetCursor("Data\\Images\\Cursors\\default.rgb", false);
  gDdraw->cursor.position = POINT{50, 50};
  gDdraw->cursor.pointer = POINT{9, 9};
  gDdraw->SetPaintEnabled(false);
  gDdraw->BackBuffer()->Fill(0x000001);
  gDdraw->FlipLocked();
  // (51, 51) lies on the cursor's diagonal and would be 0xF0F0F0 if the cursor had been drawn.
  EXPECT_EQ(BackPixel(51, 51), 0x000001u);
  // The position keeps its old value as well: with painting off, the flip does not take the
  // pointer over.
  EXPECT_EQ(gDdraw->cursor.position.x, 50);
  gDdraw->SetPaintEnabled(true);
  gDdraw->cursor.file.clear();
  gDdraw->FlipLocked();
  // An empty file name has the same effect, even with painting on again.
  EXPECT_EQ(gDdraw->cursor.position.x, 50);
}

TEST_F(DisplayFrame, FrameRateCountsCompleteSeconds) {
  StartDisplay(32, true);
    gDdraw->RestartFrameCount();
  // The clock is set by hand, so the result does not depend on real time. Ten flips run from 1000
  // to 1900, and the rate stays 0 because the last is only 900 after the first.
  for (uint32_t t = 1000; t <= 1900; t += 100) {
    gFrameClock = t;
    gDdraw->FlipLocked();
    EXPECT_EQ(gDdraw->FrameRate(), 0);
  }
  gFrameClock = 2000;
  gDdraw->FlipLocked();
  // The flip at 2000 completes the second and reports the ten flips before it; the counter
  // restarts at 0, so this flip is not carried over.
  EXPECT_EQ(gDdraw->FrameRate(), 10);
  EXPECT_EQ(gDdraw->FrameCount(), 0);
}

// A presenter that lets every second frame be replaced by the next before it is shown.
class HalfShown : public platform::Presenter {
 public:
  bool Present(uint32_t, const platform::FrameView&) override {
    ++handed_;
    return true;
  }
  uint64_t FramesShown() const override { return handed_ / 2; }

 private:
  uint64_t handed_ = 0;
};

TEST_F(DisplayFrame, FrameRateCountsTheFramesThatReachedTheWindow) {
  StartDisplay(32, true);
  HalfShown presenter;
  platform::InstallPresenter(&presenter);
  gDdraw->RestartFrameCount();
  for (uint32_t t = 1000; t <= 2000; t += 50) {
    gFrameClock = t;
    gDdraw->FlipLocked();
  }
  platform::InstallHeadlessPresenter();
  // 20 frames handed over in the second from 1000 ms, 10 of them shown.
  EXPECT_EQ(gDdraw->FrameRate(), 10);
}

// A second display in the same process (a new game after the first): the presenter has shown
// the first one's frames, and the clock stands earlier than where the first one left it.
TEST_F(DisplayFrame, ANewDisplayCountsOnlyItsOwnFramesWhateverTheClockDid) {
  StartDisplay(32, true);
  for (uint32_t t = 20000; t <= 30000; t += 50) {
    gFrameClock = t;
    gDdraw->FlipLocked();
  }
  delete gDdraw;
  gDdraw = new EngineDdraw(window_);
  StartDisplay(32, true);
  gDdraw->FlipLocked();  // its first flip still sees the clock the first game left behind
  for (uint32_t t = 1000; t <= 3000; t += 50) {
    gFrameClock = t;
    gDdraw->FlipLocked();
  }
  // 20 frames a second, every one shown, less the flip that closes each second (it opens the
  // next one uncounted); none of the 200 the first display showed.
  EXPECT_EQ(gDdraw->FrameRate(), 19);
}

TEST_F(DisplayFrame, TextUsesFontZeroForAFontThatIsNotLoaded) {
  StartDisplay(32, true);
  // Covers a loaded font, a listed one whose file is missing, an index past the list and a
  // negative one.
  SIZE zero{}, one{}, far{}, neg{};
  gDdraw->TextExtent(0, "A B", zero);
  gDdraw->TextExtent(1, "A B", one);
  gDdraw->TextExtent(7, "A B", far);
  gDdraw->TextExtent(-1, "A B", neg);
  // A is glyph 20 (width 4), the blank one cell (8), B glyph 33 (width 5).
  EXPECT_EQ(zero.cx, 4 + 8 + 5);
  EXPECT_EQ(zero.cy, 10);
  EXPECT_EQ(one.cx, zero.cx);
  EXPECT_EQ(far.cx, zero.cx);
  EXPECT_EQ(neg.cx, zero.cx);
  SIZE odd{};
  gDdraw->TextExtent(0, "${~", odd);
  // Characters without a glyph add no width, not even the 8 pixels that a blank takes.
  EXPECT_EQ(odd.cx, 0);
}

TEST_F(DisplayFrame, WithoutAFontListTextDrawsNothing) {
  // The list must be emptied before StartDisplay, since Setup is what loads it.
  folder_->Write("Data/Text/fonts.txt", "");
  StartDisplay(32, true);
  EXPECT_TRUE(LogHas("File fonts.txt not found -> no fonts loaded"));
  // Starts from non-zero values, so the zeros below show that TextExtent writes its result even
  // without fonts.
  SIZE s{5, 5};
  gDdraw->TextExtent(0, "abc", s);
  EXPECT_EQ(s.cx, 0);
  EXPECT_EQ(s.cy, 0);
  // Nothing is checked after this call; it only has to return with no font to fall back on.
  gDdraw->DrawText(0, 0, 0, "abc", false, 0);
}

TEST_F(DisplayFrame, BltFastOntoAnotherSurface) {
  StartDisplay(32, true);
  platform::Surface tiles(64, 64, gDdraw->BackBuffer()->Format());
  // A place wholly outside the 64 x 64 target is an error, and so is a missing image on the next
  // line.
  EXPECT_EQ(gDdraw->BltFast(&tiles, 64, 64, "Data\\Images\\a.rgb", true, 100, 0), platform::DisplayResult::Generic);
  EXPECT_EQ(gDdraw->BltFast(&tiles, 64, 64, "Data\\Images\\gone.rgb", true, 0, 0), platform::DisplayResult::Generic);
  // At (62, 62) only 2 x 2 pixels of the image fit; partial clipping still counts as success.
  EXPECT_EQ(gDdraw->BltFast(&tiles, 64, 64, "Data\\Images\\a.rgb", false, 62, 62), platform::DisplayResult::Ok);
  uint32_t generation = gSurfaceManager->generation;
  platform::LoseAllSurfaces();
  // The call that meets the loss draws nothing usable and reports it, but it also restores the
  // target and releases the surface cache once. The caller has to draw again, and the same call
  // then succeeds.
  EXPECT_EQ(gDdraw->BltFast(&tiles, 64, 64, "Data\\Images\\b.rgb", false, 0, 0), platform::DisplayResult::SurfaceLost);
  EXPECT_EQ(gSurfaceManager->generation, generation + 1);
  EXPECT_FALSE(tiles.IsLost());
  EXPECT_EQ(gDdraw->BltFast(&tiles, 64, 64, "Data\\Images\\b.rgb", false, 0, 0), platform::DisplayResult::Ok);
}

}  // namespace
}  // namespace displaytest

namespace displaytest {
namespace {

struct FrameFailure {
  bool windowed;
  platform::DisplayOp op;
  // Only the start of the log line; the text of the injected error is appended by the tests.
  const char* line;
  bool shown;  // the frame still reaches the screen
};

class DisplayFrameFailure : public DisplayFixture, public ::testing::WithParamInterface<FrameFailure> {};

TEST_P(DisplayFrameFailure, IsLoggedAndTheGameGoesOn) {
  const FrameFailure& f = GetParam();
  StartDisplay(32, f.windowed);
  // Counted after StartDisplay, because Setup already shows a frame of its own.
  size_t before = platform::HeadlessFrameCount();
  platform::InjectDisplayFailure(f.op, platform::DisplayResult::WasStillDrawing);
  gDdraw->EraseLocked(true);
  gDdraw->FlipLocked();
  EXPECT_TRUE(LogHas(std::string(f.line) +
                     "The previous blit operation that is transferring information to or from this surface is "
                     "incomplete. "));
  EXPECT_EQ(platform::HeadlessFrameCount() > before, f.shown);
}

// A failure at every frame is said once; after a frame that went through it is said again.
TEST_P(DisplayFrameFailure, RepeatingEveryFrameIsSaidOnce) {
  const FrameFailure& f = GetParam();
  StartDisplay(32, f.windowed);
  const std::string line = std::string(f.line) +
                           "The previous blit operation that is transferring information to or from this surface is "
                           "incomplete. ";
  platform::InjectDisplayFailure(f.op, platform::DisplayResult::WasStillDrawing, 0, 100);
  for (int i = 0; i < 100; ++i) {
    gDdraw->EraseLocked(true);
    gDdraw->FlipLocked();
  }
  // Reads the log anew at each call, so it serves both before and after the second failure.
  const auto count = [&] { const auto lines = LogLines(); return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(count(), 1);
  // The next frame must go through completely, since a good frame is what allows the message to be
  // logged again.
  platform::ClearDisplayFailures();
  gDdraw->EraseLocked(true);
  gDdraw->FlipLocked();
  platform::InjectDisplayFailure(f.op, platform::DisplayResult::WasStillDrawing);
  gDdraw->EraseLocked(true);
  gDdraw->FlipLocked();
  EXPECT_EQ(count(), 2);
}

// A failed Blt has different results by mode: full screen the Flip after it still shows a frame,
// while windowed the Blt itself brings the picture to the screen. A failed Fill only spoils the
// erase.
INSTANTIATE_TEST_SUITE_P(
    Steps, DisplayFrameFailure,
    ::testing::Values(FrameFailure{true, platform::DisplayOp::Fill, "Erase:: Blt failed: ", true},
                      FrameFailure{false, platform::DisplayOp::Blt, "Flip:: Blt failed: ", true},
                      FrameFailure{false, platform::DisplayOp::Flip, "Flip:: Flip failed: ", false},
                      FrameFailure{true, platform::DisplayOp::Blt, "Flip:: Blt failed: ", false}));

}  // namespace
}  // namespace displaytest
