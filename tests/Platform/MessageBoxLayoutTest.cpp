// The drawn message box: where it opens, what its keys and clicks answer, how its text is laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "common/msgbox_font.h"
#include "common/msgbox_layout.h"
#include "platform/keys.h"
#include "platform/msgbox.h"

namespace {

using platform::Rect;
namespace mb = platform::mb;
namespace answer = platform::answer;
namespace key = platform::key;
namespace detail = platform::detail;

// Every character 8 pixels wide.
int Mono(std::string_view) { return 8 * 64; }
// 'i' 3 pixels, 'W' 12 and a half, everything else 8.
int Proportional(std::string_view ch) {
  if (ch == "i") return 3 * 64;
  if (ch == "W") return 12 * 64 + 32;
  return 8 * 64;
}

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
  const detail::BoxLayout box = detail::LayOutBox(question, buttons, Mono, 14, 72 * 8);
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
      detail::LayOutBox("aaaa bbbb cccc\r\n" + std::string(12, 'x'), detail::BoxButtons(mb::Ok), Mono, 14, 9 * 8);
  EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"aaaa bbbb", "cccc", "xxxxxxxxx", "xxx"}));
  EXPECT_EQ(wrapped.width, 200);  // never narrower than that
}

TEST(MessageBoxLayout, LinesBreakWhereTheirMeasuredWidthRunsOut) {
  struct Case {
    const char* what;
    std::string text;
    int maxWidth;
    std::vector<std::string> want;
  } cases[] = {
      {"narrow letters fit many to a line", "iiii iiii iiii iiii", 72, {"iiii iiii iiii iiii"}},
      {"wide letters few", "WWWW WWWW WWWW", 72, {"WWWW", "WWWW", "WWWW"}},
      {"halves add up before rounding", "WWWW", 50, {"WWWW"}},
      {"and a line is cut where they pass", "WWWWW", 50, {"WWWW", "W"}},
      {"a blank that would pass the width goes with the break", "aaa bbb ", 56, {"aaa bbb"}},
      {"an empty line stays", "a\n\nb", 56, {"a", "", "b"}},
      {"a character is one wherever it is cut", "\xC3\xA9\xC3\xA9\xC3\xA9", 16, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
      {"a stray byte is a character of its own", "\xC3" "a\xFF", 16, {"\xC3" "a", "\xFF"}},
      {"every line gets a character however narrow", "ab", 1, {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(detail::LayOutBox(c.text, detail::BoxButtons(mb::Ok), Proportional, 14, c.maxWidth).lines, c.want);
  }
  EXPECT_EQ(detail::BoxTextWidth("iW", Proportional), 16);  // 15 and a half, rounded up
  EXPECT_EQ(detail::BoxTextWidth("\xE2\x84\x96!", Mono), 16);  // one three-byte character and one
}

TEST(MessageBoxLayout, TheBoxIsSizedToItsTextInTheFontItIsDrawnIn) {
  const std::string question =
      "Would you like to play in the FULLSCREEN mode?\n(You can always change the mode in the \"SETTINGS\" menu)";
  const int lineHeight = detail::BoxFontHeight() + 3;
  const detail::BoxLayout box =
      detail::LayOutBox(question, detail::BoxButtons(mb::YesNo), detail::BoxFontAdvance, lineHeight, 560);
  ASSERT_EQ(box.lines.size(), 2u);
  const int wide = detail::BoxTextWidth(box.lines[1], detail::BoxFontAdvance);
  EXPECT_GT(wide, detail::BoxTextWidth(box.lines[0], detail::BoxFontAdvance));
  // Proportional: the capitals and the blanks do not take a letter's room each.
  EXPECT_LT(wide, 55 * detail::BoxFontAdvance("W") / 64);
  EXPECT_GT(wide, 55 * detail::BoxFontAdvance("i") / 64);
  EXPECT_EQ(box.width, wide + 32);
  EXPECT_EQ(box.textLeft, 16);
  EXPECT_GE(box.buttons[0].top, box.textTop + 2 * lineHeight);
}

// What the font draws: ink for every printable character but the blank, inside its own columns;
// a hollow box, never nothing, for a character it has no glyph for.
TEST(MessageBoxLayout, TheFontHasAGlyphForEveryCharacter) {
  const uint8_t* strip = detail::BoxFontStrip();
  const int stripWidth = detail::BoxFontStripWidth(), height = detail::BoxFontHeight();
  ASSERT_GE(height, 12);  // readable
  ASSERT_GT(detail::BoxFontBaseline(), height / 2);
  ASSERT_LT(detail::BoxFontBaseline(), height);
  auto ink = [&](const detail::BoxGlyph& g) {
    int sum = 0;
    for (int y = 0; y < height; ++y)
      for (int x = g.x; x < g.x + g.width; ++x) sum += strip[y * stripWidth + x];
    return sum;
  };
  for (int c = 32; c <= 126; ++c) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c)));
    const detail::BoxGlyph g = detail::BoxFontGlyph(std::string(1, static_cast<char>(c)));
    ASSERT_GE(g.x, 0);
    ASSERT_LE(g.x + g.width, stripWidth);
    EXPECT_GT(g.advance64, 0);
    if (c == ' ') EXPECT_EQ(ink(g), 0);
    else EXPECT_GT(ink(g), 255 * 2);  // a full stop has little more
  }
  const detail::BoxGlyph box = detail::BoxFontGlyph("\xC3\xA9");
  EXPECT_GT(ink(box), 255 * 8);
  for (const char* other : {"\x01", "\x7F", "\xFF", "\xE2\x84\x96"}) {
    const detail::BoxGlyph g = detail::BoxFontGlyph(other);
    EXPECT_EQ((std::vector<int>{g.x, g.width, g.advance64}), (std::vector<int>{box.x, box.width, box.advance64}));
  }
  // The glyphs of no two characters share a column, so none shows a piece of its neighbour.
  const detail::BoxGlyph a = detail::BoxFontGlyph("a"), b = detail::BoxFontGlyph("b");
  EXPECT_LT(a.x + a.width, b.x);
  EXPECT_EQ(detail::BoxFontAdvance("\t"), detail::BoxFontAdvance(" "));
  EXPECT_GT(detail::BoxFontAdvance("W"), detail::BoxFontAdvance("i"));
}

TEST(MessageBoxLayout, OnlyAVeryDenseScreenDoublesTheLetters) {
  struct Case {
    Rect display;
    int w, h, want;
  } cases[] = {
      {{0, 0, 1024, 768}, 472, 98, 1},
      {{0, 0, 1920, 1080}, 472, 98, 1},
      {{0, 0, 2560, 1440}, 472, 98, 1},
      {{0, 0, 3840, 2160}, 472, 98, 2},
      {{-3840, 0, 0, 2160}, 472, 98, 2},
      {{0, 0, 3840, 2160}, 2000, 98, 1},  // doubled, it would not fit
  };
  for (const Case& c : cases) EXPECT_EQ(detail::BoxScale(c.display, c.w, c.h), c.want);
}

}  // namespace
