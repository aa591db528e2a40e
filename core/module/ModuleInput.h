// The input entry points: each turns window input into a queued event, under the demo rules.
#pragma once

#include "InputEvent.h"

// Records the event while a demo records, then queues it for the next step.
void QueueInputEvent(const InputEvent& event);

// The bodies of ModuleKeyUp ... ModuleMouseWheel. Arguments are the loader's 32-bit
// words; only their low 16 bits count, signed. All do nothing before start-up has
// finished and after shutdown.
void InputKeyUp(int key);
void InputKeyDown(int key);
void InputLButtonDown(int x, int y);
void InputLButtonUp(int x, int y);
void InputDblClk(int x, int y);
void InputRButtonDown(int x, int y);
void InputRButtonUp(int x, int y);
void InputMouseMove(int x, int y);
void InputMouseWheel(int x, int y, int delta);
// Not queued: the drawn cursor goes at once (unless a demo plays).
void InputMouseLeave();

// Activation works before start-up too: it only touches what exists.
void ActivateModule();
void DeactivateModule();
