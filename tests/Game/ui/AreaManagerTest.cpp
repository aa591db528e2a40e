// The area manager: routing, modality, keys, hover, tooltips and widgets dropped mid-event.
#include <gtest/gtest.h>

#include "FakeUiServices.h"
#include "GameArea.h"
#include "GameUiButton.h"
#include "GameUiEditBox.h"

using namespace uitest;

namespace {

// Sends synthetic mouse and key events, clock ticks and paint passes through gAreaManager and
// checks which widgets react, and in which order. Watched widgets append "tag:event" strings to
// this shared log, which tests clear after their setup so that only the step under test is
// compared. The callbacks capture nothing and reach their results through this log or through
// static variables. Time comes from the virtual clock, while cursor position, shift state, sounds
// and drawing go through the fixture's ui object. Registered widgets belong to the manager, so a
// pointer to one is dead after Destroy or Clear.
std::vector<std::string> gEvents;

// userData must be null or point to a C string, because it is cast without a check. Widgets
// without a tag appear under the name the manager gave them.
std::string Tag(GameArea* a) { return a->userData ? static_cast<const char*>(a->userData) : a->GetName(); }
void Rec(GameArea* a, const char* what) { gEvents.push_back(Tag(a) + ":" + what); }

// Every callback of a widget writes "tag:event" into gEvents.
void Watch(GameArea* a, const char* tag) {
  // Only the pointer is stored, so the tag must outlive the widget; the tests pass string
  // literals. The const_cast is needed because userData is not const, and Tag only reads through
  // it.
  a->userData = const_cast<char*>(tag);
  a->onActivate = [](GameArea* w) { Rec(w, "activate"); };
  a->onMouseEnter = [](GameArea* w) { Rec(w, "enter"); };
  a->onMouseLeave = [](GameArea* w) { Rec(w, "leave"); };
  a->onLeft = [](GameArea* w) { Rec(w, "left"); };
  a->onRight = [](GameArea* w) { Rec(w, "right"); };
  a->onUp = [](GameArea* w) { Rec(w, "up"); };
  a->onDown = [](GameArea* w) { Rec(w, "down"); };
  a->onThink = [](GameArea* w) { Rec(w, "think"); };
  a->onPaint = [](GameArea* w) { Rec(w, "paint"); };
  // The key number becomes part of the event, as in "F:keydown13". The temporary string lives
  // until Rec returns, and Rec copies the text into the log.
  a->onKeyDown = [](GameArea* w, int32_t k) { Rec(w, ("keydown" + std::to_string(k)).c_str()); };
  a->onKeyUp = [](GameArea* w, int32_t k) { Rec(w, ("keyup" + std::to_string(k)).c_str()); };
}

// Both halves are sent to the same point, because a button activates on the release and only if it
// was pressed before.
void Click(int x, int y) {
  gAreaManager->Dispatch(kUiLButtonDown, x, y, 0);
  gAreaManager->Dispatch(kUiLButtonUp, x, y, 0);
}

class AreaManagerTest : public ::testing::Test, public UiFixture {
 protected:
  // The log is global and would otherwise carry events over from the test before.
  AreaManagerTest() { gEvents.clear(); }
  // The synthetic moves of Show and Hide are part of the manager, but most tests
  // want to see only the events they send.
  std::vector<std::string> Only(const char* what) const {
    // The search covers the whole entry, tag included, so Only("F:") gives everything widget F
    // received, while Only("activate") gives one kind of event from all widgets.
    std::vector<std::string> out;
    for (const auto& e : gEvents)
      if (e.find(what) != std::string::npos) out.push_back(e);
    return out;
  }
};

}  // namespace

TEST_F(AreaManagerTest, NamesWidgetsInRegistrationOrderAndOwnsThemOnce) {
  auto* a = new GameArea();
  auto* b = new GameArea();
  gAreaManager->Register(a);
  gAreaManager->Register(b);
  gAreaManager->Register(a);  // a second registration must not mean a second delete
  EXPECT_EQ(a->GetName(), "Area0");
  EXPECT_EQ(b->GetName(), "Area1");
  EXPECT_EQ(gAreaManager->Widgets().size(), 2u);
  EXPECT_EQ(ui.logged.front(), "GameAreaManager initialization...");
  EXPECT_EQ(ui.logged.back(), "GameAreaManager initialized.");
  // Finalize drops the registered widgets, so a and b must not be used after it.
  gAreaManager->Finalize();
  EXPECT_EQ(ui.logged.back(), "GameAreaManager finalization done.");
  EXPECT_TRUE(gAreaManager->Widgets().empty());
}

