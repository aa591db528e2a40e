// The input handlers: which keys and clicks play takes, what reaches the UI, the clamp and the steering.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeUiServices.h"
#include "GameArea.h"
#include "GameAreaManager.h"
#include "InputHandlers.h"
#include "InputQueue.h"
#include "InputTarget.h"
#include "MessageBox.h"
#include "ModuleGlobals.h"
#include "GameUiServices.h"
#include "TestSupport.h"
#include "SettingsFile.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

// Calls the input handlers directly, without the game step, and compares what they ask of play
// with what they let through to the UI. FakeTarget stands in for play and one area over the whole
// window for the UI; both write to this one trace, so the order between the two sides is checked
// too. Steering, the time of the last cheat and the input queue are globals that outlast a handler
// call, so the tables reset what their rows would otherwise inherit. Arrow keys and steering act
// through gInputQueue, which the tests inspect or drain themselves.
std::vector<std::string> gTrace;
void Trace(const std::string& s) { gTrace.push_back(s); }

// Play as the handlers see it, every request written down.
class FakeTarget : public InputTarget {
 public:
  bool inGame = true;
  int state = kPlayPlaying;
  // The answers play gives to clicks and the wheel: true means the event is used up, false lets it
  // go on to the UI. The request is traced either way.
  bool aimTakes = false, releaseTakes = false, rotateTakes = false;
  bool console = false, menu = false, help = false;
  bool demoPlayer = true, recording = false, playing = false;

  bool InGame() override { return inGame; }
  int PlayState() override { return state; }
  // Stores the state as well as tracing it, so a handler called next sees the change, as the press
  // and release at the end of the waiting test need.
  void SetPlayState(int s) override {
    state = s;
    Trace("state " + std::to_string(s));
  }
  bool BeginAim() override {
    Trace("aim");
    return aimTakes;
  }
  bool ReleaseOrFire() override {
    Trace("release");
    return releaseTakes;
  }
  bool RotateAim(int delta) override {
    Trace("rotate " + std::to_string(delta));
    return rotateTakes;
  }
  // Leaves no trace, so these tests do not show whether or when a handler calls it.
  void UpdateAimPath() override {}
  bool ConsoleOpen() override { return console; }
  void ToggleConsole() override { Trace("console"); }
  void ToggleDisplayMode() override { Trace("display"); }
  bool GameMenuShown() override { return menu; }
  void ShowPauseMenu(bool show) override { Trace(show ? "menu show" : "menu hide"); }
  bool HelpShown() override { return help; }
  void ToggleHelp(bool show) override { Trace(show ? "help show" : "help hide"); }
  void ExecCommand(const std::string& line) override { Trace("exec " + line); }
  void SpawnObject(const std::string& kind) override { Trace("spawn " + kind); }
  bool DemoPlayerExists() override { return demoPlayer; }
  bool DemoRecording() override { return recording; }
  bool DemoPlaying() override { return playing; }
  void StartRecording(const std::string& file) override { Trace("record " + file); }
};

int32_t Proc(uint32_t, uint32_t, uint32_t, int32_t) { return 0; }

// Writes a key as type and key code, the code arriving in z, and a pointer event as type and
// position, with the wheel's delta added from z. Key 112 going down gives "ui 9 112"; a wheel turn
// gives "ui 7 10,20 -120". Esc, Left and Right show up through their own callbacks instead.
void UiEvent(GameArea*, int32_t type, int32_t x, int32_t y, int32_t z, bool* handled) {
  const bool key = type == kInputKeyDown || type == kInputKeyUp;
  Trace("ui " + std::to_string(type) + (key ? " " + std::to_string(z) : " " + std::to_string(x) + "," + std::to_string(y)) +
        (type == kInputMouseWheel ? " " + std::to_string(z) : ""));
  *handled = true;
}

class InputHandlersTest : public ::testing::Test, public uitest::UiFixture {
 protected:
  std::unique_ptr<testsupport::HeadlessWindow> window_;

