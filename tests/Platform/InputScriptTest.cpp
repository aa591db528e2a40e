// The headless input script: what each line becomes, when, and which lines are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/window.h"

using namespace platform;

namespace {

// Feeds text scripts to the headless input and checks the window messages that come out.
// LoadInputScript parses a whole script into entries with a time, and the virtual clock decides
// when they are due. Drain then pulls the queued messages as decimal strings, so a test can
// compare number, parameters and order at once. Most scripts use time 0, which is due at once
// because SetUp sets the clock to 0.
int32_t Proc(uint32_t w, uint32_t m, uint32_t wp, int32_t lp) { return DefWindowProc(w, m, wp, lp); }

// Creates and shows one window at 100, 200 on a fresh headless state. The reset in TearDown drops
// entries and messages that a test leaves behind.
class InputScript : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHeadless();
    UseVirtualClock(true);
    SetVirtualClock(0);
    WindowClass wc;
    wc.name = "S";
    wc.proc = Proc;
    RegisterWindowClass(wc);
    WindowDesc d;
    d.className = "S";
    d.x = 100;
    d.y = 200;
    d.width = 50;
    d.height = 50;
    window_ = CreateWindow(d);
    ShowWindow(window_, show::Show);
  }
  void TearDown() override { ResetHeadless(); }

  // Every message queued by now, as "number wParam lParam".
  std::vector<std::string> Drain() {
    std::vector<std::string> out;
    Message m;
    // Passing true removes each message as it is read; without that the loop would see the first
    // one forever.
    while (PeekMessage(&m, 0, 0, true))
      out.push_back(std::to_string(m.message) + " " + std::to_string(m.wParam) + " " + std::to_string(m.lParam));
    return out;
  }
  uint32_t window_ = 0;
};

}  // namespace

TEST_F(InputScript, EntriesWaitForTheirTime) {
  // The later entry stands first on purpose: entries come out by time, not by line order. The
  // comment and the blank line add no entries, which leaves two.
  ASSERT_TRUE(LoadInputScript("# a comment\n5 close\n\n2 char 0x61\n"));
  EXPECT_EQ(PendingScriptEntries(), 2u);
  SetVirtualClock(1);
  EXPECT_TRUE(Drain().empty());
  SetVirtualClock(2);
  EXPECT_EQ(Drain(), std::vector<std::string>{"258 97 1"});
  SetVirtualClock(10);
  EXPECT_EQ(Drain(), std::vector<std::string>{"16 0 0"});
  EXPECT_EQ(PendingScriptEntries(), 0u);
}

TEST_F(InputScript, KeysBecomeKeyDownCharAndKeyUp) {
  ASSERT_TRUE(LoadInputScript("0 key 0x41\n0 key 0x25\n0 type A\n"));
  // Message 256 is key down, 258 the character and 257 key up. The odd number on key up is
  // 0xC0000001 read as signed: the two top bits mark a release of a key that was down, and the low
  // bit is a repeat count of 1.
  std::vector<std::string> expected = {
      "256 65 1", "258 97 1", "257 65 -1073741823",  // a
      "256 37 1", "257 37 -1073741823",              // Left makes no character
      "256 16 1", "256 65 1", "258 65 1", "257 65 -1073741823", "257 16 -1073741823"};  // A with Shift
  EXPECT_EQ(Drain(), expected);
}

TEST_F(InputScript, AltMakesSystemKeysWithoutCharacters) {
  // While Alt (0x12) is held, keys arrive as 260 and 261 instead of 256 and 257. The last entry,
  // F10 (0x79), gets the system messages even with Alt already released.
  ASSERT_TRUE(LoadInputScript("0 keydown 0x12\n0 keydown 0x0D 13\n0 keyup 0x0D\n0 keyup 0x12\n0 key 0x79\n"));
  std::vector<std::string> expected = {"260 18 1", "260 13 1", "261 13 -1073741823", "261 18 -1073741823",
                                       "260 121 1", "261 121 -1073741823"};
  EXPECT_EQ(Drain(), expected);
}