// Two overlapping buttons, A registered before B, and who gets a click at a point.
TEST_F(AreaManagerTest, ClickGoesToTheLastRegisteredWidgetThatTakesIt) {
  struct Case {
    const char* name;
    void (*setup)(GameArea* a, GameArea* b);
    int x, y;
    std::vector<std::string> activated;
  };
  const Case cases[] = {
      {"overlap: later wins", [](GameArea*, GameArea*) {}, 75, 75, {"B:activate"}},
      {"only under the earlier", [](GameArea*, GameArea*) {}, 20, 20, {"A:activate"}},
      {"edges are inside", [](GameArea*, GameArea*) {}, 150, 150, {"B:activate"}},
      {"later hidden", [](GameArea*, GameArea* b) { b->Hide(); }, 75, 75, {"A:activate"}},
      {"later disabled swallows", [](GameArea*, GameArea* b) { b->SetEnabled(false); }, 75, 75, {}},
      {"outside both", [](GameArea*, GameArea*) {}, 300, 300, {}},
  };
  // A covers 0 to 100 and B 50 to 150 on both axes, so (75, 75) lies in both. Routing asks the
  // later widget first: a hidden B lets the click through to A, but a disabled B still takes it,
  // and nobody is activated. The point (150, 150) is B's far corner, which shows that right and
  // bottom belong to the widget.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gAreaManager->Clear();
    GameButton* a = Make<GameButton>(0, 0, 100, 100);
    GameButton* b = Make<GameButton>(50, 50, 150, 150);
    Watch(a, "A");
    Watch(b, "B");
    c.setup(a, b);
    // Making, showing and hiding widgets sends events of its own, so the log is emptied after the
    // setup and before the click.
    gEvents.clear();
    Click(c.x, c.y);
    EXPECT_EQ(Only("activate"), c.activated);
  }
}

TEST_F(AreaManagerTest, ButtonPressedInsideAndReleasedOutsideDoesNotActivate) {
  GameButton* a = Make<GameButton>(0, 0, 100, 100);
  GameButton* b = Make<GameButton>(200, 0, 300, 100);
  Watch(a, "A");
  Watch(b, "B");
  gAreaManager->Dispatch(kUiLButtonDown, 50, 50, 0);
  // No widget lies at (500, 500), so nobody handles this release and A keeps its pressed state.
  // The next one lands on B, which clears the state everywhere but was never pressed itself, so
  // neither button activates.
  gAreaManager->Dispatch(kUiLButtonUp, 500, 500, 0);
  EXPECT_TRUE(a->IsPressed());  // stays pressed until some widget's release clears all
  gAreaManager->Dispatch(kUiLButtonUp, 250, 50, 0);
  EXPECT_FALSE(a->IsPressed());
  EXPECT_TRUE(Only("activate").empty());
  // The expected list is built as long as the recorded one and filled with the move sound, so this
  // holds for any number of focus changes but fails on a single click sound.
  EXPECT_EQ(ui.sounds, std::vector<std::string>(ui.sounds.size(), kUiMoveSound));  // focus only, no click
}

TEST_F(AreaManagerTest, ClickSoundOnlyForKindsOfWidgetWithSoundsOn) {
  GameButton* button = Make<GameButton>(0, 0, 100, 100);
  GameArea* plain = Make<GameArea>(200, 0, 300, 100);
  Watch(plain, "P");
  ui.sounds.clear();
  Click(250, 50);
  EXPECT_EQ(Only("activate"), std::vector<std::string>{"P:activate"});
  EXPECT_TRUE(ui.sounds.empty());
  Click(50, 50);
  // Only the last sound is compared, as a focus sound may come before the click.
  EXPECT_EQ(ui.sounds.back(), kUiClickSound);
  button->sounds = false;
  ui.sounds.clear();
  gAreaManager->Dispatch(kUiDblClk, 50, 50, 0);  // a double click activates a button
  EXPECT_TRUE(ui.sounds.empty());
}

