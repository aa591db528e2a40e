// The ten handlers every queued or replayed input event ends in, and keyboard steering.
#pragma once

#include <cstdint>

#include "InputEvent.h"
#include "InputHandlerTable.h"

// Play gets the first pick of each event; what it leaves goes to the UI as an
// event of the same type. Key-downs carry the character code for keys that make
// one, so the letters p to z act as F1 to F11 in play; key-ups carry key codes.
void OnKeyUpEvent(int key);
void OnKeyDownEvent(int key);
void OnLButtonDownEvent(int x, int y);
void OnLButtonUpEvent(int x, int y);
void OnDblClkEvent(int x, int y);
void OnRButtonDownEvent(int x, int y);
void OnRButtonUpEvent(int x, int y);
void OnMouseMoveEvent(int x, int y);
void OnMouseLeaveEvent();
void OnMouseWheelEvent(int x, int y, int delta);

// Hands one queued event to the handler of its type; unknown types are skipped.
void DispatchToHandler(const InputEvent& event);

// The ten handlers in the demo player's order.
void FillInputHandlerTable(InputHandlerTable& table);

// Once per step: held arrows move the pointer 10 pixels a step; after the release
// it glides 10 pixels more over 9 steps.
void SteerByKeyboard();

// The steering and the cheat clock; they live as long as the module, across screens.
extern int gSteerVelocity;
extern bool gSteerLeftHeld;
extern bool gSteerRightHeld;
extern uint32_t gLastCheatTime;

// The playfield's x range, which the pointer keeps to in play.
constexpr int kFieldMinX = 0;
constexpr int kFieldMaxX = 600;

// Forgets the steering and the cheat clock, as at load (tests, and a new module).
void ResetInputHandlers();
