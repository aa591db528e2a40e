// Widget kinds: image choice, caption centring, focus walks, labels and the log area.
#include <gtest/gtest.h>

#include "FakeUiServices.h"
#include "GameUiButton.h"
#include "GameUiLabel.h"
#include "GameUiLogArea.h"

using namespace uitest;

namespace {
// Checks buttons, labels and the log area, some as local objects painted directly, others
// registered through Make so that mouse and key events reach them by way of the manager. Results
// are read from the widgets and from the draws, sounds and preloads the fake services record.
// Expected positions rest on the fake's text size, 8 pixels per character and 16 high, so "Button"
// measures 48 by 16. Time stands still unless a test advances the virtual clock.
class WidgetTest : public ::testing::Test, public UiFixture {};
}  // namespace

// Which image an image button draws: {checkable, checked, focused, pressed, enabled} -> image.
TEST_F(WidgetTest, ImageButtonPicksItsImageByState) {
  struct Case {
    bool checkable, checked, focused, pressed, enabled;
    // When false, checkedFocusImage stays empty, and a checked, focused box has to fall back to
    // the pressed image.
    bool withCheckedFocus;
    std::string image;
  };
  // The rows fix a precedence. Disabled comes first; a plain button then tries pressed, focus and
  // normal. A check box ignores the press and uses the pressed image to show that it is checked.
  const Case cases[] = {
      {false, false, false, false, true, true, "normal"},
      {false, false, true, false, true, true, "focus"},
      {false, false, true, true, true, true, "pressed"},  // pressed wins over focus
      {false, false, true, true, false, true, "disabled"},  // disabled wins over all
      {true, false, false, false, true, true, "normal"},
      {true, false, true, false, true, true, "focus"},
      {true, false, false, true, true, true, "normal"},  // a check box shows no press
      {true, true, false, false, true, true, "pressed"},  // checked
      {true, true, true, false, true, true, "checkedfocus"},
      {true, true, true, false, true, false, "pressed"},  // no checked-and-focused image
      {true, true, true, false, false, true, "disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.checkable << c.checked << c.focused << c.pressed << c.enabled);
    GameButton b(c.checkable);
    b.style = kButtonImage;
    b.normalImage = "normal";
    b.focusImage = "focus";
    b.pressedImage = "pressed";
    b.disabledImage = "disabled";
    if (c.withCheckedFocus) b.checkedFocusImage = "checkedfocus";
    // The state is written straight into the fields, so no event, callback or manager takes part
    // in choosing the image.
    b.checked = c.checked;
    b.focused = c.focused;
    b.pressed = c.pressed;
    b.enabled = c.enabled;
    EXPECT_EQ(b.CurrentImage(), c.image);
    ui.drawn.clear();
    b.SetRect(10, 20, 110, 60);
    b.Paint();
    ASSERT_FALSE(ui.drawn.empty());
    // Only the first draw is compared: the image, at the button's top left corner. Later draws are
    // left unchecked.
    EXPECT_EQ(ui.drawn[0].what, c.image);
    EXPECT_EQ(ui.drawn[0].x, 10);
    EXPECT_EQ(ui.drawn[0].y, 20);
  }
}

// Sizes are right - left; an odd size puts the caption a pixel further.
TEST_F(WidgetTest, CaptionIsCentredInTheButton) {
  struct Case {
    int l, t, r, b;
    std::string caption;
    int x, y;
  };
  // In a width of 101, the 48 pixels of text start at 27, not 26, because the half pixel is
  // rounded up. In the button 10 wide, the caption starts at -9 and sticks out 19 pixels on both
  // sides; it is neither clipped nor moved to the edge.
  const Case cases[] = {
      {0, 0, 100, 40, "Button", 50 - 24, 20 - 8},   // 48 x 16 in 100 x 40
      {0, 0, 101, 41, "Button", 50 - 24 + 1, 20 - 8 + 1},
      {10, 10, 20, 20, "Button", 10 + 5 - 24, 10 + 5 - 8},  // wider than the button
      {0, 0, 100, 40, "OK", 50 - 8, 20 - 8},
  };
  for (const Case& c : cases) {
    GameButton b;
    b.SetCaption(c.caption);
    b.SetRect(c.l, c.t, c.r, c.b);
    const UiRect r = b.Caption()->GetRect();
    EXPECT_EQ(r.left, c.x) << c.caption << " in " << c.r - c.l;
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, static_cast<int>(c.caption.size()) * 8);
  }
}