TEST_F(AreaManagerTest, ModalWidgetAndItsFamilyAloneReceiveAndThink) {
  GameButton* other = Make<GameButton>(0, 0, 799, 599);
  GameArea* modal = Make<GameArea>(200, 200, 400, 400);
  GameArea* inner = Make<GameArea>(210, 210, 390, 390);
  GameButton* ok = Make<GameButton>(220, 220, 260, 260);
  // Membership of the modal family follows the parent links through any depth, here modal, inner,
  // ok. All of them lie over the full-screen button, which must stay silent as long as the modal
  // widget is visible.
  modal->AddChild(inner);
  inner->AddChild(ok);  // a grandchild of the modal widget takes part too
  Watch(other, "O");
  Watch(modal, "M");
  Watch(inner, "I");
  Watch(ok, "K");
  gAreaManager->PushModal(modal);
  gEvents.clear();

  Click(50, 50);
  EXPECT_TRUE(Only("activate").empty());
  // This point is inside all four widgets; ok was registered last and gets the click.
  Click(230, 230);
  EXPECT_EQ(Only("activate"), std::vector<std::string>{"K:activate"});

  gAreaManager->Dispatch(kUiMouseMove, 10, 10, 0);  // outside: the modal widget takes the move
  EXPECT_EQ(gAreaManager->GetUnderCursor(), modal);

  gEvents.clear();
  gAreaManager->Think();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"M:think", "I:think", "K:think"}));
  gEvents.clear();
  gAreaManager->Paint();  // everything is painted, the modal family last
  EXPECT_EQ(gEvents, (std::vector<std::string>{"O:paint", "M:paint", "I:paint", "K:paint"}));

  modal->Hide();  // hidden without a pop: the others think again at once
  gEvents.clear();
  gAreaManager->Think();
  // Inner and ok are silent as well: a hidden parent takes its children out of thinking.
  EXPECT_EQ(gEvents, std::vector<std::string>{"O:think"});
}

// The focused widget's keys before routing: {focus on, shift, type, key} -> events.
TEST_F(AreaManagerTest, KeysOfTheFocusedWidget) {
  struct Case {
    const char* name;
    bool onEdit;
    bool shift;
    int type;
    int key;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"Enter down activates a button", false, false, kUiKeyDown, 13, {"F:activate"}},
      {"Enter up reaches the button", false, false, kUiKeyUp, 13, {"F:keyup13"}},
      {"Enter reaches an edit box", true, false, kUiKeyDown, 13, {"E:keydown13"}},
      {"Left acts on down", false, false, kUiKeyDown, 37, {"F:left"}},
      {"Left acts on up too", false, false, kUiKeyUp, 37, {"F:left"}},
      {"Right on up", false, false, kUiKeyUp, 39, {"F:right"}},
      {"Up acts on down", false, false, kUiKeyDown, 38, {"F:up"}},
      {"Up's release is a plain key", false, false, kUiKeyUp, 38, {"F:keyup38"}},
      {"Down on down", false, false, kUiKeyDown, 40, {"F:down"}},
      {"Esc goes to the listening parent", false, false, kUiKeyDown, 27, {"R:escape"}},
      {"Shift makes Left a plain key", false, true, kUiKeyDown, 37, {"F:keydown37"}},
      {"Shift makes Enter a plain key", false, true, kUiKeyDown, 13, {"F:activate", "F:keydown13"}},
      {"Shift makes Esc a plain key", false, true, kUiKeyDown, 27, {"F:keydown27"}},
  };
  // Keys go through special handling first: Enter activates a button, arrows call their own
  // callbacks, and Esc climbs to a parent that listens. With shift held, arrows and Esc skip this
  // and arrive as plain keys, while Enter does both, giving "F:activate" and then "F:keydown13".
  // An edit box gets Enter as a plain key, so it can handle it itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gAreaManager->Clear();
    GameArea* root = Make<GameArea>(0, 0, 799, 599);
    GameButton* button = Make<GameButton>(10, 10, 100, 40);
    GameEditBox* edit = Make<GameEditBox>(10, 50, 100, 80);
    root->AddChild(button);
    root->AddChild(edit);
    Watch(root, "R");
    Watch(button, "F");
    Watch(edit, "E");
    // Only the root listens for Esc, so the event has to climb from the focused button to be
    // recorded.
    root->onEscape = [](GameArea* w) { Rec(w, "escape"); };
    (c.onEdit ? static_cast<GameArea*>(edit) : button)->SetFocus();
    ui.shift = c.shift;
    gEvents.clear();
    gAreaManager->Dispatch(c.type, 0, 0, c.key);
    std::vector<std::string> seen;
    // Hover and think events are not what the table is about and are left out of the comparison.
    for (const auto& e : gEvents)
      if (e.find("think") == std::string::npos && e.find("enter") == std::string::npos &&
          e.find("leave") == std::string::npos)
        seen.push_back(e);
    EXPECT_EQ(seen, c.events);
  }
}

