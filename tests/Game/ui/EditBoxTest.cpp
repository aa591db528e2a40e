// Typing into an edit box with the key codes the loader delivers, and the caret.
#include <gtest/gtest.h>

#include "FakeUiServices.h"
#include "GameUiEditBox.h"

using namespace uitest;

namespace {

// Sends key codes through the area manager to one focused edit box and checks the text, the focus
// and what Paint draws. The fixture builds the box over the fake services and the virtual clock,
// so blinking moves only when a test advances time. The box's onChange captures nothing and so
// writes to this namespace-scope list, which the fixture's constructor empties for each test.
std::vector<std::string> gChanges;

class EditBoxTest : public ::testing::Test, public UiFixture {
 protected:
  EditBoxTest() {
    gChanges.clear();
    box = Make<GameEditBox>(0, 0, 200, 30);
    box->tabStop = true;
    // Runs before the new text is stored, so GetText() still gives the old one. Typing h, i and
    // Backspace records ">h", "h>hi" and "hi>h".
    box->onChange = [](GameEditBox* b, const std::string& next) { gChanges.push_back(b->GetText() + ">" + next); };
    box->SetFocus();
  }
  void Type(std::initializer_list<int> keys) {
    for (int k : keys) {
      // The key-up repeats the key-down's code here; the loader sends the virtual-key code
      // instead, 97 down but 65 up for an "a".
      gAreaManager->Dispatch(kUiKeyDown, 0, 0, k);
      gAreaManager->Dispatch(kUiKeyUp, 0, 0, k);
    }
  }
  GameEditBox* box;
};

}  // namespace

// Key-downs carry character codes for character keys, virtual-key codes otherwise.
TEST_F(EditBoxTest, TypingRules) {
  struct Case {
    const char* name;
    std::string start;
    int maxLength;
    bool lettersDigits, hex;
    std::vector<int> keys;
    std::string text;
  };
  const Case cases[] = {
      {"characters append", "", 100, false, false, {'a', 'B', '1', ' ', '-'}, "aB1 -"},
      {"maxLength 7 takes no eighth", "", 7, false, false, {'1', '2', '3', '4', '5', '6', '7', '8'}, "1234567"},
      {"Backspace (8) removes the last", "abc", 100, false, false, {8}, "ab"},
      {"Backspace on empty does nothing", "", 100, false, false, {8, 8}, ""},
      {"codes below 32 are refused", "", 100, false, false, {9, 27, 1}, ""},
      {"letters and digits only", "", 100, true, false, {'a', '-', 'Z', '.', '9', ' '}, "aZ9"},
      {"hex: a-f become upper case", "", 100, false, true, {'a', 'f', 'g', 'F', '0', 'x'}, "AFF0"},
      {"codes beyond one byte are refused", "", 100, false, false, {0x141, 'z'}, "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->SetText(c.start);
    // The limit is cast to one byte, so a case has to stay within 0 to 255; 256 would become 0.
    box->maxLength = static_cast<uint8_t>(c.maxLength);
    box->lettersDigitsOnly = c.lettersDigits;
    box->hexOnly = c.hex;
    box->SetFocus();
    // Cleared after SetText, so whatever is recorded from here on comes from the keys.
    gChanges.clear();
    for (int k : c.keys) gAreaManager->Dispatch(kUiKeyDown, 0, 0, k);
    EXPECT_EQ(box->GetText(), c.text);
    // Equal text is taken to mean that no key had an effect. A case that types a letter and erases
    // it again would fail here, with two changes recorded.
    if (c.text == c.start) {
      EXPECT_TRUE(gChanges.empty());
    }
  }
}

TEST_F(EditBoxTest, OnChangeSeesTheOldTextFirst) {
  Type({'h', 'i', 8});
  EXPECT_EQ(gChanges, (std::vector<std::string>{">h", "h>hi", "hi>h"}));
}

TEST_F(EditBoxTest, EnterBlursEveryWidget) {
  Type({'x', 13});
  EXPECT_FALSE(box->IsFocused());
  EXPECT_EQ(gAreaManager->GetFocused(), nullptr);
  EXPECT_EQ(box->GetText(), "x");
  // The first Enter took the focus, so the box needs it back before the second. With enterBlurs
  // off it keeps the focus, and 13 still adds no character.
  box->enterBlurs = false;
  box->SetFocus();
  Type({13});
  EXPECT_TRUE(box->IsFocused());
  EXPECT_EQ(box->GetText(), "x");
}

// What the box shows: the caret blinks every 500 ms on the frame clock.
TEST_F(EditBoxTest, CaretAndEmptyBoxDisplay) {
  struct Case {
    const char* name;
    std::string text;
    bool focused;
    bool caretOn;
    std::string shown;
  };
  const Case cases[] = {
      {"caret on, focused", "abc", true, true, "abc|"},
      {"caret off", "abc", true, false, "abc"},
      {"a bar is not doubled", "ab|", true, true, "ab|"},
      {"caret off hides a trailing bar", "ab|", true, false, "ab"},
      {"unfocused: no caret", "abc", false, true, "abc"},
      {"unfocused empty box", "", false, false, "[]"},
      {"focused empty box, caret on", "", true, true, "|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->SetText(c.text);
    box->focused = c.focused;
    box->caretOn = c.caretOn;
    // Starts the blink period now, so Paint finds no time elapsed and leaves caretOn as the case
    // set it.
    box->blinkTime = platform::TickCount();
    ui.drawn.clear();
    box->Paint();
    ASSERT_EQ(ui.drawn.size(), 1u);
    EXPECT_EQ(ui.drawn[0].what, "text:" + c.shown);
    EXPECT_EQ(box->GetText(), c.text);  // the real text is back after painting
  }
}

TEST_F(EditBoxTest, CaretTogglesAfterMoreThan500Ms) {
  box->SetText("a");
  box->Paint();
  // Read after a first Paint, so the test holds for either starting phase. Exactly 500 ms must not
  // toggle the caret; the 501st does.
  const bool before = box->caretOn;
  platform::AdvanceVirtualClock(500);
  box->Paint();
  EXPECT_EQ(box->caretOn, before);
  platform::AdvanceVirtualClock(1);
  box->Paint();
  EXPECT_NE(box->caretOn, before);
}

// '%', '&', ''' and '(' arrive with the codes of the arrow keys: the manager takes them
// as arrows unless Shift is held, which is how those characters are typed on most layouts.
TEST_F(EditBoxTest, CharactersSharingArrowCodesTypeOnlyWithShift) {
  struct Case {
    bool shift;
    std::string text;
  };
  for (const Case& c : {Case{false, ""}, Case{true, "%&'("}}) {
    SCOPED_TRACE(c.shift);
    box->SetText("");
    box->SetFocus();
    ui.shift = c.shift;
    // These are codes 37 to 40: Left, Up, Right and Down.
    Type({'%', '&', '\'', '('});
    EXPECT_EQ(box->GetText(), c.text);
    EXPECT_TRUE(box->IsFocused());
  }
}
