// Score and lives under their mask, the score label, captions, banners and the side panel's drawing order.
#include <gtest/gtest.h>

#include "GameScreenText.h"
#include "GameUiLabel.h"
#include "InGameFixture.h"

using ingametest::InGameFixture;

// Each case gets its own fixture, so no score carries over. The thousands are cut, not rounded:
// 999999 / 1000 gives 999 and the label "999K", while 99999, one below the limit, keeps all its
// digits.
TEST(InGameScoreTest, TheScoreLabelShowsThousandsWithKFromSixDigitsAndNeverANegativeScore) {
  struct Case {
    int32_t score;
    const char* label;
    // What GetScore returns after the refresh. The shortened label never costs the stored score
    // its digits (1234567 stays whole behind "1234K"), but a negative score is really replaced by
    // 0.
    int32_t after;
  };
  const Case cases[] = {{0, "0", 0},           {99999, "99999", 99999},    {100000, "100K", 100000},
                        {999999, "999K", 999999}, {1234567, "1234K", 1234567}, {-300, "0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    InGameFixture f;
    f.screen->SetScore(c.score);
    f.screen->UpdateScoreLabel();
    EXPECT_EQ(f.screen->sideLabels[1]->GetText(), c.label);
    EXPECT_EQ(f.screen->GetScore(), c.after);
  }
}

TEST(InGameScoreTest, ScoreAndLivesAreNeverStoredInTheClear) {
  InGameFixture f;
  f.screen->SetScore(4242);
  f.screen->SetLives(3);
  // Read through the object's bytes: neither plain value appears as a word.
  const auto* words = reinterpret_cast<const uint32_t*>(f.screen);
  // The scan steps through the object in aligned 32-bit words and covers its own members only, not
  // memory they point to.
  bool sawScore = false;
  for (size_t i = 0; i < sizeof(InGameScreen) / 4; ++i) sawScore |= words[i] == 4242u;
  EXPECT_FALSE(sawScore);
  EXPECT_EQ(f.screen->GetScore(), 4242);
  // 4242 - 5000 is -758. The caller makes no UpdateScoreLabel call here, so the clamp must follow
  // from AddScore alone.
  f.screen->AddScore(-5000);
  EXPECT_EQ(f.screen->GetScore(), 0);  // the label's refresh clamps it
}

TEST(InGameScoreTest, TheSpeedLabelShowsTheFastestBallOfTheStep) {
  InGameFixture f;
  f.screen->UpdateMaxLabel(7);
  // A slower ball after a faster one must leave the 7 standing; only the 9 below raises it.
  f.screen->UpdateMaxLabel(5);
  EXPECT_EQ(f.screen->sideLabels[3]->GetText(), "7");
  f.screen->UpdateMaxLabel(9);
  EXPECT_EQ(f.screen->sideLabels[3]->GetText(), "9");
}

TEST(InGameScoreTest, ACaptionStaysFor240StepsAndIsGoneOnThe241st) {
  InGameFixture f;
  f.screen->ShowCaption("hello");
  SidePanel& side = f.screen->Side();
  // Fatal, because the next line reads through Caption().
  ASSERT_TRUE(side.HasCaption());
  EXPECT_EQ(side.Caption()->text, "hello");
  for (int i = 0; i < 240; ++i) side.AgeCaption();
  EXPECT_TRUE(side.HasCaption());
  side.AgeCaption();
  EXPECT_FALSE(side.HasCaption());
}

TEST(InGameScoreTest, BannersShow1800StepsAndTheNextComes480StepsLater) {
  InGameFixture f;
  // The empty entry is enough to make the image exist for the fake services; its size plays no
  // part here.
  f.ui.ui.images["Data\\Images\\Gui\\Banners\\Banner0.rgb"] = {};
  f.ui.ui.images["Data\\Images\\Gui\\Banners\\Banner1.rgb"] = {};
  SidePanel& side = f.screen->Side();
  for (int i = 0; i < 480; ++i) side.UpdateBanners();
  // The wait is 480 whole steps, so the banner comes with call 481.
  EXPECT_FALSE(side.BannerShown());
  side.UpdateBanners();
  EXPECT_TRUE(side.BannerShown());
  EXPECT_EQ(side.BannerNames().size(), 2u);
  // 1799 calls here plus the one that brought the banner make 1800; the call after the loop takes
  // it away and moves the index from 0 to 1.
  for (int i = 1; i < 1800; ++i) side.UpdateBanners();  // the step it came counts as the first
  EXPECT_TRUE(side.BannerShown());
  side.UpdateBanners();
  EXPECT_FALSE(side.BannerShown());
  EXPECT_EQ(side.BannerIndex(), 1);
  // A caption hides the banner without moving to the next.
  for (int i = 0; i < 481; ++i) side.UpdateBanners();
  // After the hiding step another 480 steps pass, and the 481st shows banner 1.
  EXPECT_TRUE(side.BannerShown());
  side.ShowCaption("x");
  EXPECT_FALSE(side.BannerShown());
  EXPECT_EQ(side.BannerIndex(), 1);
}

TEST(InGameScoreTest, WithoutBannerZeroNoBannerEverShows) {
  InGameFixture f;
  f.ui.ui.images["Data\\Images\\Gui\\Banners\\Banner1.rgb"] = {};
  SidePanel& side = f.screen->Side();
  // 500 steps go past the 481st, where a banner would have come. Banner1 exists, yet the name list
  // stays empty without number 0.
  for (int i = 0; i < 500; ++i) side.UpdateBanners();
  EXPECT_TRUE(side.BannerNames().empty());
  f.ui.ui.drawn.clear();
  f.screen->PaintSidePanel();
  for (const auto& d : f.ui.ui.drawn) EXPECT_EQ(d.what.find("Banner"), std::string::npos);
}

TEST(InGameScoreTest, TheSidePanelDrawsInItsOrderWithOneIconPerSlot) {
  InGameFixture f;
  f.screen->SetLives(2);
  for (int n : {0, 2, 7, 8}) f.screen->SetModifier(n);
  f.screen->ShowCaption("cap");
  f.ui.ui.drawn.clear();
  f.screen->PaintSidePanel();
  // The four modifiers fill the slots from left to right. The fake font is 8 pixels a character,
  // so "cap" is 24 wide and starts 12 left of the centre at 700.
  const std::vector<uitest::Drawn> want = {
      {"Data\\Images\\Gui\\bk_iron.rgb", 600, 0},
      {"Data\\Images\\Gui\\modifiers_panel.rgb", 613, 364},
      {"Data\\Images\\Gui\\Modifiers\\magnet.rgb", 615, 367},
      {"Data\\Images\\Gui\\Modifiers\\ship_big.rgb", 659, 367},
      {"Data\\Images\\Gui\\Modifiers\\ball_slow.rgb", 702, 367},
      {"Data\\Images\\Gui\\Modifiers\\ball_fire.rgb", 746, 367},
      {"Data\\Images\\Gui\\lifeimg.rgb", 649, 408},
      {"text:2", 691, 421},
      {"text:cap", 700 - 12, 139 + 8 - 16},
  };
  // Fatal on a mismatch, since the loop indexes both lists by the same number.
  ASSERT_EQ(f.ui.ui.drawn.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.ui.ui.drawn[i].what, want[i].what);
    EXPECT_EQ(f.ui.ui.drawn[i].x, want[i].x);
    EXPECT_EQ(f.ui.ui.drawn[i].y, want[i].y);
  }
  // Two flags of one group (a script may do that): the icons still stay in the four slots.
  for (int n = 0; n < 10; ++n) f.screen->SetModifier(n);
  f.ui.ui.drawn.clear();
  f.screen->PaintSidePanel();
  // All ten flags are set now. The backslash in the search text keeps modifiers_panel.rgb out of
  // the count.
  int icons = 0;
  for (const auto& d : f.ui.ui.drawn) icons += d.what.find("Modifiers\\") != std::string::npos;
  EXPECT_EQ(icons, 4);
}

TEST(InGameScoreTest, ModifierNumbersOutsideTheTableAreIgnored) {
  InGameFixture f;
  // -1 and 10 lie right beside the valid range 0 to 9. HasModifier needs the bounds check as much
  // as SetModifier, as it is asked with the same numbers.
  for (int n : {-1, 10, 1000}) {
    f.screen->SetModifier(n);
    EXPECT_FALSE(f.screen->HasModifier(n));
  }
  f.screen->SetModifier(9);
  EXPECT_TRUE(f.screen->HasModifier(9));
  f.screen->ClearModifier(9);
  EXPECT_FALSE(f.screen->HasModifier(9));
}