TEST_F(AreaManagerTest, ShortcutFocusesItsWidget) {
  GameButton* a = Make<GameButton>(0, 0, 10, 10);
  GameButton* b = Make<GameButton>(20, 0, 30, 10);
  gAreaManager->SetShortcut('Q', b);
  a->SetFocus();
  // The key goes to its shortcut although another widget has the focus, and the focus moves with
  // it.
  gAreaManager->Dispatch(kUiKeyDown, 0, 0, 'Q');
  EXPECT_EQ(gAreaManager->GetFocused(), b);
  EXPECT_FALSE(a->IsFocused());
}

TEST_F(AreaManagerTest, HoverEntersAndLeavesOnceEach) {
  GameArea* a = Make<GameArea>(0, 0, 100, 100);
  GameArea* b = Make<GameArea>(200, 0, 300, 100);
  Watch(a, "A");
  Watch(b, "B");
  gEvents.clear();
  // Six moves visit A twice, B twice and empty space twice, yet only a change of widget sends
  // events. The new widget is entered before the old one is left, hence "B:enter" before
  // "A:leave".
  for (auto [x, y] : {std::pair{50, 50}, {60, 60}, {250, 50}, {260, 50}, {500, 500}, {510, 500}})
    gAreaManager->Dispatch(kUiMouseMove, x, y, 0);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"A:enter", "B:enter", "A:leave", "B:leave"}));
  EXPECT_EQ(gAreaManager->GetUnderCursor(), nullptr);
  // The virtual clock has not moved since the last Dispatch, so the stored time equals the current
  // one.
  EXPECT_EQ(gAreaManager->LastMove(), platform::TickCount());
}

TEST_F(AreaManagerTest, HoveringATabStopTakesTheFocusFromOneThatYields) {
  GameButton* a = Make<GameButton>(0, 0, 100, 100);
  GameButton* b = Make<GameButton>(200, 0, 300, 100);
  GameEditBox* edit = Make<GameEditBox>(400, 0, 500, 100);
  edit->tabStop = true;
  gAreaManager->Dispatch(kUiMouseMove, 50, 50, 0);
  EXPECT_TRUE(a->IsFocused());
  gAreaManager->Dispatch(kUiMouseMove, 250, 50, 0);
  EXPECT_TRUE(b->IsFocused());
  EXPECT_FALSE(a->IsFocused());
  // Hovering moved the focus between the two buttons, but the edit box does not yield it, so
  // typing is not interrupted by a stray mouse move.
  edit->SetFocus();  // an edit box keeps its focus while the mouse wanders
  gAreaManager->Dispatch(kUiMouseMove, 50, 50, 0);
  EXPECT_TRUE(edit->IsFocused());
  EXPECT_FALSE(a->IsFocused());
}

TEST_F(AreaManagerTest, TooltipShowsAfterTheMouseRestsMoreThan500Ms) {
  GameArea* a = Make<GameArea>(0, 0, 799, 599);
  a->tooltip = "Tip";
  // The cursor position of the fake services and the dispatched point are separate values, so a
  // test has to set both to the same place.
  ui.mouse = {100, 100};
  gAreaManager->Dispatch(kUiMouseMove, 100, 100, 0);
  platform::AdvanceVirtualClock(500);
  gAreaManager->Think();
  EXPECT_FALSE(gAreaManager->GetTooltip()->IsVisible());
  // The delay must be exceeded, not just reached: 500 ms shows nothing and 501 ms does. The time
  // is checked in Think, so advancing the clock alone changes nothing.
  platform::AdvanceVirtualClock(1);
  gAreaManager->Think();
  ASSERT_TRUE(gAreaManager->GetTooltip()->IsVisible());
  EXPECT_EQ(gAreaManager->GetTooltip()->GetText(), "Tip");
  UiRect r = gAreaManager->GetTooltip()->GetRect();
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 116);  // under the cursor image
  ui.drawn.clear();
  gAreaManager->Paint();
  // Being drawn last puts the tooltip above all widgets.
  EXPECT_EQ(ui.drawn.back().what, "text:Tip");

  // Any event but a move: the tooltip is no longer painted.
  gAreaManager->Dispatch(kUiRButtonUp, 100, 100, 0);
  ui.drawn.clear();
  gAreaManager->Paint();
  EXPECT_TRUE(ui.drawn.empty() || ui.drawn.back().what != "text:Tip");
}

