// The ten input handlers that queued and replayed events end in.
#pragma once

#include "InputEvent.h"

// In the order the demo player's table keeps them; the game step calls the
// handlers directly, and only demo playback goes through a table. Coordinates arrive already
// sign-extended from 16 bits; key codes and wheel deltas likewise. A null handler
// means its subsystem isn't there, and the event goes nowhere.
struct InputHandlerTable {
  void (*onKeyUp)(int key) = nullptr;
  void (*onKeyDown)(int key) = nullptr;
  void (*onLButtonDown)(int x, int y) = nullptr;
  void (*onLButtonUp)(int x, int y) = nullptr;
  void (*onDblClk)(int x, int y) = nullptr;
  void (*onRButtonDown)(int x, int y) = nullptr;
  void (*onRButtonUp)(int x, int y) = nullptr;
  void (*onMouseMove)(int x, int y) = nullptr;
  void (*onMouseLeave)() = nullptr;
  void (*onMouseWheel)(int x, int y, int delta) = nullptr;
};