TEST_F(WidgetTest, CheckBoxTogglesOnActivation) {
  // The last argument goes to the GameButton constructor and makes it checkable. Activate checks
  // the box, and the click that follows must uncheck it, so both ways in have to toggle the same
  // state.
  GameButton* box = Make<GameButton>(0, 0, 20, 20, true);
  box->Activate();
  EXPECT_TRUE(box->checked);
  gAreaManager->Dispatch(kUiLButtonDown, 5, 5, 0);
  gAreaManager->Dispatch(kUiLButtonUp, 5, 5, 0);
  EXPECT_FALSE(box->checked);
}

TEST_F(WidgetTest, UpAndDownWalkTheTabStopsOfTheParent) {
  GameArea* root = Make<GameArea>(0, 0, 800, 600);
  GameButton* first = Make<GameButton>(0, 0, 10, 10);
  GameLabel* label = Make<GameLabel>(0, 20, 10, 30);  // not a tab stop
  GameButton* disabled = Make<GameButton>(0, 40, 10, 50);
  GameButton* hidden = Make<GameButton>(0, 60, 10, 70);
  GameButton* last = Make<GameButton>(0, 80, 10, 90);
  // The casts give the braced list a single element type, without which the loop could not deduce
  // one.
  for (GameArea* a : {static_cast<GameArea*>(first), static_cast<GameArea*>(label), static_cast<GameArea*>(disabled),
                      static_cast<GameArea*>(hidden), static_cast<GameArea*>(last)})
    root->AddChild(a);
  disabled->SetEnabled(false);
  hidden->Hide();
  first->SetFocus();
  gAreaManager->Dispatch(kUiKeyDown, 0, 0, 38);  // Up on the first: nothing
  EXPECT_EQ(gAreaManager->GetFocused(), first);
  // One press passes over the label, the disabled button and the hidden one and lands on the last
  // button. The walk does not wrap at either end.
  gAreaManager->Dispatch(kUiKeyDown, 0, 0, 40);
  EXPECT_EQ(gAreaManager->GetFocused(), last);
  EXPECT_FALSE(first->IsFocused());
  gAreaManager->Dispatch(kUiKeyDown, 0, 0, 40);  // Down on the last: nothing
  EXPECT_EQ(gAreaManager->GetFocused(), last);
  gAreaManager->Dispatch(kUiKeyDown, 0, 0, 38);
  EXPECT_EQ(gAreaManager->GetFocused(), first);
}

TEST_F(WidgetTest, HidingTheFocusedWidgetBlursIt) {
  GameButton* b = Make<GameButton>(0, 0, 10, 10);
  // Static, so the lambda can count without a capture. It outlives the test, hence the reset to 0
  // before use.
  static int blurs;
  blurs = 0;
  b->onBlur = [](GameArea*) { ++blurs; };
  b->SetFocus();
  b->Hide();
  EXPECT_FALSE(b->IsFocused());
  EXPECT_EQ(gAreaManager->GetFocused(), nullptr);
  EXPECT_EQ(blurs, 1);
  b->SetFocus();  // hidden widgets take no focus
  EXPECT_FALSE(b->IsFocused());
}

