// A frame of a level in play with the side panel, at 16 and 32 bits, against its golden picture.
#include <gtest/gtest.h>

#include "EngineBitmap.h"
#include "GameAreaManager.h"
#include "GameMap.h"
#include "GameUiEditBox.h"
#include "PlayFixture.h"
#include "platform/headless.h"

using playtest::PlayFixture;
using playtest::PlayFixture32;

namespace {

// A small level: a row of blocks, the ship with its ball, two modifiers, a caption and a score.
void PlayAFewSteps(PlayFixture& f, InGameScreen* screen) {
  screen->SetState(kStatePlaying);
  for (int i = 0; i < 3; ++i) screen->Think();
  screen->AddScore(12340);
  screen->SetModifier(1);
  screen->SetModifier(8);
  screen->ShowCaption("Well done");
  screen->BeginAim();
}

void BuildRow(GameMap* map) {
  for (int i = 0; i < 8; ++i) {
    GameMapObject* o = gClassRegistry->Create(map, i % 2 ? "red" : "plain");
    map->AddObject(o);
    o->SetPosition(90 + 60 * i, 120 + 30 * (i % 3));
  }
}

void ExpectGoldenFrame(const std::string& name) {
  platform::RecordedFrame frame;
  ASSERT_TRUE(platform::HeadlessFrame(0, &frame));
  BitmapPicture picture;
  const int pitch = frame.width * platform::BytesPerPixel(frame.format);
  ASSERT_TRUE(PictureFromPixels(frame.pixels.data(), pitch, frame.format, frame.width, frame.height,
                                RECT{0, 0, frame.width, frame.height}, frame.width, frame.height, picture));
  testsupport::ExpectGoldenFile("tests/core/screens/golden", name, BitmapFileBytes(picture));
}

class InGameFrame16 : public PlayFixture {};
class InGameFrame32 : public PlayFixture32 {};

}  // namespace

TEST_F(InGameFrame16, ALevelInPlayWithTheSidePanel) {
  StartLevel(&BuildRow);
  PlayAFewSteps(*this, screen);
  ASSERT_TRUE(screen->IsAiming());
  Frame();
  ExpectGoldenFrame("ingame_16.bmp");
}

TEST_F(InGameFrame32, ALevelInPlayWithTheSidePanel) {
  StartLevel(&BuildRow);
  PlayAFewSteps(*this, screen);
  ASSERT_TRUE(screen->IsAiming());
  Frame();
  ExpectGoldenFrame("ingame_32.bmp");
}

// A long line typed into the console keeps its start in view: the edit box grows from
// its left edge with its text, typed or recalled.
TEST_F(InGameFrame16, TheConsoleShowsALongTypedLineFromItsStart) {
  StartLevel(&BuildRow);
  screen->SetState(kStatePlaying);
  screen->ToggleConsole();
  for (int i = 0; i < 10 && !(screen->IsConsoleShown() && !screen->IsConsoleSliding()); ++i) screen->Think();
  ASSERT_TRUE(screen->IsConsoleShown());
  const std::string line = "objcreate level_end 300 460";
  for (char c : line) screen->consoleEdit->OnKeyDown(static_cast<unsigned char>(c));
  ASSERT_EQ(screen->commandLine, line);
  const int32_t width = UiServices().TextExtent(0, line).width;
  EXPECT_EQ(screen->consoleEdit->GetRect().left, 14);
  EXPECT_EQ(screen->consoleEdit->GetRect().right, 14 + width);
  Frame();
  ExpectGoldenFrame("ingame_console_line_16.bmp");

  screen->ExecConsoleLine();
  EXPECT_EQ(screen->consoleEdit->GetRect().right, 14);
  screen->RecallCommand();
  EXPECT_EQ(screen->consoleEdit->GetRect().left, 14);
  EXPECT_EQ(screen->consoleEdit->GetRect().right, 14 + width);
}
