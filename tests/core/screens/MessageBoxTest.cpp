// The message box: its place, its modality, closing it and showing it twice.
#include <gtest/gtest.h>

#include "FakeUiServices.h"
#include "GameArea.h"
#include "GameUiButton.h"
#include "MessageBox.h"
#include "MessageBoxText.h"
#include "Screen.h"

using namespace uitest;

namespace {

int gBehindClicks;

class MessageBoxTest : public ::testing::Test, public UiFixture {
 protected:
  MessageBoxTest() {
    gBehindClicks = 0;
    behind = Make<GameButton>(0, 0, 799, 599);
    behind->onActivate = [](GameArea*) { ++gBehindClicks; };
    start = Make<GameButton>(600, 10, 700, 40);
    start->SetFocus();
  }
  void Click(int x, int y) {
    gAreaManager->Dispatch(kUiLButtonDown, x, y, 0);
    gAreaManager->Dispatch(kUiLButtonUp, x, y, 0);
  }
  GameButton* behind;
  GameButton* start;
};

}  // namespace

TEST_F(MessageBoxTest, StandsOverThePlayfieldCentre) {
  ShowMessageBox("Hello there");
  ASSERT_TRUE(IsMessageBoxShown());
  const UiRect box = MessageBoxArea()->GetRect();
  EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}), (std::vector<int>{50, 100, 550, 500}));
  const UiRect ok = MessageBoxOkButton()->GetRect();
  EXPECT_EQ((std::vector<int>{ok.left, ok.top, ok.right, ok.bottom}), (std::vector<int>{213, 445, 387, 480}));
  EXPECT_EQ(MessageBoxOkButton()->Caption()->GetText(), "msg62");
  EXPECT_EQ(gAreaManager->GetModalTop(), MessageBoxArea());
  EXPECT_EQ(gAreaManager->GetFocused(), MessageBoxOkButton());

  ArrangeCurrentScreen();  // after a display change: the same place
  EXPECT_EQ(MessageBoxArea()->GetRect().left, 50);
  EXPECT_EQ(MessageBoxOkButton()->GetRect().top, 445);
}

TEST_F(MessageBoxTest, PaintsTheBoxTheTextAndTheButton) {
  ShowMessageBox("Hello there");
  ui.drawn.clear();
  gAreaManager->Paint();
  std::vector<std::string> what;
  for (const Drawn& d : ui.drawn) what.push_back(d.what);
  // The button behind first, then the box, its text centred 10 pixels above the middle, then OK.
  const std::vector<std::string> expected = {"text:Button", "text:Button", "Data\\Images\\Gui\\MainMenu\\msgbox.rgb",
                                             "text:Hello there", "Data\\Images\\Gui\\menu_item_active.rgb",
                                             "text:msg62"};
  EXPECT_EQ(what, expected);
  EXPECT_EQ(ui.drawn[2].x, 50);
  EXPECT_EQ(ui.drawn[2].y, 100);
  EXPECT_EQ(ui.drawn[3].x, 300 - 44);
  EXPECT_EQ(ui.drawn[3].y, 290 - 8);
}

TEST_F(MessageBoxTest, SwallowsEveryClickOutsideItAndClosesWithOk) {
  ShowMessageBox("Note");
  Click(10, 10);
  Click(100, 150);  // inside the box but not on OK
  EXPECT_EQ(gBehindClicks, 0);
  EXPECT_TRUE(IsMessageBoxShown());
  ui.sounds.clear();
  Click(300, 460);
  EXPECT_FALSE(IsMessageBoxShown());
  ASSERT_GE(ui.sounds.size(), 2u);  // OK clicks, then the focus moves back
  EXPECT_EQ(ui.sounds[ui.sounds.size() - 2], kUiClickSound);
  EXPECT_EQ(ui.sounds.back(), kUiMoveSound);
  EXPECT_EQ(gAreaManager->GetModalTop(), nullptr);
  EXPECT_EQ(gAreaManager->GetFocused(), start);  // the focus is given back
  EXPECT_EQ(MessageBoxShownText(), "");
  Click(10, 10);
  EXPECT_EQ(gBehindClicks, 1);
}

TEST_F(MessageBoxTest, GivesTheCursorBackAsItWas) {
  ui.cursorVisible = false;
  ShowMessageBox("Note");
  EXPECT_TRUE(ui.cursorVisible);
  CloseMessageBox();  // what Esc does
  EXPECT_FALSE(ui.cursorVisible);
  ui.cursorVisible = true;
  ShowMessageBox("Note");
  CloseMessageBox();
  EXPECT_TRUE(ui.cursorVisible);
}