TEST_F(AreaManagerTest, TooltipKeepsInsideTheDisplay) {
  GameArea* a = Make<GameArea>(0, 0, 799, 599);
  a->tooltip = "Tip";  // 24 x 16
  ui.mouse = {790, 590};
  gAreaManager->Dispatch(kUiMouseMove, 790, 590, 0);
  platform::AdvanceVirtualClock(501);
  gAreaManager->Think();
  const UiRect r = gAreaManager->GetTooltip()->GetRect();
  // Starting at x 790 the 24 pixel wide tooltip would end at 814, so it is pushed left to 776.
  // Below the cursor there is no room either: 590 + 16 + 16 = 622 is past the bottom, so it goes
  // above, at 574.
  EXPECT_EQ(r.left, 800 - 24);
  EXPECT_EQ(r.top, 590 - 16);  // above the cursor
}

TEST_F(AreaManagerTest, UnregisteredWidgetLeavesNoReferenceBehind) {
  GameArea* root = Make<GameArea>(0, 0, 300, 300);
  GameButton* w = Make<GameButton>(0, 0, 100, 100);
  w->draggable = true;
  w->tooltip = "Tip";
  // The next steps bring w into each reference the manager keeps: modal stack, focus, drag, widget
  // under the cursor and tooltip owner. Root lies below it on the stack so that the top has
  // something to fall back to.
  gAreaManager->PushModal(root);
  gAreaManager->PushModal(w);
  gAreaManager->Dispatch(kUiMouseMove, 50, 50, 0);
  gAreaManager->Dispatch(kUiLButtonDown, 50, 50, 0);
  ASSERT_EQ(gAreaManager->GetFocused(), w);
  ASSERT_EQ(gAreaManager->GetDragged(), w);
  ASSERT_EQ(gAreaManager->GetTooltipOwner(), nullptr);  // a press ends the tooltip
  // The press cleared the tooltip owner, so another move is needed to set it again before w is
  // dropped.
  gAreaManager->Dispatch(kUiMouseMove, 51, 51, 0);
  ASSERT_EQ(gAreaManager->GetUnderCursor(), w);
  ASSERT_EQ(gAreaManager->GetTooltipOwner(), w);
  // Unregister hands the widget back to the caller, who then deletes it. It has to come first,
  // while the pointer is still valid, so the manager can let go of it.
  gAreaManager->Unregister(w);
  delete w;
  EXPECT_EQ(gAreaManager->GetFocused(), nullptr);
  EXPECT_EQ(gAreaManager->GetDragged(), nullptr);
  EXPECT_EQ(gAreaManager->GetUnderCursor(), nullptr);
  EXPECT_EQ(gAreaManager->GetTooltipOwner(), nullptr);
  EXPECT_EQ(gAreaManager->GetModalTop(), root);  // the stack let go of it as well
  // Move, think and paint walk over everything the manager still holds; a leftover pointer to the
  // deleted widget would be used here.
  gAreaManager->Dispatch(kUiMouseMove, 60, 60, 0);
  gAreaManager->Think();
  gAreaManager->Paint();
  gAreaManager->PopModal();
  EXPECT_EQ(gAreaManager->GetModalTop(), nullptr);
  // Popping an empty stack changes nothing.
  gAreaManager->PopModal();
  EXPECT_EQ(gAreaManager->GetModalTop(), nullptr);
}

TEST_F(AreaManagerTest, ClearedModalWidgetNeverComesBack) {
  GameArea* a = Make<GameArea>(0, 0, 10, 10);
  gAreaManager->PushModal(a);
  gAreaManager->Clear();
  // Clear has emptied the stack too, so this pop finds nothing to restore. The same is checked
  // again after b is pushed and popped, when an entry left below it would come to the top.
  gAreaManager->PopModal();
  EXPECT_EQ(gAreaManager->GetModalTop(), nullptr);
  GameArea* b = Make<GameArea>(0, 0, 10, 10);
  gAreaManager->PushModal(b);
  gAreaManager->PopModal();
  EXPECT_EQ(gAreaManager->GetModalTop(), nullptr);
}