  void SetUp() override {
    platform::ResetHeadless();
    // Far enough from zero that a last cheat time of 0 lies more than a second back, so the first
    // developer key of a test is not refused.
    platform::SetVirtualClock(50000);
    window_ = std::make_unique<testsupport::HeadlessWindow>(800, 600, &Proc);
    gMainWindow = window_->Id();
    ui.mouse = {300, 300};
    gConfig = new SettingsFile();
    area = new GameArea();
    gAreaManager->Register(area);
    // Reaches past the playfield's right edge at 600, so a move to x 700 off play still lands on
    // the area and is traced.
    area->SetRect(0, 0, 800, 600);
    area->onEvent = &UiEvent;
    area->onEscape = [](GameArea*) { Trace("ui esc"); };
    area->onLeft = [](GameArea*) { Trace("ui left"); };
    area->onRight = [](GameArea*) { Trace("ui right"); };
    area->Show();
    area->SetFocus();
    InstallInputTarget(&play);
    ResetInputHandlers();
    gInputQueue.Clear();
    gAllowConsole = true;
    gModuleInitialized = true;
    // Cleared last, so whatever showing and focusing the area may have traced does not count
    // against a test.
    gTrace.clear();
  }
  void TearDown() override {
    // Done while the input target and the settings still exist, since closing the box can send
    // events to the UI.
    if (IsMessageBoxShown()) CloseMessageBox();
    InstallInputTarget(nullptr);
    delete gConfig;
    gConfig = nullptr;
    gModuleInitialized = false;
    gAllowConsole = false;
    gInputQueue.Clear();
    ResetInputHandlers();
    gMainWindow = 0;
    platform::ResetHeadless();
  }

  // The queued pointer moves reach the handler, as at the start of the next step.
  void DrainMoves() {
    // The size is read again on each pass, so a move queued by the handler itself is handled in
    // the same drain. Events of other types are dropped by the Clear.
    for (size_t i = 0; i < gInputQueue.Size(); ++i) {
      const InputEvent e = gInputQueue.At(i);
      if (e.type == kInputMouseMove) OnMouseMoveEvent(e.x, e.y);
    }
    gInputQueue.Clear();
  }

  // Hands over the warps since the last call and forgets them, so a call that ignores the result
  // serves as a reset.
  std::vector<std::string> Warps() {
    std::vector<std::string> warps;
    for (const UiPoint& p : ui.warps) warps.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
    ui.warps.clear();
    return warps;
  }

  FakeTarget play;
  GameArea* area = nullptr;
};

}  // namespace