TEST_F(MessageBoxTest, ShownTwiceTakesTheNewTextAndClosesOnce) {
  ui.cursorVisible = false;
  ShowMessageBox("First");
  ShowMessageBox("Second");
  EXPECT_EQ(MessageBoxShownText(), "Second");
  CloseMessageBox();
  EXPECT_FALSE(IsMessageBoxShown());
  EXPECT_EQ(gAreaManager->GetModalTop(), nullptr);  // pushed once, popped once
  EXPECT_EQ(gAreaManager->GetFocused(), start);
  EXPECT_FALSE(ui.cursorVisible);
  const size_t widgets = gAreaManager->Widgets().size();
  ShowMessageBox("Third");  // the areas are reused
  EXPECT_EQ(gAreaManager->Widgets().size(), widgets);
  CloseMessageBox();
  CloseMessageBox();  // closing a closed box does nothing
  EXPECT_EQ(gAreaManager->GetFocused(), start);
}

TEST_F(MessageBoxTest, ANewManagerGetsANewBox) {
  ShowMessageBox("Before");
  delete gAreaManager;  // the manager deletes the box with everything else
  gAreaManager = new GameAreaManager();
  EXPECT_FALSE(IsMessageBoxShown());
  ShowMessageBox("After");
  EXPECT_TRUE(IsMessageBoxShown());
  EXPECT_TRUE(gAreaManager->IsRegistered(MessageBoxArea()));
}

TEST_F(MessageBoxTest, FocusOfAWidgetDroppedMeanwhileIsNotRestored) {
  ShowMessageBox("Note");
  gAreaManager->Destroy(start);
  CloseMessageBox();
  EXPECT_EQ(gAreaManager->GetFocused(), nullptr);
}

TEST_F(MessageBoxTest, ANewManagerNeverTakesAnOldBoxsPlaceForTheBox) {
  ShowMessageBox("Before");
  delete gAreaManager;
  gAreaManager = new GameAreaManager();
  // Plain areas made now may well live where the old box lived.
  std::vector<GameArea*> plain;
  for (int i = 0; i < 8; ++i) plain.push_back(Make<GameArea>(0, 0, 10, 10));
  ShowMessageBox("After");
  ASSERT_TRUE(IsMessageBoxShown());
  for (GameArea* a : plain) EXPECT_NE(MessageBoxArea(), a);
  EXPECT_TRUE(gAreaManager->IsRegistered(MessageBoxOkButton()));
  EXPECT_EQ(MessageBoxOkButton()->GetParent(), MessageBoxArea());
  CloseMessageBox();
}

// Either half of the box dropped alone takes the other along; the next showing builds both anew.
TEST_F(MessageBoxTest, HalfABoxIsNeverLeftBehind) {
  for (bool dropOk : {false, true}) {
    SCOPED_TRACE(dropOk ? "OK button dropped" : "box dropped");
    ShowMessageBox("Note");
    GameArea* box = MessageBoxArea();
    GameArea* ok = MessageBoxOkButton();
    const size_t before = gAreaManager->Widgets().size();
    gAreaManager->Destroy(dropOk ? ok : box);
    EXPECT_FALSE(IsMessageBoxShown());
    EXPECT_EQ(MessageBoxArea(), nullptr);
    EXPECT_EQ(gAreaManager->Widgets().size(), before - 2);
    ShowMessageBox("Again");
    ASSERT_TRUE(IsMessageBoxShown());
    EXPECT_EQ(MessageBoxOkButton()->GetParent(), MessageBoxArea());
    CloseMessageBox();
  }
}

// How the box's text breaks into lines (the stand-in font: 8 pixels a character).
TEST_F(MessageBoxTest, TextWrapsAtTheWidthMeasuredWithoutTheBlank) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a b c d e f g", -1, {"a b c", "d e f", "g"}},  // three words a line
      {"ab cd", 32, {"ab", "cd"}},                     // "abcd" reaches 32
      {"ab c", 32, {"ab c"}},                          // "abc" is 24: the blank is not measured
      {"tiny enormousword x", 40, {"tiny", "enormousword", "x"}},  // a wide word stands alone
      {"  lead\tand\t trail  ", 480, {"lead and trail"}},  // blanks and tabs separate
      {"line\nbreak", 480, {"line\nbreak"}},              // nothing else does
      {"", 480, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MessageBoxText(0, c.text, c.width).Lines(), c.lines);
  }
}