TEST_F(WidgetTest, DraggingMovesTheWidgetWithItsChildren) {
  GameArea* panel = Make<GameArea>(100, 100, 200, 200);
  GameButton* child = Make<GameButton>(110, 110, 150, 130);
  panel->AddChild(child);
  panel->draggable = true;
  // (190, 190) lies in the panel but outside the child, which ends at (150, 130), so the press
  // takes hold of the panel and not of the button.
  gAreaManager->Dispatch(kUiLButtonDown, 190, 190, 0);
  ASSERT_EQ(gAreaManager->GetDragged(), panel);
  // The pointer moves by 10 and 5, and the panel goes from (100, 100) to (110, 105). The child
  // shifts by the same amount.
  gAreaManager->Dispatch(kUiMouseMove, 200, 195, 0);
  EXPECT_EQ(panel->GetRect().left, 110);
  EXPECT_EQ(panel->GetRect().top, 105);
  EXPECT_EQ(child->GetRect().left, 120);
  // The caption has a rectangle of its own that must follow too: half the button's width is 20 and
  // half the caption's 24, so it starts at 116.
  EXPECT_EQ(child->Caption()->GetRect().left, child->GetRect().left + 20 - 24);
  gAreaManager->Dispatch(kUiLButtonUp, 200, 195, 0);
  // The manager gets a Think before the drag is checked as over, so the test does not settle
  // whether the release or the Think ends it.
  gAreaManager->Think();
  EXPECT_EQ(gAreaManager->GetDragged(), nullptr);
}

TEST_F(WidgetTest, AutosizedLabelFollowsItsTextAndFont) {
  GameLabel label(true);
  // An autosized label keeps only the left and top given here; right and bottom are worked out
  // from the text. "abc" ends at 10 + 24 = 34 and 10 + 16 = 26, and empty text shrinks the
  // rectangle to its corner.
  label.SetRect(10, 10, 0, 0);
  EXPECT_EQ(label.GetRect().right, 10 + 5 * 8);  // "Label"
  label.SetText("");
  EXPECT_EQ(label.GetRect().right, 10);
  EXPECT_EQ(label.GetRect().bottom, 10);
  label.SetText("abc");
  EXPECT_EQ(label.GetRect().right, 34);
  EXPECT_EQ(label.GetRect().bottom, 26);
}

TEST_F(WidgetTest, LabelDrawsTextCentredAtAnOffsetOrAtItsCorner) {
  GameLabel centred;
  centred.SetRect(0, 0, 100, 40);
  centred.SetText("abcd");
  GameLabel offset;
  offset.SetRect(0, 0, 100, 40);
  offset.centred = false;
  offset.useOffset = true;
  offset.textOffset = {5, 8};
  offset.backImage = "back";
  offset.backImageHighlight = "lit";
  centred.Paint();
  offset.Paint();
  // Focus alone switches the background to the highlight image.
  offset.focused = true;
  offset.Paint();
  // One draw for the centred label, then background and text for each of the two paints of the
  // other: indexes 1 and 2 without focus, 3 and 4 with it.
  ASSERT_EQ(ui.drawn.size(), 5u);
  EXPECT_EQ(ui.drawn[0].what, "text:abcd");
  EXPECT_TRUE(ui.drawn[0].centred);
  EXPECT_TRUE(EqualRect(ui.drawn[0].centredIn, UiRect{0, 0, 100, 40}));
  EXPECT_FALSE(ui.drawn[2].centred);
  EXPECT_EQ(ui.drawn[1].what, "back");
  EXPECT_EQ(ui.drawn[2].x, 5);
  EXPECT_EQ(ui.drawn[2].y, 8);
  EXPECT_EQ(ui.drawn[3].what, "lit");
}

TEST_F(WidgetTest, HoveringALabelSoundsButLeavesItsActivationSilent) {
  // The pointer is parked off the label before the label is shown, so the later move counts as
  // entering it and gives the one hover sound.
  ui.mouse = {500, 500};
  GameLabel* label = Make<GameLabel>(0, 0, 100, 100);
  ui.sounds.clear();
  gAreaManager->Dispatch(kUiMouseMove, 50, 50, 0);
  EXPECT_EQ(ui.sounds, std::vector<std::string>{kUiMoveSound});
  label->Activate();
  EXPECT_EQ(ui.sounds.size(), 1u);
}

