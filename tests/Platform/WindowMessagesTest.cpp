// The headless window core: windows, the queue, activation, capture, the cursor
// count, key state and message boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"

using namespace platform;

namespace {

// Tests call the window core's free functions and read back return values, queued messages and the
// log kept here. The fixture resets the core, sets a virtual clock to zero and registers one class
// whose procedure logs each message it receives. Messages reach that log in two ways: sent
// straight to the procedure, or queued, taken out and then dispatched. The core's state outlives a
// single test, so the reset runs before and after each one.
std::vector<std::string> gSeen;

// Logs before the default handling, so a message sent from inside it lands later in the log: Close
// (16) comes first, then the Destroy (2) it leads to. lParam is not kept.
int32_t Proc(uint32_t w, uint32_t m, uint32_t wp, int32_t lp) {
  gSeen.push_back(std::to_string(m) + ":" + std::to_string(wp));
  return DefWindowProc(w, m, wp, lp);
}

class WindowCore : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHeadless();
    UseVirtualClock(true);
    SetVirtualClock(0);
    SetHeadlessScreen(1024, 768);
    gSeen.clear();
    WindowClass wc;
    wc.name = "Test";
    wc.style = classstyle::DblClks;
    wc.proc = Proc;
    ASSERT_TRUE(RegisterWindowClass(wc));
  }
  void TearDown() override { ResetHeadless(); }

  // The default style has no frame, so the client area is as wide as the window, 105; a test that
  // needs a frame changes the style afterwards.
  uint32_t Make(uint32_t style = style::Popup) {
    WindowDesc d;
    d.className = "Test";
    d.title.assign(1, 'T');
    d.style = style;
    d.x = 10;
    d.y = 20;
    d.width = 105;
    d.height = 30;
    return CreateWindow(d);
  }
};

}  // namespace

TEST_F(WindowCore, AWindowNeedsAKnownClassAndGetsASmallId) {
  WindowDesc d;
  d.className = "Nobody";
  EXPECT_EQ(CreateWindow(d), 0u);
  uint32_t w = Make();
  // Id 1 also shows that the refused creation above used up no id.
  EXPECT_EQ(w, 1u);
  EXPECT_TRUE(IsWindow(w));
  EXPECT_FALSE(IsWindow(2));
  FailNextCreateWindow();
  EXPECT_EQ(Make(), 0u);
}

TEST_F(WindowCore, TheFirstShowActivatesAtOnceAndOnlyOnce) {
  uint32_t w = Make();
  EXPECT_EQ(GetActiveWindow(), 0u);
  ShowWindow(w, show::Show);
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(gSeen, std::vector<std::string>{"6:1"});  // Activate, active, sent not posted
  ShowWindow(w, show::Hide);
  ShowWindow(w, show::Show);
  // Neither the hide nor the second show reaches the procedure, so the log still holds the one
  // activation.
  EXPECT_EQ(gSeen.size(), 1u);
  UpdateWindow(w);
  EXPECT_EQ(gSeen.back(), "15:0");  // Paint
}

TEST_F(WindowCore, PeekFiltersAndRemovesAndAnEmptyLookMovesTheVirtualClock) {
  uint32_t w = Make();
  PostMessage(w, msg::MouseMove, 0, MakePointParam(3, 4));
  PostMessage(w, msg::KeyDown, key::Left, 1);
  PostMessage(w, msg::KeyDown, key::Right, 1);
  Message m;
  ASSERT_TRUE(PeekMessage(&m));  // a look leaves it there
  EXPECT_EQ(m.message, msg::MouseMove);
  PostMessage(w, msg::Char, 'a', 1);  // the character of the key-down before it
  // The steering keys drain the waiting key-downs only (and the characters they made).
  while (PeekMessage(&m, msg::KeyDown, msg::KeyDown, true)) {}
  ASSERT_TRUE(PeekMessage(&m, 0, 0, true));
  EXPECT_EQ(m.message, msg::MouseMove);
  EXPECT_EQ(LowWordSigned(static_cast<uint32_t>(m.lParam)), 3);
  EXPECT_EQ(HighWordSigned(static_cast<uint32_t>(m.lParam)), 4);
  uint32_t before = TickCount();
  // Finding nothing proves that the Char left with its key-down, although the filter named KeyDown
  // alone. The empty look also costs one tick of virtual time.
  EXPECT_FALSE(PeekMessage(&m));
  EXPECT_EQ(TickCount(), before + 1);
  EXPECT_FALSE(PostMessage(99, msg::Close, 0, 0));
  // Paint requests wait as one.
  InvalidateWindow(w);
  InvalidateWindow(w);
  ASSERT_TRUE(PeekMessage(&m, 0, 0, true));
  EXPECT_EQ(m.message, msg::Paint);
  EXPECT_FALSE(PeekMessage(&m));
}

