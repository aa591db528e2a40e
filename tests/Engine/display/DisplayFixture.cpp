// The display fixture: a fresh program folder, log, window, display and surface cache per test.
#include "DisplayFixture.h"

#include <cstring>

#include "EngineRgb.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/window.h"

namespace displaytest {

void WriteRgb(const testsupport::TempProgramFolder& folder, const std::string& name, int w, int h,
              const std::vector<uint32_t>& pixels) {
  // The pixel vector's length is not passed on, so it must hold at least w * h entries.
  std::vector<uint8_t> bytes = EncodeRgbFile(pixels.data(), w, h);
  folder.Write(name, std::string(bytes.begin(), bytes.end()));
}

// Rows 1 and 2, columns 1 to 4 take the colour plus 16 per column, so each inner column differs:
// 0x802010 gives 0x802020 at (1, 1). A low byte above 0xBF would carry into the next one.
std::vector<uint32_t> SpritePixels(uint32_t colour) {
  std::vector<uint32_t> p(6 * 4, 0xFF00FF);
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 5; ++x) p[y * 6 + x] = colour + static_cast<uint32_t>(x * 16);
  return p;
}

void WriteFixtureFont(const testsupport::TempProgramFolder& folder) {
  const char* strips[] = {"nums", "caps", "lcase", "symb"};
  const uint32_t colours[] = {0x20C020, 0xE0E040, 0x40A0E0, 0xE06030};
  const int cells[] = {10, 26, 26, 26};
  for (int s = 0; s < 4; ++s) {
    int w = cells[s] * 8, h = 10;
    std::vector<uint32_t> p(static_cast<size_t>(w) * h, 0xFF00FF);
    for (int c = 0; c < cells[s]; ++c) {
      // Glyph numbers run on across the strips: digits from 0, then 10, 36 and 62.
      int glyph = (s == 0 ? 0 : s == 1 ? 10 : s == 2 ? 36 : 62) + c;
      // Glyph 1 is 5 wide and starts 1 pixel into its cell, (8 - 5) / 2; the widths written below
      // must use the same formula.
      int gw = 4 + glyph % 4, left = c * 8 + (8 - gw) / 2;
      for (int y = 1; y < 9; ++y)
        for (int x = 0; x < gw; ++x)
          if ((x + y + glyph) % 3 != 0) p[static_cast<size_t>(y) * w + left + x] = colours[s] + glyph;
    }
    WriteRgb(folder, std::string("Data/Images/Fonts/t_") + strips[s] + ".rgb", w, h, p);
  }
  std::string d = "nums=Data\\Images\\Fonts\\t_nums.rgb\r\ncaps=Data\\Images\\Fonts\\t_caps.rgb\r\n"
                  "lcase=Data\\Images\\Fonts\\t_lcase.rgb\r\nsymb=Data\\Images\\Fonts\\t_symb.rgb\r\n"
                  "sz_x=8\r\nsz_y=10\r\ndy_num=1\r\n";
  // The lower-case glyphs, 36 to 61, get no width line.
  for (int g = 0; g < EngineFont::kGlyphCount; ++g)
    if (g < 36 || g >= 62) d += "x_" + GlyphName(g) + "=" + std::to_string(4 + g % 4) + "\r\n";
  folder.Write("Data/Text/fonts/test.txt", d);
  // Entry 1 names a file that is not written, which gives the tests a listed font that fails to
  // load.
  folder.Write("Data/Text/fonts.txt", "0=fonts\\test.txt\r\n1=fonts\\missing.txt\r\n");
}

void DisplayFixture::SetUp() {
  folder_ = std::make_unique<testsupport::TempProgramFolder>();
  platform::ResetHeadless();
  platform::ResetHeadlessDisplay();
  platform::InstallHeadlessPresenter();
  gLog = new EngineLog("log.txt");
  fatal_ = std::make_unique<ScopedFatalExitCatcher>();
  // The loader's plate, centred on the headless desktop.
  windowHolder_ = std::make_unique<testsupport::HeadlessWindow>(105, 30, nullptr, 460, 369);
  window_ = windowHolder_->Id();
  gSurfaceManager = new SurfaceManager;
  gDdraw = new EngineDdraw(window_);
}

// Takes things down in reverse: the display goes while the cache, log and window still exist, and
// the globals are nulled so that no test inherits them.
void DisplayFixture::TearDown() {
  delete gDdraw;
  gDdraw = nullptr;
  delete gSurfaceManager;
  gSurfaceManager = nullptr;
  fatal_.reset();
  delete gLog;
  gLog = nullptr;
  windowHolder_.reset();
  platform::ResetHeadlessDisplay();
  platform::ResetHeadless();
  folder_.reset();
}

void DisplayFixture::StartDisplay(int bpp, bool windowed) {
  // A windowed display takes the desktop's depth, so the desktop must have it before Setup, or the
  // Bpp check below fails.
  if (windowed) platform::SetHeadlessDesktopBpp(bpp);
  gDdraw->Setup(800, 600, static_cast<uint8_t>(bpp), windowed, false);
  ASSERT_TRUE(gDdraw->IsReady());
  ASSERT_EQ(gDdraw->Bpp(), bpp);
}

std::vector<std::string> DisplayFixture::LogLines() const {
  std::vector<std::string> v;
  for (uint32_t i = 0; i < gLog->LineCount(); ++i) v.push_back(gLog->Line(i));
  return v;
}

// Matches whole lines exactly and returns the first hit.
int DisplayFixture::LogIndex(const std::string& line) const {
  for (uint32_t i = 0; i < gLog->LineCount(); ++i)
    if (gLog->Line(i) == line) return static_cast<int>(i);
  return -1;
}

bool DisplayFixture::LogHas(const std::string& line) const { return LogIndex(line) >= 0; }

// Returns the raw value in the buffer's own format, so comparing with 0x00RRGGBB only works at 32
// bits. The coordinates are not checked and must lie inside the buffer.
uint32_t DisplayFixture::BackPixel(int x, int y) const {
  const platform::Surface& s = *gDdraw->BackBuffer();
  const uint8_t* p = s.Data() + y * s.Pitch() + x * s.BytesPerPixel();
  uint32_t v = 0;
  std::memcpy(&v, p, s.BytesPerPixel());
  return v;
}

}  // namespace displaytest
