// Screen texts: replacement by id, lifetimes on the frame clock, stacking and word wrapping.
#include "EngineFrameClock.h"
#include "FrameworkFixture.h"
#include "GameScreenText.h"

namespace {

// Drives the three text lists of a GameMap (0 static, 1 rising, 2 fading) by adding texts through
// Texts() and checking what map_->Draw() leaves in them. Time is gFrameClock, which the tests move
// by hand, so a limit can be met to the millisecond. The clock is set before the map is made, and
// the map is destroyed before the base fixture is torn down.
class ScreenTextTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    gFrameClock = 1000;
    map_ = std::make_unique<GameMap>("", false);
  }
  void TearDown() override {
    map_.reset();
    gFrameClock = 0;
    FrameworkTest::TearDown();
  }
  std::unique_ptr<GameMap> map_;
};

TEST_F(ScreenTextTest, AnIdReplacesTheTextOfTheSameIdInItsList) {
  ScreenTextLists& texts = map_->Texts();
  texts.AddRising(10, 10, "first", 0, 7);
  texts.AddRising(10, 10, "second", 0, 7);
  texts.AddRising(10, 10, "free", 0, -1);
  texts.AddRising(10, 10, "free", 0, -1);
  texts.AddRising(10, 10, "", 0, 8);  // empty texts are never added
  texts.AddFading("note", 0, 7);      // another list: no replacement there
  // One text of id 7 plus the two "free" ones: -1 means no id, so these never replace each other.
  ASSERT_EQ(texts.List(1).size(), 3u);
  EXPECT_EQ(static_cast<RisingText*>(texts.List(1)[0])->text, "second");
  EXPECT_EQ(texts.FindById(1, 7), 0);
  EXPECT_EQ(texts.FindById(1, 8), -1);
  EXPECT_EQ(texts.FindById(2, 7), 0);
  EXPECT_EQ(texts.FindById(3, 7), -1);
  texts.Clear();
  EXPECT_TRUE(texts.List(1).empty());
}

TEST_F(ScreenTextTest, RisingTextClimbsAndFadesInStepsOfMoreThan30Ms) {
  map_->Texts().AddRising(100, 300, "+50", 0, -1);
  auto* text = static_cast<RisingText*>(map_->Texts().List(1)[0]);
  gFrameClock += 30;
  map_->Draw();
  EXPECT_EQ(text->y, 300);  // 30 ms is not enough
  int steps = 0;
  // Fifty steps bring the text 50 pixels up with alpha 5, and step 51 removes it. The pointer is
  // read only while the list still holds the text; the bound of 100 ends the loop if it never
  // goes.
  while (!map_->Texts().List(1).empty() && steps < 100) {
    gFrameClock += 31;
    if (text->alpha == 5) {
      EXPECT_EQ(text->y, 300 - 50);
    }
    map_->Draw();
    ++steps;
  }
  EXPECT_EQ(steps, 51);
}

TEST_F(ScreenTextTest, FadingMessagesEndByAlphaOrAfterFiveSeconds) {
  map_->Texts().AddFading("one", 0, -1);
  map_->Texts().AddFading("two", 0, -1);
  gFrameClock += 4999;
  map_->Draw();  // one step only: frames came far apart
  EXPECT_EQ(map_->Texts().List(2).size(), 2u);
  // 4999 + 2 = 5001 ms of age, just past the limit.
  gFrameClock += 2;
  map_->Draw();
  EXPECT_TRUE(map_->Texts().List(2).empty());
}

TEST_F(ScreenTextTest, StaticTextsLastTwoSeconds) {
  map_->Texts().AddStatic("Level complete", true, 0, -1);
  map_->Texts().AddStaticAt(50, 50, "placed", 0, -1);
  gFrameClock += 2000;
  map_->Draw();
  EXPECT_EQ(map_->Texts().List(0).size(), 2u);
  gFrameClock += 1;
  map_->Draw();
  EXPECT_TRUE(map_->Texts().List(0).empty());

  map_->Texts().AddStatic("from the future", false, 0, -1);
  gFrameClock -= 10;  // created after now: gone
  map_->Draw();
  EXPECT_TRUE(map_->Texts().List(0).empty());
}

TEST_F(ScreenTextTest, WrapWithoutWidthPutsThreeWordsOnALine) {
  StaticText caption(0, "one two  three\tfour five six seven", -1);
  // Runs of spaces and tabs count as one break; seven words split 3, 3 and 1.
  EXPECT_EQ(caption.lines, (std::vector<std::string>{"one two three", "four five six", "seven"}));
  StaticText none(0, "   ", -1);
  EXPECT_TRUE(none.lines.empty());
}

}  // namespace