// Callbacks that show, hide or drop widgets while the event that called them is routed:
// each callback runs once, the widgets left are the ones it meant to leave, and the
// manager routes the next click to a new widget as before.
TEST_F(AreaManagerTest, RoutingSurvivesCallbacksThatChangeTheWidgets) {
  static GameArea* victim;
  static GameArea* shown;
  static int activations;
  struct Case {
    const char* name;
    AreaCallback onActivate;
    bool clickerStays;   // the clicked widget is still registered afterwards
    size_t widgetsLeft;  // of the three, plus the ones the callback made
    bool clickerShown;   // the two visible afterwards, when registered
    bool otherShown;
  };
  const Case cases[] = {
      {"drops itself and another", [](GameArea* w) {
         ++activations;
         gAreaManager->Destroy(victim);
         victim = nullptr;
         gAreaManager->Destroy(w);
       }, false, 1, false, false},
      {"clears everything", [](GameArea*) { ++activations; gAreaManager->Clear(); }, false, 0, false, false},
      {"hides itself, shows another", [](GameArea* w) { ++activations; w->Hide(); shown->Show(); },
       true, 3, false, true},
      {"registers new widgets", [](GameArea*) {
         ++activations;
         for (int i = 0; i < 50; ++i) Make<GameButton>(0, 0, 100, 100);
       }, true, 53, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gAreaManager->Clear();
    activations = 0;
    victim = Make<GameButton>(0, 0, 100, 100);
    GameButton* w = Make<GameButton>(0, 0, 100, 100);
    // Registered by hand and never shown here, so it stays hidden and takes no clicks unless a
    // callback calls Show.
    shown = new GameButton();
    shown->SetRect(0, 0, 100, 100);
    gAreaManager->Register(shown);
    w->onActivate = c.onActivate;
    w->onMouseLeave = [](GameArea*) {
      gAreaManager->Destroy(victim);
      victim = nullptr;
    };
    // The move puts w under the cursor first, so the callback changes the widgets while w is both
    // hovered and being clicked. The later move, Think and Paint then go over whatever is left.
    gAreaManager->Dispatch(kUiMouseMove, 50, 50, 0);
    Click(50, 50);
    gAreaManager->Dispatch(kUiMouseMove, 500, 500, 0);
    gAreaManager->Think();
    gAreaManager->Paint();

    // The same click must not activate anything a second time, even when the callback puts new
    // widgets on the very same spot.
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(gAreaManager->IsRegistered(w), c.clickerStays);
    EXPECT_EQ(gAreaManager->Widgets().size(), c.widgetsLeft);
    // In the cases that drop the clicked widget, w is already deleted, and after Clear so is
    // shown, so both are read only when w is still registered.
    if (c.clickerStays) {
      EXPECT_EQ(w->IsVisible(), c.clickerShown);
      EXPECT_EQ(shown->IsVisible(), c.otherShown);
    }

    static int probed;
    probed = 0;
    // The probe lies apart from all the other widgets, so only leftover hover, press or focus
    // state could keep it from getting its click.
    GameButton* probe = Make<GameButton>(600, 400, 700, 500);
    probe->onActivate = [](GameArea*) { ++probed; };
    gAreaManager->Dispatch(kUiMouseMove, 650, 450, 0);
    EXPECT_EQ(gAreaManager->GetUnderCursor(), probe);
    Click(650, 450);
    EXPECT_EQ(probed, 1);
  }
}

TEST_F(AreaManagerTest, TooltipWaitsItsTimeAcrossTheClocksWrap) {
  GameArea* a = Make<GameArea>(0, 0, 799, 599);
  a->tooltip = "Tip";
  ui.mouse = {100, 100};
  // The clock starts 256 ticks before its 32-bit wrap, so 400 ticks later it reads 144. Unsigned
  // subtraction still gives an age of 400, which is too short; 101 more make 501 and the tooltip
  // appears. Comparing the times directly would go wrong here.
  platform::SetVirtualClock(0xFFFFFF00u);
  gAreaManager->Dispatch(kUiMouseMove, 100, 100, 0);
  platform::AdvanceVirtualClock(400);  // past the wrap
  gAreaManager->Think();
  EXPECT_FALSE(gAreaManager->GetTooltip()->IsVisible());
  platform::AdvanceVirtualClock(101);
  gAreaManager->Think();
  EXPECT_TRUE(gAreaManager->GetTooltip()->IsVisible());
}

TEST_F(AreaManagerTest, DisabledWidgetSwallowsMovesOverTheOneBelow) {
  GameButton* below = Make<GameButton>(0, 0, 100, 100);
  GameButton* over = Make<GameButton>(0, 0, 100, 100);
  Watch(below, "B");
  over->SetEnabled(false);
  gEvents.clear();
  gAreaManager->Dispatch(kUiMouseMove, 50, 50, 0);
  // The disabled widget counts as the one under the cursor, which keeps the move from the button
  // below, so that gets neither focus nor an enter event.
  EXPECT_EQ(gAreaManager->GetUnderCursor(), over);
  EXPECT_FALSE(below->IsFocused());
  EXPECT_TRUE(Only("enter").empty());
}

// Disabling the focused widget takes the manager's focus away with it: none of the
// keys the manager hands the focused widget first reaches it any more.
TEST_F(AreaManagerTest, DisabledFocusedWidgetGetsNoKeys) {
  // Enter, Esc and the four arrows have special handling for the focused widget; 'x' stands for
  // ordinary keys.
  for (int key : {13, 27, 37, 38, 39, 40, int{'x'}}) {
    SCOPED_TRACE(key);
    gAreaManager->Clear();
    GameArea* root = Make<GameArea>(0, 0, 799, 599);
    GameButton* button = Make<GameButton>(10, 10, 100, 40);
    root->AddChild(button);
    Watch(button, "F");
    // With its own Esc callback the button would record the key itself if it still got it.
    button->onEscape = [](GameArea* w) { Rec(w, "escape"); };
    button->SetFocus();
    button->SetEnabled(false);
    EXPECT_EQ(gAreaManager->GetFocused(), nullptr);
    // Disabling may have made sounds or events of its own; from here on, silence means the keys
    // did nothing.
    ui.sounds.clear();
    gEvents.clear();
    gAreaManager->Dispatch(kUiKeyDown, 0, 0, key);
    gAreaManager->Dispatch(kUiKeyUp, 0, 0, key);
    EXPECT_TRUE(Only("F:").empty());
    EXPECT_TRUE(ui.sounds.empty());
  }
}

// Which widget each kind of event reaches: A at (0,0)-(100,100), B at (200,0)-(300,100),
// B registered later; buttons go by the point, the wheel and the keys by the focus.
TEST_F(AreaManagerTest, EachEventTypeReachesItsWidget) {
  struct Case {
    const char* name;
    bool focusA;
    int type, x, y, z;
    std::vector<std::string> events;
    const char* focusedAfter;  // "A", "B" or ""
  };
  const Case cases[] = {
      {"right down focuses", true, kUiRButtonDown, 250, 50, 0, {"A:blur", "B:focus", "B:rdown"}, "B"},
      {"right up does not", true, kUiRButtonUp, 250, 50, 0, {"B:rup"}, "A"},
      {"double click focuses", true, kUiDblClk, 250, 50, 0, {"A:blur", "B:focus", "B:dblclk"}, "B"},
      {"left down focuses", true, kUiLButtonDown, 250, 50, 0, {"A:blur", "B:focus", "B:ldown"}, "B"},
      {"left up without a press", true, kUiLButtonUp, 250, 50, 0, {}, "A"},
      {"wheel goes to the focus", true, kUiMouseWheel, 250, 50, 120, {"A:wheel120"}, "A"},
      {"wheel without a focus", false, kUiMouseWheel, 250, 50, 120, {}, ""},
      {"key down to the focus", true, kUiKeyDown, 250, 50, 'k', {"A:keydown107"}, "A"},
      {"key up to the focus", true, kUiKeyUp, 250, 50, 'k', {"A:keyup107"}, "A"},
      {"key without a focus", false, kUiKeyDown, 250, 50, 'k', {}, ""},
      {"a press between them", true, kUiLButtonDown, 150, 50, 0, {}, "A"},
      {"a press on an edge", false, kUiRButtonDown, 100, 100, 0, {"A:focus", "A:rdown"}, "A"},
  };
  // Presses and double clicks move the focus before the widget sees them, so "A:blur" and
  // "B:focus" precede "B:ldown". A right release goes to B without moving the focus, and a left
  // release without a press reaches nobody. The wheel goes to A although the point lies in B. A
  // press at (150, 50) falls in the gap between them and leaves the focus where it was.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gAreaManager->Clear();
    GameArea* a = Make<GameArea>(0, 0, 100, 100);
    GameArea* b = Make<GameArea>(200, 0, 300, 100);
    for (auto [w, tag] : {std::pair{a, "A"}, std::pair{b, "B"}}) {
      Watch(w, tag);
      // Watch does not set the focus, mouse button and wheel callbacks, so they are added here.
      w->onFocus = [](GameArea* x) { Rec(x, "focus"); };
      w->onBlur = [](GameArea* x) { Rec(x, "blur"); };
      w->onRButtonDown = [](GameArea* x, int32_t, int32_t) { Rec(x, "rdown"); };
      w->onRButtonUp = [](GameArea* x, int32_t, int32_t) { Rec(x, "rup"); };
      w->onLButtonDown = [](GameArea* x, int32_t, int32_t) { Rec(x, "ldown"); };
      w->onLButtonUp = [](GameArea* x, int32_t, int32_t) { Rec(x, "lup"); };
      w->onDblClk = [](GameArea* x, int32_t, int32_t) { Rec(x, "dblclk"); };
      w->onMouseWheel = [](GameArea* x, int32_t, int32_t, int32_t d) { Rec(x, ("wheel" + std::to_string(d)).c_str()); };
    }
    if (c.focusA) a->SetFocus();
    ui.mouse = {c.x, c.y};
    gEvents.clear();
    gAreaManager->Dispatch(c.type, c.x, c.y, c.z);
    std::vector<std::string> seen;
    for (const auto& e : gEvents)
      if (e.find("enter") == std::string::npos && e.find("leave") == std::string::npos) seen.push_back(e);
    EXPECT_EQ(seen, c.events);
    GameArea* f = gAreaManager->GetFocused();
    // Without a focused widget this compares an empty string, which the table also uses for "no
    // focus".
    EXPECT_EQ(f ? Tag(f) : std::string(), c.focusedAfter);
  }
}

