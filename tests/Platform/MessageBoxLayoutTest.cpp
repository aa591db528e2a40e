// The drawn message box: where it opens, what its keys and clicks answer, how its text is laid out.
#include <gtest/gtest.h>

#include "common/msgbox_layout.h"
#include "platform/keys.h"
#include "platform/msgbox.h"

namespace {

using platform::Rect;
namespace mb = platform::mb;
namespace answer = platform::answer;
namespace key = platform::key;
namespace detail = platform::detail;

TEST(MessageBoxLayout, TheBoxOpensInTheMiddleOfTheScreenAndNeverPastIt) {
  struct Case {
    const char* what;
    Rect display;
    int w, h;
    Rect want;
  } cases[] = {
      {"centred", {0, 0, 1024, 768}, 472, 98, {276, 335, 748, 433}},
      {"a second screen to the right", {1920, 0, 3200, 1024}, 400, 100, {2360, 462, 2760, 562}},
      {"a screen above and left of the first", {-800, -600, 0, 0}, 200, 100, {-500, -350, -300, -250}},
      {"larger than the screen", {0, 0, 320, 200}, 472, 98, {0, 51, 472, 149}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect r = detail::PlaceBox(c.display, c.w, c.h);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{c.want.left, c.want.top, c.want.right, c.want.bottom}));
  }
}

// (buttons, keys pressed one after another) -> the answer of the last key, -1 for an open box.
TEST(MessageBoxLayout, EnterAndEscAnswerEveryBox) {
  struct Case {
    const char* what;
    uint32_t flags;
    std::vector<int> keys;
    int want;
  } cases[] = {
      {"Yes/No: Enter is Yes", mb::YesNo | mb::IconQuestion, {key::Return}, answer::Yes},
      {"Yes/No: Esc is No", mb::YesNo | mb::IconQuestion, {key::Escape}, answer::No},
      {"Yes/No: Space is the focused Yes", mb::YesNo, {key::Space}, answer::Yes},
      {"Yes/No: Right then Enter is No", mb::YesNo, {key::Right, key::Return}, answer::No},
      {"Yes/No: Tab twice comes back to Yes", mb::YesNo, {key::Tab, key::Tab, key::Return}, answer::Yes},
      {"Yes/No: Left wraps to No", mb::YesNo, {key::Left, key::Return}, answer::No},
      {"Yes/No: moving keeps it open", mb::YesNo, {key::Right}, -1},
      {"Yes/No: other keys do nothing", mb::YesNo, {'Y'}, -1},
      {"OK: Enter", mb::Ok | mb::IconWarning | mb::Topmost, {key::Return}, answer::Ok},
      {"OK: Esc", mb::Ok, {key::Escape}, answer::Ok},
      {"OK/Cancel: Esc is Cancel", mb::OkCancel, {key::Escape}, answer::Cancel},
      {"Yes/No/Cancel: Esc is Cancel", mb::YesNoCancel, {key::Escape}, answer::Cancel},
      {"Yes/No/Cancel: Right, Enter is No", mb::YesNoCancel, {key::Right, key::Return}, answer::No},
      {"Retry/Cancel: Enter is Retry", mb::RetryCancel, {key::Return}, answer::Retry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<detail::BoxButton> buttons = detail::BoxButtons(c.flags);
    int focused = detail::BoxDefaultButton(buttons);
    int got = -1;
    for (int k : c.keys) got = detail::BoxKeyAnswer(buttons, k, false, &focused);
    EXPECT_EQ(got, c.want);
  }
  // Shift with Tab goes back.
  const std::vector<detail::BoxButton> three = detail::BoxButtons(mb::YesNoCancel);
  int focused = 0;
  EXPECT_EQ(detail::BoxKeyAnswer(three, key::Tab, true, &focused), -1);
  EXPECT_EQ(focused, 2);
  // Closing the window is what Esc is.
  EXPECT_EQ(detail::BoxCloseAnswer(detail::BoxButtons(mb::YesNo)), answer::No);
  EXPECT_EQ(detail::BoxCloseAnswer(detail::BoxButtons(mb::Ok)), answer::Ok);
}

TEST(MessageBoxLayout, TheQuestionIsLaidOutOverItsButtons) {
  const std::string question =
      "Would you like to play in the FULLSCREEN mode?\n(You can always change the mode in the \"SETTINGS\" menu)";
  const std::vector<detail::BoxButton> buttons = detail::BoxButtons(mb::YesNo);
  const detail::BoxLayout box = detail::LayOutBox(question, buttons, 8, 14, 72);
  ASSERT_EQ(box.lines.size(), 2u);
  EXPECT_EQ(box.lines[1], "(You can always change the mode in the \"SETTINGS\" menu)");
  // The longer line and a margin of 16 on each side.
  EXPECT_EQ(box.width, 55 * 8 + 32);
  ASSERT_EQ(box.buttons.size(), 2u);
  const Rect yes = box.buttons[0], no = box.buttons[1];
  EXPECT_GE(yes.top, box.textTop + 2 * 14);
  EXPECT_LE(no.bottom, box.height);
  EXPECT_EQ(yes.left - 0, box.width - no.right);  // the row is centred
  EXPECT_EQ(detail::BoxButtonAt(box, yes.left, yes.top), 0);
  EXPECT_EQ(detail::BoxButtonAt(box, no.right - 1, no.bottom - 1), 1);
  EXPECT_EQ(detail::BoxButtonAt(box, no.right, no.top), -1);
  EXPECT_EQ(detail::BoxButtonAt(box, yes.right + 1, yes.top), -1);  // between the two

  // A long line breaks at blanks; a word longer than a line is cut.
  const detail::BoxLayout wrapped =
      detail::LayOutBox("aaaa bbbb cccc\r\n" + std::string(12, 'x'), detail::BoxButtons(mb::Ok), 8, 14, 9);
  EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"aaaa bbbb", "cccc", "xxxxxxxxx", "xxx"}));
  EXPECT_EQ(wrapped.width, 200);  // never narrower than that
}

}  // namespace
