// A display on the headless backend with its log, window and small fixture images and font.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineDdraw.h"
#include "EngineLog.h"
#include "SurfaceManager.h"
#include "TestSupport.h"

namespace displaytest {

// Row-by-row 0x00RRGGBB pixels as an ".rgb" file in the program folder.
void WriteRgb(const testsupport::TempProgramFolder& folder, const std::string& name, int w, int h,
              const std::vector<uint32_t>& pixels);
// A 6 x 4 image: magenta top-left and border, a coloured inside.
std::vector<uint32_t> SpritePixels(uint32_t colour);
// The fixture font: cells 8 x 10, glyph widths 4..7, one colour per strip.
void WriteFixtureFont(const testsupport::TempProgramFolder& folder);

class DisplayFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The display set up at BPP, windowed or full screen.
  void StartDisplay(int bpp, bool windowed);
  bool LogHas(const std::string& line) const;
  int LogIndex(const std::string& line) const;  // -1 when absent
  std::vector<std::string> LogLines() const;
  uint32_t BackPixel(int x, int y) const;

  std::unique_ptr<testsupport::TempProgramFolder> folder_;
  std::unique_ptr<ScopedFatalExitCatcher> fatal_;
  std::unique_ptr<testsupport::HeadlessWindow> windowHolder_;
  uint32_t window_ = 0;
};

}  // namespace displaytest
