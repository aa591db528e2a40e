// The input handlers: play takes its keys and clicks first, the UI gets the rest.
#include "InputHandlers.h"

#include <cstdlib>

#include "GameAreaManager.h"
#include "GameUiServices.h"
#include "InputTarget.h"
#include "KeyRepeatDrain.h"
#include "MessageBox.h"
#include "ModuleGlobals.h"
#include "ModuleInput.h"
#include "ProjectInit.h"
#include "Screen.h"
#include "LogoScreen.h"
#include "SettingsFile.h"
#include "platform/keys.h"

int gSteerVelocity = 0;
bool gSteerLeftHeld = false;
bool gSteerRightHeld = false;
uint32_t gLastCheatTime = 0;

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyCtrl = 0x11;
constexpr int kKeySpace = 0x20;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;
constexpr int kKeyF1 = 0x70;
constexpr int kKeyF2 = 0x71;
constexpr int kKeyF5 = 0x74;
constexpr int kKeyF8 = 0x77;

constexpr int kSteerSpeed = 50;
constexpr int kSteerGlide = 10;
constexpr uint32_t kSpawnPauseMs = 1000;

const char kRecordingFile[] = "Data\\Demo\\noname.dem";

// The console key: the key left of 1 as a key code, and the characters it makes.
bool IsConsoleKey(int key) { return key == 0xC0 || key == 0x60 || key == 0x7E; }

void ToUi(int32_t type, int x, int y, int z) {
  if (gAreaManager) gAreaManager->Dispatch(type, x, y, z);
}

bool InGame() { return Targets().InGame(); }

int ConfigInt(const char* key) { return gConfig ? gConfig->GetInt(key, 0) : 0; }

// The pointer as the handlers last stored it.
UiPoint MousePoint() { return UiServices().MousePoint(); }

void PlaceCursorAndPointer(int x, int y) {
  UiServices().SetCursorPos(x, y);
  UiServices().StoreMousePoint(x, y);
}

void WarpPointer(int x, int y) { UiServices().WarpPointer(x, y); }

bool AltDown() { return UiServices().KeyDown(platform::key::Alt); }

// The console can't take keys while it slides or shows, nor play while the game menu is open.
bool GameKeysActive() {
  InputTarget& t = Targets();
  return !t.ConsoleOpen() && t.InGame() && !t.GameMenuShown();
}

// The developer spawns: one kind per key.
const char* SpawnKind(int key) {
  switch (key) {
    case 0x72: return "ball_multi";   // F3
    case 0x73: return "blaster";      // F4
    case 0x74: return "ball_fire";    // F5
    case 0x75: return "ball_triple";  // F6
    case 0x76: return "ship_magnet";  // F7
    case 0x78: return "protection";   // F9
    case 0x79: return "spy";          // F10
    case 0x7A: return "level_end";    // F11
    default: return nullptr;
  }
}

// The developer keys; true when the key was taken.
bool DeveloperKey(int key, bool gameKeys, bool cheats) {
  InputTarget& t = Targets();
  if (key == kKeyF2) {
    if (!cheats) return false;
    t.ExecCommand("nextlevel");
    return true;
  }
  if (key == kKeyF8) {
    if (!gameKeys) return false;
    t.ExecCommand("ss");
    return true;
  }
  const char* kind = SpawnKind(key);
  if (!kind) return false;
  // At most one spawn a second, measured as a difference so the clock's wrap can't stop them.
  const uint32_t now = UiServices().Now();
  if (!cheats || now - gLastCheatTime <= kSpawnPauseMs) return false;
  t.SpawnObject(kind);
  gLastCheatTime = now;
  return true;
}

// Arrows, Ctrl and Space; true when the key was taken.
bool PlayKey(int key, bool gameKeys) {
  const UiPoint mouse = MousePoint();
  if (gameKeys && (key == kKeyLeft || key == kKeyRight)) {
    (key == kKeyLeft ? gSteerLeftHeld : gSteerRightHeld) = true;
    // Only the held key's own repeats go; any other key pressed meanwhile stays.
    DiscardKeyRepeats(key);
    return true;
  }
  if (gameKeys && (key == kKeyUp || key == kKeyDown)) {
    // Through the queue, so a recording keeps it and the same drain turns the aim.
    InputMouseWheel(mouse.x, mouse.y, key == kKeyUp ? -1 : 1);
    return true;
  }
  if (key == kKeyCtrl || (key == kKeySpace && gameKeys)) {
    InputTarget& t = Targets();
    t.BeginAim();
    t.ReleaseOrFire();
    return true;
  }
  return false;
}

}  // namespace

void OnLButtonDownEvent(int x, int y) {
  InputTarget& t = Targets();
  if (t.InGame()) {
    if (t.PlayState() == kPlayWaiting) {
      t.SetPlayState(kPlayPlaying);
      return;
    }
    if (t.BeginAim()) return;
  }
  ToUi(kInputLButtonDown, x, y, 0);
}

void OnLButtonUpEvent(int x, int y) {
  InputTarget& t = Targets();
  if (t.InGame()) {
    if (t.PlayState() == kPlayWaiting) {
      t.SetPlayState(kPlayPlaying);
      return;
    }
    if (t.ReleaseOrFire()) return;
  }
  ToUi(kInputLButtonUp, x, y, 0);
}

void OnMouseWheelEvent(int x, int y, int delta) {
  InputTarget& t = Targets();
  if (t.InGame()) {
    if (t.PlayState() == kPlayWaiting) {
      t.SetPlayState(kPlayPlaying);
      return;
    }
    if (t.RotateAim(delta)) return;
  }
  ToUi(kInputMouseWheel, x, y, delta);
}