TEST_F(WidgetTest, PreloadFetchesEveryImageOfTheTree) {
  GameArea* root = Make<GameArea>(0, 0, 10, 10);
  GameButton* b = Make<GameButton>(0, 0, 10, 10);
  b->normalImage = "n";
  b->focusImage = "f";
  b->disabledImage = "d";
  root->AddChild(b);
  ui.preloaded.clear();
  root->Preload();
  // The cursor appears three times, for the root, the button and the button's caption, so repeated
  // names are not merged. The pressed image was never set and adds no entry.
  EXPECT_EQ(ui.preloaded, (std::vector<std::string>{kDefaultCursor, "n", "f", "d", kDefaultCursor, kDefaultCursor}));
  EXPECT_TRUE(ui.drawn.empty());
}

TEST_F(WidgetTest, LogAreaShowsTheLastLinesOldestFirst) {
  GameLogArea* area = Make<GameLogArea>(0, 0, 400, 200);
  area->SetLineCount(5);
  EXPECT_EQ(area->Line(1)->GetRect().top, 2 + (2 + 16 + 4));
  EXPECT_EQ(area->GetHeight(), 5 * (2 + 16 + 4) + 2);
  ui.log = {"one", "two", "three"};
  area->Think();
  EXPECT_EQ(area->Line(0)->GetText(), "one");
  EXPECT_EQ(area->Line(2)->GetText(), "three");
  EXPECT_EQ(area->Line(3)->GetText(), "");
  EXPECT_EQ(area->Line(4)->GetText(), "");
  // Seven log lines for five labels: the first two are skipped, so the labels run from "c" to "g".
  // With fewer lines than labels, as above, the text fills from the top and the rest stay empty.
  ui.log = {"a", "b", "c", "d", "e", "f", "g"};
  platform::AdvanceVirtualClock(500);
  area->Think();  // not yet: at most twice a second
  EXPECT_EQ(area->Line(0)->GetText(), "one");
  platform::AdvanceVirtualClock(1);
  area->Think();
  EXPECT_EQ(area->Line(0)->GetText(), "c");
  EXPECT_EQ(area->Line(4)->GetText(), "g");
  ui.drawn.clear();
  area->Paint();
  EXPECT_EQ(ui.drawn.size(), 5u);
}

TEST_F(WidgetTest, AnimatedButtonSwitchesItsSequenceWithItsState) {
  GameButton* b = Make<GameButton>(0, 0, 100, 100);
  b->style = kButtonAnimated;
  b->Paint();  // unbound: draws nothing and does not fail
  b->Think();
  Skin skin(false);
  skin.frames = {"normal", "pressed", "hover"};
  // Each entry is the index in frames where a sequence begins, so every sequence here has one
  // frame: 0 is normal, 1 pressed, 2 hover.
  skin.sequenceStarts = {0, 1, 2};
  b->anim.skin = &skin;
  b->anim.SetSequence(0);
  struct Step {
    int type;
    uint32_t sequence;
  };
  // The release goes back to 2, not 0, because the pointer is still over the button. Only losing
  // the focus returns it to 0.
  for (const Step& s : {Step{kUiMouseMove, 2}, Step{kUiLButtonDown, 1}, Step{kUiLButtonUp, 2}}) {
    gAreaManager->Dispatch(s.type, 50, 50, 0);
    EXPECT_EQ(b->anim.sequence, s.sequence) << "event " << s.type;
  }
  b->KillFocus();
  EXPECT_EQ(b->anim.sequence, 0u);
  // The skin is a local and dies with the test body, while the button stays registered until the
  // fixture is torn down, so the pointer must be cleared first.
  b->anim.skin = nullptr;
}
