// Window messages in, module calls out: the loop's pairing of keys, the capture,
// double clicks, the cursor over the frame, and the inactive window.
#include <gtest/gtest.h>

#include <algorithm>

#include "LoaderRun.h"

namespace {

struct InputCase {
  const char* name;
  const char* script;  // entries from time 10 on; the close follows at 1000
  std::vector<std::string> calls;
};

// The module's calls and the platform's capture and cursor lines, in order,
// leaving out the frames and the start.
std::vector<std::string> Seen(const std::vector<std::string>& record) {
  std::vector<std::string> out;
  for (const std::string& l : record) {
    if (l == "call Thinking" || l.rfind("call Init", 0) == 0) continue;
    if (l.rfind("call ", 0) == 0) out.push_back(l.substr(5));
    else if (l.rfind("capture ", 0) == 0 || l.rfind("cursor ", 0) == 0) out.push_back(l);
  }
  return out;
}

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class LoaderInput : public ::testing::TestWithParam<InputCase> {};

}  // namespace

TEST_P(LoaderInput, BecomesTheseCalls) {
  const InputCase& c = GetParam();
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  run.Script(std::string(c.script) + "1000 close\n");
  LoaderResult r = run.Run();
  ASSERT_EQ(r.exitCode, 0);
  std::vector<std::string> expected = c.calls;
  expected.push_back("Free");
  EXPECT_EQ(Seen(r.record), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoaderInput,
    ::testing::Values(
        // A key that makes a character reaches the module as that character.
        InputCase{"LetterA", "10 keydown 0x41 0x61\n20 keyup 0x41\n", {"KeyDown 97", "KeyUp 65"}},
        InputCase{"KeyLeftOfOne", "10 key 0xC0\n", {"KeyDown 96", "KeyUp 192"}},
        InputCase{"Enter", "10 key 0x0D\n", {"KeyDown 13", "KeyUp 13"}},
        // Keys that make none go on as they are, and at once: nothing else need follow.
        InputCase{"LeftAlone", "10 keydown 0x25\n", {"KeyDown 37"}},
        InputCase{"LeftThenMove", "10 keydown 0x25\n10 mousemove 3 4\n", {"KeyDown 37", "MouseMove 3 4"}},
        InputCase{"F1", "10 key 0x70\n", {"KeyDown 112", "KeyUp 112"}},
        // Alt with a key is a system key: forwarded by the window procedure, never a character.
        InputCase{"AltEnter", "10 keydown 0x12\n11 keydown 0x0D\n12 keyup 0x0D\n13 keyup 0x12\n",
                  {"KeyDown 18", "KeyDown 13", "KeyUp 13", "KeyUp 18"}},
        InputCase{"F10IsASystemKey", "10 keydown 0x79\n11 keyup 0x79\n", {"KeyDown 121", "KeyUp 121"}},
        InputCase{"TwoKeysWithoutCharacters", "10 keydown 0x25\n10 keydown 0x26\n", {"KeyDown 37", "KeyDown 38"}},
        InputCase{"HeldLetterRepeats", "10 keydown 0x41 0x61\n11 keydown 0x41 0x61\n12 keyup 0x41\n",
                  {"KeyDown 97", "KeyDown 97", "KeyUp 65"}},
        InputCase{"ShiftedDigit", "10 type !\n", {"KeyDown 16", "KeyDown 33", "KeyUp 49", "KeyUp 16"}},
        // A waiting key-down goes out before the next message is handled.
        InputCase{"PendingKeyBeforeTheClose", "10 keydown 0x25\n10 close\n", {"KeyDown 37"}},
        InputCase{"PendingKeyBeforeASystemKey", "10 keydown 0x25\n10 syskeydown 0x0D\n", {"KeyDown 37", "KeyDown 13"}},
        // A character with no key-down before it goes to the default procedure.
        InputCase{"CharacterAlone", "10 char 0x61\n", {}},
        InputCase{"TypedText", "10 type aZ\n", {"KeyDown 97", "KeyUp 65", "KeyDown 16", "KeyDown 90",
                                                "KeyUp 90", "KeyUp 16"}},
        // The capture is taken at the first press and let go at the last release.
        InputCase{"TwoButtons", "10 lbuttondown 1 2\n11 rbuttondown 1 2\n12 rbuttonup 1 2\n13 lbuttonup 1 2\n",
                  {"LButtonDown 1 2", "capture on", "RButtonDown 1 2", "RButtonUp 1 2", "LButtonUp 1 2",
                   "capture off"}},
        InputCase{"TwoButtonsLeftLetGoFirst",
                  "10 lbuttondown 1 2\n11 rbuttondown 1 2\n12 lbuttonup 1 2\n13 rbuttonup 1 2\n",
                  {"LButtonDown 1 2", "capture on", "RButtonDown 1 2", "LButtonUp 1 2", "RButtonUp 1 2",
                   "capture off"}},
        InputCase{"TwoButtonsRightFirst",
                  "10 rbuttondown 3 4\n11 lbuttondown 3 4\n12 lbuttonup 3 4\n13 rbuttonup 3 4\n",
                  {"RButtonDown 3 4", "capture on", "LButtonDown 3 4", "LButtonUp 3 4", "RButtonUp 3 4",
                   "capture off"}},
        InputCase{"LeftDoubleClick",
                  "10 lbuttondown 7 8\n11 lbuttonup 7 8\n12 lbuttondblclk 7 8\n13 lbuttonup 7 8\n",
                  {"LButtonDown 7 8", "capture on", "LButtonUp 7 8", "capture off", "DblClk 7 8",
                   "LButtonUp 7 8"}},
        InputCase{"RightDoubleClick",
                  "10 rbuttondown 7 8\n11 rbuttonup 7 8\n12 rbuttondblclk 7 8\n13 rbuttonup 7 8\n",
                  {"RButtonDown 7 8", "capture on", "RButtonUp 7 8", "capture off", "RButtonUp 7 8"}},
        // Points outside the window (under the capture) stay signed.
        InputCase{"NegativePoint", "10 mousemove -5 -300\n", {"MouseMove -5 -300"}},
        InputCase{"Wheel", "10 wheel 500 400 -120\n", {"MouseWheel 500 400 -120"}},
        // The delta is the high word alone: the buttons held share the low word.
        InputCase{"WheelWithAButtonHeld", "10 lbuttondown 1 1\n11 wheel 500 400 240\n12 lbuttonup 1 1\n",
                  {"LButtonDown 1 1", "capture on", "MouseWheel 500 400 240", "LButtonUp 1 1", "capture off"}},
        // A leave is told only once a move has asked for it.
        InputCase{"LeaveBeforeAnyMove", "10 leave\n11 mousemove 1 1\n12 leave\n", {"MouseMove 1 1", "MouseLeave"}},
        // One leave notice per entry into the window.
        InputCase{"LeaveOncePerEntry", "10 mousemove 1 1\n11 leave\n12 leave\n13 mousemove 2 2\n14 leave\n",
                  {"MouseMove 1 1", "MouseLeave", "MouseMove 2 2", "MouseLeave"}},
        // Over the frame the system cursor shows; back inside it hides, once.
        InputCase{"CursorAtTheFrame", "10 ncmousemove 1 1\n11 ncmousemove 2 1\n12 mousemove 5 5\n13 mousemove 6 5\n",
                  {"cursor count=1", "cursor count=0", "MouseMove 5 5", "MouseMove 6 5"}},
        // While inactive the module hears only of the activation.
        InputCase{"Inactive", "10 activate 0\n11 key 0x41\n12 mousemove 1 1\n13 lbuttondown 1 1\n14 activate 1\n",
                  {"Deactivate", "capture on", "Activate", "capture off"}},
        // A close while the button holds the capture lets it go before the module is freed.
        InputCase{"CloseUnderCapture", "10 lbuttondown 1 1\n20 close\n", {"LButtonDown 1 1", "capture on",
                                                                          "capture off"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoaderLoop, ThinksWhileActiveAndSleepsWhileInactive) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  // Inactive from 10 to 500 ms of virtual time: no frames in between.
  run.Script("10 activate 0\n500 activate 1\n600 close\n");
  LoaderResult r = run.Run();
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(InOrder(r.record, {"call Thinking", "call Deactivate", "call Activate", "call Thinking", "call Free"}));
  auto d = std::find(r.record.begin(), r.record.end(), "call Deactivate");
  auto a = std::find(r.record.begin(), r.record.end(), "call Activate");
  EXPECT_EQ(std::count(d, a, std::string("call Thinking")), 0);
}

// A key that makes no character goes out on the next pass; one that may make a
// character waits a short while for it, and never for the next message.
TEST(LoaderLoop, NoKeyWaitsForTheNextMessage) {
  struct Case {
    const char* held;  // keys held down before
    const char* key;
    const char* call;
  };
  for (const Case& c : {Case{"", "0x25", "call KeyDown 37"}, Case{"", "0x70", "call KeyDown 112"},
                        Case{"", "0x10", "call KeyDown 16"}, Case{"", "0x41", "call KeyDown 65"},
                        Case{"", "0x31", "call KeyDown 49"}, Case{"", "0xC0", "call KeyDown 192"},
                        // Ctrl with Space (both fire): no character is coming.
                        Case{"5 keydown 0x11\n", "0x20", "call KeyDown 32"},
                        Case{"5 keydown 0x10\n", "0x20", "call KeyDown 32"}}) {
    LoaderRun run;
    run.AddModule("RecordModule", "Game.so");
    // A key-down with no character after it, then nothing until a move much later.
    run.Script(std::string(c.held) + "10 keydown " + c.key + "\n500 mousemove 1 1\n600 close\n");
    LoaderResult r = run.Run();
    ASSERT_EQ(r.exitCode, 0) << c.key;
    auto key = std::find(r.record.begin(), r.record.end(), c.call);
    auto move = std::find(r.record.begin(), r.record.end(), "call MouseMove 1 1");
    ASSERT_NE(key, r.record.end()) << c.key;
    ASSERT_NE(move, r.record.end()) << c.key;
    ASSERT_LT(key, move) << c.key;
    // Delivered on its own, with frames after it, not along with the move.
    EXPECT_EQ(std::count(key, move, std::string("call Thinking")), 1) << c.key;
  }
}

// A character that comes a little after its key still pairs with it.
TEST(LoaderLoop, ALateCharacterStillPairsWithItsKey) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  run.Script("10 keydown 0x41\n15 char 0x61\n600 close\n");
  LoaderResult r = run.Run();
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_NE(std::find(r.record.begin(), r.record.end(), "call KeyDown 97"), r.record.end());
  EXPECT_EQ(std::find(r.record.begin(), r.record.end(), "call KeyDown 65"), r.record.end());
}