TEST_F(WindowCore, GetMessageAnswersZeroForQuitAndDispatchReachesTheProcedure) {
  uint32_t w = Make();
  PostMessage(w, msg::Close, 0, 0);
  Message m;
  ASSERT_EQ(GetMessage(&m), 1);
  DispatchMessage(m);  // the default answer to Close destroys the window
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(gSeen, (std::vector<std::string>{"16:0", "2:0"}));
  PostQuitMessage(3);
  ASSERT_EQ(GetMessage(&m), 0);
  EXPECT_EQ(m.wParam, 3u);
  // Nothing queued and nothing scripted: a harmless Null rather than a hang.
  ASSERT_EQ(GetMessage(&m), 1);
  EXPECT_EQ(m.message, msg::Null);
}

TEST_F(WindowCore, ClientAreaLeavesTheFrameOfACaptionedWindow) {
  uint32_t w = Make();
  Rect r;
  GetClientRect(w, &r);
  EXPECT_EQ(r.Width(), 105);
  FrameMetrics fm = GetFrameMetrics();
  SetWindowStyle(w, style::Popup | style::Caption | style::SysMenu | style::MinimizeBox);
  // The outer size is built from the wanted client size: a border on both sides, the caption once
  // at the top. The client origin therefore sits one border in, and one border plus the caption
  // down.
  MoveWindow(w, 100, 50, 800 + 2 * fm.frameX, 600 + 2 * fm.frameY + fm.captionY);
  GetClientRect(w, &r);
  EXPECT_EQ(r.Width(), 800);
  EXPECT_EQ(r.Height(), 600);
  int x = 0, y = 0;
  ClientToScreen(w, &x, &y);
  EXPECT_EQ(x, 100 + fm.frameX);
  EXPECT_EQ(y, 50 + fm.frameY + fm.captionY);
  SetWindowFullscreen(w, true);
  EXPECT_TRUE(IsWindowFullscreen(w));
  std::vector<std::string> rec = HeadlessRecord();
  EXPECT_EQ(rec.back(), "fullscreen window=1 on");
}

TEST_F(WindowCore, TheCursorCountShowsWhileZeroOrMore) {
  // The returned value is the count after the call, starting from 0, so two hides need two shows
  // to undo.
  EXPECT_EQ(ShowCursor(false), -1);
  EXPECT_EQ(ShowCursor(false), -2);
  EXPECT_EQ(ShowCursor(true), -1);
  EXPECT_EQ(ShowCursor(true), 0);
}

TEST_F(WindowCore, CaptureIsHeldUntilReleased) {
  uint32_t w = Make();
  EXPECT_EQ(SetCapture(w), 0u);
  EXPECT_EQ(GetCapture(), w);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(WindowCore, KeyStateFollowsInputNowAndMessagesWhenTaken) {
  uint32_t w = Make();
  ShowWindow(w, show::Show);
  ASSERT_TRUE(LoadInputScript("0 keydown 0x10\n"));
  Message m;
  // This look takes nothing, yet it lets the scripted press arrive: the async state changes now,
  // the message-based one only at the removing look below.
  ASSERT_TRUE(PeekMessage(&m));
  EXPECT_LT(GetAsyncKeyState(key::Shift), 0);  // arrived
  EXPECT_GE(GetKeyState(key::Shift), 0);       // not taken yet
  ASSERT_TRUE(PeekMessage(&m, 0, 0, true));
  EXPECT_LT(GetKeyState(key::Shift), 0);
  EXPECT_EQ(GetKeyState(key::Shift) & 1, 1);  // toggled by the press
}

TEST_F(WindowCore, MessageBoxesTakeScriptedAnswersThenDefaults) {
  PushMessageBoxAnswer(answer::Yes);
  EXPECT_EQ(ShowMessageBox(0, "Full screen?", "Plinkar 2", mb::YesNo | mb::IconQuestion), answer::Yes);
  // The one scripted answer is spent, so this box and the later ones fall back to a default for
  // their buttons: No, Cancel, Ok.
  EXPECT_EQ(ShowMessageBox(0, "Again?", "Plinkar 2", mb::YesNo), answer::No);
  EXPECT_EQ(ShowMessageBox(0, "Depth", "T", mb::RetryCancel), answer::Cancel);
  EXPECT_EQ(ShowMessageBox(0, "Note", "T", mb::Ok), answer::Ok);
  std::vector<ShownMessageBox> shown = HeadlessMessageBoxes();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].text, "Full screen?");
  EXPECT_EQ(shown[0].caption, "Plinkar 2");
  EXPECT_EQ(shown[0].flags, mb::YesNo | mb::IconQuestion);
}