TEST_F(InputScript, MouseEntriesCarryButtonsAndPointsAndMoveThePointer) {
  ASSERT_TRUE(LoadInputScript("0 lbuttondown 3 -4\n0 mousemove 5 6\n0 lbuttonup 5 6\n0 wheel 120 220 -120\n"));
  std::vector<std::string> got = Drain();
  ASSERT_EQ(got.size(), 4u);
  // The first parameter holds the buttons after the event, so it is 1 for the press and the move
  // while the left button is down, and 0 for the release.
  EXPECT_EQ(got[0], "513 1 " + std::to_string(MakePointParam(3, -4)));
  EXPECT_EQ(got[1], "512 1 " + std::to_string(MakePointParam(5, 6)));
  // The wheel step sits in the high word: -120 is 0xFF88 in 16 bits, which gives 0xFF880000.
  EXPECT_EQ(got[2], "514 0 " + std::to_string(MakePointParam(5, 6)));
  EXPECT_EQ(got[3], std::to_string(msg::MouseWheel) + " " + std::to_string(0xFF880000u) + " " +
                        std::to_string(MakePointParam(120, 220)));
  int x, y;
  GetCursorPos(&x, &y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 220);
}

TEST_F(InputScript, LeaveIsToldOnlyWhenAskedFor) {
  ASSERT_TRUE(LoadInputScript("0 leave\n"));
  EXPECT_TRUE(Drain().empty());
  TrackMouseLeave(window_);
  // One tracking request is good for one leave message, so the second leave adds nothing.
  ASSERT_TRUE(LoadInputScript("0 leave\n0 leave\n"));
  EXPECT_EQ(Drain(), std::vector<std::string>{"675 0 0"});
}

TEST_F(InputScript, ActivationChangesArePostedOnce) {
  ASSERT_TRUE(LoadInputScript("0 activate 0\n0 activate 0\n0 activate 1\n"));
  // The repeated deactivation finds the state unchanged and posts nothing, which leaves two
  // messages for three entries.
  EXPECT_EQ(Drain(), (std::vector<std::string>{"6 0 0", "6 1 0"}));
}

TEST_F(InputScript, AnswersAreQueuedForTheBoxes) {
  ASSERT_TRUE(LoadInputScript("answer 6\nanswer 0x7\n"));
  // Answers carry no time and do not count as pending entries.
  EXPECT_EQ(PendingScriptEntries(), 0u);
}

TEST_F(InputScript, BadLinesRefuseTheWholeScript) {
  struct Bad {
    const char* text;
    const char* error;
  };
  for (const Bad& b : {Bad{"x close\n", "line 1: expected a time"}, Bad{"5\n", "line 1: expected a command"},
                       Bad{"1 close\n2 jump\n", "line 2: unknown command jump"},
                       Bad{"1 mousemove 3\n", "line 1: wrong number of arguments for mousemove"},
                       Bad{"1 keydown zz\n", "line 1: bad number zz"}, Bad{"answer\n", "line 1: answer needs a number"}}) {
    std::string error;
    EXPECT_FALSE(LoadInputScript(b.text, &error)) << b.text;
    EXPECT_EQ(error, b.error);
  }
  // The second script began with a valid close line, so a count of zero shows that nothing from a
  // refused script is kept.
  EXPECT_EQ(PendingScriptEntries(), 0u);
  std::string error;
  EXPECT_FALSE(LoadInputScriptFile("/no/such/script", &error));
}

TEST(Keys, CharactersOfKeysWithAndWithoutShift) {
  EXPECT_EQ(CharForKey('A', false), 'a');
  EXPECT_EQ(CharForKey('A', true), 'A');
  EXPECT_EQ(CharForKey('1', true), '!');
  EXPECT_EQ(CharForKey(key::Grave, false), '`');
  EXPECT_EQ(CharForKey(key::Return, false), 0x0D);
  // Zero means that the key makes no character.
  EXPECT_EQ(CharForKey(key::Left, false), 0);
  EXPECT_EQ(CharForKey(key::F1, false), 0);
}