// Play refuses both the aim and the release here, yet Ctrl and Space in play do not fall through
// to the UI, unlike a refused mouse click.
TEST_F(InputHandlersTest, KeyDownTable) {
  struct Case {
    const char* name;
    int key;
    bool inGame, menu, console, cheats;
    int state;
    std::vector<std::string> trace;
  };
  // Key codes and character codes share one number range, so a typed character can act as a key:
  // 'p' is 0x70 like F1, 'w' is 0x77 like F8, 'z' is 0x7A like F11 and '%' is 0x25 like Left.
  const Case cases[] = {
      {"F1 in play: help, then the UI", 0x70, true, false, false, false, 2, {"help show", "ui 9 112"}},
      {"the letter p is F1", 'p', true, false, false, false, 2, {"help show", "ui 9 112"}},
      {"F1 off play: the UI only", 0x70, false, false, false, false, 0, {"ui 9 112"}},
      {"F8 in play: a screenshot", 0x77, true, false, false, false, 2, {"exec ss"}},
      {"the letter w is F8", 'w', true, false, false, false, 2, {"exec ss"}},
      {"F8 with the game menu open", 0x77, true, true, false, false, 4, {"ui 9 119"}},
      {"F8 under the console", 0x77, true, false, true, false, 2, {"ui 9 119"}},
      {"F2 with cheats: next level", 0x71, true, false, false, true, 2, {"exec nextlevel"}},
      {"F2 without cheats", 0x71, true, false, false, false, 2, {"ui 9 113"}},
      {"F3 with cheats", 0x72, true, false, false, true, 2, {"spawn ball_multi"}},
      {"the letter z is F11", 'z', true, false, false, true, 2, {"spawn level_end"}},
      {"F3 with cheats, game menu open", 0x72, true, true, false, true, 4, {"ui 9 114"}},
      {"F3 without cheats", 0x72, true, false, false, false, 2, {"ui 9 114"}},
      {"Ctrl in play", 0x11, true, false, false, false, 2, {"aim", "release"}},
      {"Ctrl off play still asks", 0x11, false, false, false, false, 0, {"aim", "release"}},
      {"Space in play", 0x20, true, false, false, false, 2, {"aim", "release"}},
      {"Space with the game menu open", 0x20, true, true, false, false, 4, {"ui 9 32"}},
      {"Space off play", 0x20, false, false, false, false, 0, {"ui 9 32"}},
      {"Esc in play opens the menu", 27, true, false, false, false, 2, {"menu show", "ui esc"}},
      {"Esc with the menu open closes it", 27, true, true, false, false, 4, {"menu hide", "ui esc"}},
      {"Esc after game over", 27, true, false, false, false, 6, {"ui esc"}},
      {"the console key goes nowhere on its press", 0xC0, true, false, false, false, 2, {}},
      {"nor its character", 0x60, true, false, false, false, 2, {}},
      {"Left in play steers", 0x25, true, false, false, false, 2, {}},
      {"the character % is Left", '%', true, false, false, false, 2, {}},
      {"Left off play", 0x25, false, false, false, false, 0, {"ui left"}},
      {"Enter alone reaches the UI", 13, true, false, false, false, 2, {"ui 9 13"}},
      {"a letter", 'a', true, false, false, false, 2, {"ui 9 97"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play.inGame = c.inGame;
    play.menu = c.menu;
    play.console = c.console;
    play.state = c.state;
    gConfig->SetInt("cheats_enabled", c.cheats ? 1 : 0);
    // The clock stands still through the table. Without this the F11 row would come 0 ms after the
    // F3 spawn, be refused as too soon and go to the UI.
    gLastCheatTime = 0;
    // The press sets this flag and the table sends no key up, so a Left row would leave it set for
    // the rows after it.
    gSteerLeftHeld = false;
    gTrace.clear();
    OnKeyDownEvent(c.key);
    EXPECT_EQ(c.trace, gTrace);
    // The '%' row passes this check as well, because its code equals 0x25. Left off play must
    // leave the flag clear.
    EXPECT_EQ(c.key == 0x25 && c.inGame, gSteerLeftHeld);
  }
}

// The handler does not turn the aim itself but queues a wheel event of -1 for Up and +1 for Down,
// placed at the pointer, here x 300. The trace stays empty because nothing drains the queue.
TEST_F(InputHandlersTest, UpAndDownTurnTheAimThroughTheQueue) {
  OnKeyDownEvent(0x26);
  OnKeyDownEvent('(');  // the character ( is Down
  ASSERT_EQ(2u, gInputQueue.Size());
  EXPECT_EQ(kInputMouseWheel, gInputQueue.At(0).type);
  EXPECT_EQ(-1, gInputQueue.At(0).wheelDelta);
  EXPECT_EQ(300, gInputQueue.At(0).x);
  EXPECT_EQ(1, gInputQueue.At(1).wheelDelta);
  EXPECT_TRUE(gTrace.empty());
}

TEST_F(InputHandlersTest, AltEnterSwitchesTheDisplayOnEveryScreen) {
  // Alt is looked up in the UI's key state and is not part of the key event, so it has to be down
  // before Enter is sent. Enter then does not reach the UI.
  ui.keysDown.insert(platform::key::Alt);
  for (bool inGame : {true, false}) {
    play.inGame = inGame;
    gTrace.clear();
    OnKeyDownEvent(13);
    EXPECT_EQ(std::vector<std::string>{"display"}, gTrace);
  }
}

TEST_F(InputHandlersTest, EscWithTheMessageBoxShownOnlyClosesIt) {
  ShowMessageBox("Note");
  gTrace.clear();
  OnKeyDownEvent(27);
  EXPECT_FALSE(IsMessageBoxShown());
  // Finding the text at position 0 is a starts-with test. Only pointer moves, type 6, may appear,
  // so a "menu show" or "ui esc" fails here.
  for (const std::string& t : gTrace) EXPECT_EQ(0u, t.rfind("ui 6 ", 0)) << t;  // only the hover of the closing
}

// The first spawn is at 50000. At 51000 exactly 1000 ms have passed and the key goes to the UI
// instead; at 51001 it spawns. The refused press must not restart the wait, or the last one would
// come 1 ms after it. The wait is shared between different spawn keys.
TEST_F(InputHandlersTest, DeveloperSpawnsAtMostOneASecond) {
  gConfig->SetInt("cheats_enabled", 1);
  OnKeyDownEvent(0x72);
  platform::AdvanceVirtualClock(1000);
  OnKeyDownEvent(0x72);  // exactly a second later: too soon
  platform::AdvanceVirtualClock(1);
  OnKeyDownEvent(0x78);
  EXPECT_EQ((std::vector<std::string>{"spawn ball_multi", "ui 9 114", "spawn protection"}), gTrace);
}

// The console opens on the key's release, while its press is swallowed in the key down table. With
// demo_enabled on, F5 is used up even when it cannot record, so the UI hears nothing of it.
TEST_F(InputHandlersTest, KeyUpTable) {
  struct Case {
    const char* name;
    int key;
    bool inGame, demoEnabled, allowConsole, recording, playing;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {"F5 without demo_enabled is a key", 0x74, true, false, false, false, false, {"ui 8 116"}},
      {"F5 in play records", 0x74, true, true, false, false, false, {"record Data\\Demo\\noname.dem"}},
      {"F5 off play does nothing at all", 0x74, false, true, false, false, false, {}},
      {"F5 while recording does nothing", 0x74, true, true, false, true, false, {}},
      {"F5 while a demo plays does nothing", 0x74, true, true, false, false, true, {}},
      {"the console key opens the console", 0xC0, true, false, true, false, false, {"console"}},
      {"not without Allow_Console", 0xC0, true, false, false, false, false, {}},
      {"nor off play", 0x7E, false, false, true, false, false, {}},
      {"another key", 0x41, true, false, false, false, false, {"ui 8 65"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play.inGame = c.inGame;
    play.recording = c.recording;
    play.playing = c.playing;
    gAllowConsole = c.allowConsole;
    gConfig->SetInt("demo_enabled", c.demoEnabled ? 1 : 0);
    gTrace.clear();
    OnKeyUpEvent(c.key);
    EXPECT_EQ(c.trace, gTrace);
  }
}

// While waiting, the event is spent on moving the state to 2: no aim, release or turn is asked for
// and the UI gets nothing. In play the request comes first, and the UI hears of the event only if
// play refuses it.
TEST_F(InputHandlersTest, TheWaitingStateTakesOnlyTheFirstClickOrTurn) {
  struct Case {
    const char* name;
    int which;  // 0 press, 1 release, 2 wheel
    int state;
    bool takes;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {"press while waiting", 0, kPlayWaiting, false, {"state 2"}},
      {"release while waiting", 1, kPlayWaiting, false, {"state 2"}},
      {"wheel while waiting", 2, kPlayWaiting, false, {"state 2"}},
      {"press in play, aim taken", 0, kPlayPlaying, true, {"aim"}},
      {"release in play, ball released", 1, kPlayPlaying, true, {"release"}},
      {"wheel in play, aim turned", 2, kPlayPlaying, true, {"rotate -120"}},
      {"press in play, not taken", 0, kPlayPlaying, false, {"aim", "ui 3 10,20"}},
      {"release in play, not taken", 1, kPlayPlaying, false, {"release", "ui 4 10,20"}},
      {"wheel in play, not taken", 2, kPlayPlaying, false, {"rotate -120", "ui 7 10,20 -120"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play.state = c.state;
    // One value can set all three answers because each row calls a single handler.
    play.aimTakes = play.releaseTakes = play.rotateTakes = c.takes;
    gTrace.clear();
    if (c.which == 0) OnLButtonDownEvent(10, 20);
    if (c.which == 1) OnLButtonUpEvent(10, 20);
    if (c.which == 2) OnMouseWheelEvent(10, 20, -120);
    EXPECT_EQ(c.trace, gTrace);
  }
  // The release after the press that started play lets the ball go.
  play.state = kPlayWaiting;
  play.releaseTakes = true;
  gTrace.clear();
  // The press moves the fake's state from waiting to 2, so the release already finds play running
  // and asks to let the ball go. Waiting uses up one event, not a press and release pair.
  OnLButtonDownEvent(10, 20);
  OnLButtonUpEvent(10, 20);
  EXPECT_EQ((std::vector<std::string>{"state 2", "release"}), gTrace);
}

TEST_F(InputHandlersTest, OffPlayEveryClickGoesToTheUi) {
  // The play state stays at kPlayPlaying, so it is InGame alone that keeps the handlers from
  // asking play for anything.
  play.inGame = false;
  OnLButtonDownEvent(1, 2);
  OnLButtonUpEvent(1, 2);
  OnDblClkEvent(3, 4);
  OnRButtonDownEvent(5, 6);
  OnRButtonUpEvent(7, 8);
  OnMouseWheelEvent(9, 9, 120);
  EXPECT_EQ((std::vector<std::string>{"ui 3 1,2", "ui 4 1,2", "ui 5 3,4", "ui 1 5,6", "ui 2 7,8", "ui 7 9,9 120"}),
            gTrace);
}

// In play x is held within 0 to 600, both ends included, and the real pointer is warped only when
// the clamp changed something: 700 becomes 600 with a warp, while 600 itself needs none. Off play
// 700 passes unchanged.
TEST_F(InputHandlersTest, InPlayThePointerKeepsToThePlayfield) {
  struct Case {
    bool inGame;
    int x;
    int placed;
    std::vector<std::string> warps;
  };
  const Case cases[] = {
      {true, 700, 600, {"600,300"}},
      {true, -5, 0, {"0,300"}},
      {true, 600, 600, {}},
      {true, 250, 250, {}},
      {false, 700, 700, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    play.inGame = c.inGame;
    Warps();
    gTrace.clear();
    OnMouseMoveEvent(c.x, 300);
    EXPECT_EQ(c.placed, ui.CursorPos().x);
    // Holds for rows without a warp too: a move to 250 must reach the UI's own pointer position
    // although the real pointer is left alone.
    EXPECT_EQ(c.placed, ui.mouse.x);
    EXPECT_EQ(300, ui.CursorPos().y);
    EXPECT_EQ(c.warps, Warps());
    // Must stop the test on an empty trace, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(gTrace.empty());
    EXPECT_EQ("ui 6 " + std::to_string(c.placed) + ",300", gTrace.back());
  }
}

TEST_F(InputHandlersTest, AMoveShowsTheCursorOffPlayAndUnderAModalAreaInPlay) {
  struct Case {
    const char* name;
    bool inGame, modal, console;
    bool shown;
  };
  const Case cases[] = {
      {"off play", false, false, false, true},
      {"in play", true, false, false, false},
      {"in play under a modal area", true, true, false, true},
      {"in play under a modal area with the console open", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play.inGame = c.inGame;
    play.console = c.console;
    if (c.modal) gAreaManager->PushModal(area);
    // Hidden before each move, so a visible cursor can only come from the move under test.
    ui.cursorVisible = false;
    OnMouseMoveEvent(100, 100);
    EXPECT_EQ(c.shown, ui.cursorVisible);
    if (c.modal) gAreaManager->PopModal();
  }
  OnMouseLeaveEvent();
  EXPECT_FALSE(ui.cursorVisible);
}

TEST_F(InputHandlersTest, SteeringTable) {
  struct Case {
    const char* name;
    bool left, right;
    int heldSteps;
    std::vector<int> xs;  // the pointer after each step, the glide after the release included
  };
  // A held step moves 10 pixels, and the glide after the release adds 10 more: one step of 2,
  // eight of 1, then none. Right held three steps goes 300 to 330, then 332 and on to 340; the
  // repeated last value shows that the pointer has come to rest.
  const Case cases[] = {
      {"Right held three steps, then the glide", false, true, 3,
       {310, 320, 330, 332, 333, 334, 335, 336, 337, 338, 339, 340, 340}},
      {"Left held two steps", true, false, 2, {290, 280, 278, 277, 276, 275, 274, 273, 272, 271, 270, 270}},
      {"both held: Left wins", true, true, 1, {290, 288, 287, 286, 285, 284, 283, 282, 281, 280, 280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetInputHandlers();
    ui.mouse = {300, 300};
    if (c.left) OnKeyDownEvent(0x25);
    if (c.right) OnKeyDownEvent(0x27);
    std::vector<int> xs;
    for (size_t step = 0; step < c.xs.size(); ++step) {
      // The key goes up before the steering of this step, so the step with index heldSteps is
      // already the first of the glide.
      if (step == static_cast<size_t>(c.heldSteps)) {
        if (c.left) OnKeyUpEvent(0x25);
        if (c.right) OnKeyUpEvent(0x27);
      }
      SteerByKeyboard();
      // Steering queues its move, so the move has to be handled before the pointer is read and
      // before the next step starts from it.
      DrainMoves();
      xs.push_back(ui.mouse.x);
    }
    EXPECT_EQ(c.xs, xs);
    EXPECT_EQ(0, gSteerVelocity);
  }
}

// Steering skips a step that would cross the edge, where a mouse move past it is clamped: from 595
// the pointer stays at 595 and does not go to 600.
TEST_F(InputHandlersTest, SteeringStopsAtTheFieldsEdgeAndOffPlay) {
  ui.mouse = {595, 300};
  OnKeyDownEvent(0x27);
  SteerByKeyboard();
  DrainMoves();
  EXPECT_EQ(595, ui.mouse.x);  // 605 would leave the field: no move at all
  play.inGame = false;
  ui.mouse = {300, 300};
  SteerByKeyboard();
  // The queue was emptied by the drain above, so a size of 0 shows that steering off play queued
  // nothing.
  EXPECT_EQ(0u, gInputQueue.Size());
  // Leaving play does not zero the velocity: with Right still held it reads 50 after the call.
  EXPECT_EQ(50, gSteerVelocity);
}

// Works on the window's message queue, not on gInputQueue. Handling Left takes the waiting Left
// presses out of that queue, so a held arrow does not pile up repeats, while the Space press
// posted behind them must survive.
TEST_F(InputHandlersTest, HoldingAnArrowDropsItsRepeatsButNoOtherKey) {
  namespace msg = platform::msg;
  platform::PostMessage(gMainWindow, msg::KeyDown, platform::key::Left, 0);
  platform::PostMessage(gMainWindow, msg::KeyDown, platform::key::Left, 0);
  platform::PostMessage(gMainWindow, msg::KeyDown, platform::key::Space, 0);
  OnKeyDownEvent(0x25);
  platform::Message m;
  // The last argument removes the message as it is read, so the second peek finds the queue empty
  // only if both Left presses are gone.
  ASSERT_TRUE(platform::PeekMessage(&m, 0, 0, true));
  EXPECT_EQ(msg::KeyDown, m.message);
  EXPECT_EQ(static_cast<uint32_t>(platform::key::Space), m.wParam);
  EXPECT_FALSE(platform::PeekMessage(&m, 0, 0, true));
}
