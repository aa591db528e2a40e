// A frame of a level in play with the side panel, at 16 and 32 bits, against its golden picture.
#include <gtest/gtest.h>

#include "EngineBitmap.h"
#include "GameAreaManager.h"
#include "GameMap.h"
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