// The event callback runs after the widget's own reaction, only for a point inside it,
// and may hand the event on to the widget below.
TEST_F(AreaManagerTest, EventCallbackMayPassTheEventOn) {
  GameArea* below = Make<GameArea>(0, 0, 100, 100);
  GameArea* over = Make<GameArea>(50, 50, 150, 150);
  Watch(below, "A");
  Watch(over, "B");
  for (GameArea* w : {below, over}) w->onRButtonUp = [](GameArea* x, int32_t, int32_t) { Rec(x, "rup"); };
  over->onEvent = [](GameArea* w, int32_t type, int32_t, int32_t, int32_t, bool* handled) {
    Rec(w, ("event" + std::to_string(type)).c_str());
    *handled = false;
  };
  gEvents.clear();
  gAreaManager->Dispatch(kUiRButtonUp, 75, 75, 0);
  // B is asked first, reacts, and then its callback clears handled, so routing goes on to A.
  // Without that the right release would have ended at B.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"B:rup", "B:event2", "A:rup"}));
  gEvents.clear();
  gAreaManager->Dispatch(kUiRButtonUp, 20, 20, 0);  // outside the later widget: no callback
  EXPECT_EQ(gEvents, std::vector<std::string>{"A:rup"});
}

// A widget that passes an event on after dropping an earlier one: every remaining widget
// is still asked exactly once, the dropped one not at all.
TEST_F(AreaManagerTest, DroppingAnEarlierWidgetMidRouteAsksNoWidgetTwice) {
  static GameArea* first;
  first = Make<GameArea>(0, 0, 100, 100);
  GameArea* middle = Make<GameArea>(0, 0, 100, 100);
  GameArea* last = Make<GameArea>(0, 0, 100, 100);
  Watch(first, "X");
  Watch(middle, "V");
  Watch(last, "W");
  auto passOn = [](GameArea* w, int32_t, int32_t, int32_t, int32_t, bool* handled) {
    Rec(w, "event");
    *handled = false;
  };
  // Every widget passes the event on, so routing has to walk the whole list from W down.
  first->onEvent = middle->onEvent = passOn;
  last->onEvent = [](GameArea* w, int32_t, int32_t, int32_t, int32_t, bool* handled) {
    Rec(w, "event");
    // Removing X shifts the list from X, V, W to V, W. A walk by index that stood at 2 would go on
    // to index 1 and find W again, so the route must not depend on positions. The check keeps X
    // from being destroyed twice if W were asked again.
    if (first) gAreaManager->Destroy(first);
    first = nullptr;
    *handled = false;
  };
  gEvents.clear();
  gAreaManager->Dispatch(kUiRButtonUp, 50, 50, 0);
  EXPECT_EQ(Only("event"), (std::vector<std::string>{"W:event", "V:event"}));
}