void OnDblClkEvent(int x, int y) { ToUi(kInputDblClk, x, y, 0); }
void OnRButtonDownEvent(int x, int y) { ToUi(kInputRButtonDown, x, y, 0); }
void OnRButtonUpEvent(int x, int y) { ToUi(kInputRButtonUp, x, y, 0); }

void OnMouseMoveEvent(int x, int y) {
  InputTarget& t = Targets();
  if (t.InGame()) {
    // The real pointer can't leave the playfield sideways.
    const int clamped = x > kFieldMaxX ? kFieldMaxX : (x < kFieldMinX ? kFieldMinX : x);
    if (clamped != x) {
      x = clamped;
      WarpPointer(x, y);
    }
    t.UpdateAimPath();
    if (gAreaManager && gAreaManager->GetModalTop() && !t.ConsoleOpen()) UiServices().SetCursorVisible(true);
  } else if (!IsCurrentScreen(gLogoScreen)) {
    UiServices().SetCursorVisible(true);
  }
  PlaceCursorAndPointer(x, y);
  ToUi(kInputMouseMove, x, y, 0);
}

void OnMouseLeaveEvent() { UiServices().SetCursorVisible(false); }

void OnKeyUpEvent(int key) {
  // Any release while the ship moves leaves a short glide.
  if (gSteerVelocity != 0) gSteerVelocity = gSteerVelocity < 1 ? -kSteerGlide : kSteerGlide;
  if (key == kKeyLeft) gSteerLeftHeld = false;
  if (key == kKeyRight) gSteerRightHeld = false;

  if (IsConsoleKey(key)) {
    if (gAllowConsole && InGame()) Targets().ToggleConsole();
    return;
  }
  if (key == kKeyF5 && ConfigInt("demo_enabled") != 0) {
    InputTarget& t = Targets();
    if (t.InGame() && t.DemoPlayerExists() && !t.DemoRecording() && !t.DemoPlaying())
      t.StartRecording(kRecordingFile);
    return;
  }
  ToUi(kInputKeyUp, 0, 0, key);
}

void OnKeyDownEvent(int key) {
  InputTarget& t = Targets();
  if (key == kKeyEnter && AltDown()) {
    t.ToggleDisplayMode();
    return;
  }
  // The console opens on the key's release.
  if (IsConsoleKey(key)) return;

  if (key == kKeyEscape) {
    if (IsMessageBoxShown()) {
      CloseMessageBox();
      return;
    }
    if (t.InGame() && t.PlayState() != kPlayGameOver) t.ShowPauseMenu(!t.GameMenuShown());
  }
  if (key == kKeyF1 && t.InGame()) t.ToggleHelp(!t.HelpShown());

  // The first spawn is allowed at once.
  if (gLastCheatTime == 0) gLastCheatTime = UiServices().Now() - (kSpawnPauseMs + 1);
  const bool gameKeys = GameKeysActive();
  const bool cheats = gameKeys && ConfigInt("cheats_enabled") != 0;
  if (DeveloperKey(key, gameKeys, cheats)) return;
  if (PlayKey(key, gameKeys)) return;
  ToUi(kInputKeyDown, 0, 0, key);
}

void SteerByKeyboard() {
  if (gSteerLeftHeld)
    gSteerVelocity = -kSteerSpeed;
  else if (gSteerRightHeld)
    gSteerVelocity = kSteerSpeed;
  else if (gSteerVelocity == 0)
    return;
  if (!InGame()) return;

  const UiPoint mouse = MousePoint();
  int x = mouse.x;
  int v = gSteerVelocity;
  const int step = std::abs(v) / 5 > 0 ? std::abs(v) / 5 : 1;
  if (v >= 0) {
    x += step;
    v -= step;
  } else {
    x -= step;
    v += step;
  }
  gSteerVelocity = v;
  const int16_t newX = LowSigned16(x);
  if (newX >= kFieldMinX && newX <= kFieldMaxX) {
    WarpPointer(x, mouse.y);
    InputMouseMove(x, mouse.y);
  }
}

void DispatchToHandler(const InputEvent& e) {
  switch (e.type) {
    case kInputRButtonDown: OnRButtonDownEvent(e.x, e.y); break;
    case kInputRButtonUp: OnRButtonUpEvent(e.x, e.y); break;
    case kInputLButtonDown: OnLButtonDownEvent(e.x, e.y); break;
    case kInputLButtonUp: OnLButtonUpEvent(e.x, e.y); break;
    case kInputDblClk: OnDblClkEvent(e.x, e.y); break;
    case kInputMouseMove: OnMouseMoveEvent(e.x, e.y); break;
    case kInputMouseWheel: OnMouseWheelEvent(e.x, e.y, e.wheelDelta); break;
    case kInputKeyUp: OnKeyUpEvent(e.keyCode); break;
    case kInputKeyDown: OnKeyDownEvent(e.keyCode); break;
    default: break;
  }
}

void FillInputHandlerTable(InputHandlerTable& h) {
  h.onKeyUp = &OnKeyUpEvent;
  h.onKeyDown = &OnKeyDownEvent;
  h.onLButtonDown = &OnLButtonDownEvent;
  h.onLButtonUp = &OnLButtonUpEvent;
  h.onDblClk = &OnDblClkEvent;
  h.onRButtonDown = &OnRButtonDownEvent;
  h.onRButtonUp = &OnRButtonUpEvent;
  h.onMouseMove = &OnMouseMoveEvent;
  h.onMouseLeave = &OnMouseLeaveEvent;
  h.onMouseWheel = &OnMouseWheelEvent;
}

void ResetInputHandlers() {
  gSteerVelocity = 0;
  gSteerLeftHeld = false;
  gSteerRightHeld = false;
  gLastCheatTime = 0;
}
