// One unit of input inside the game: what the entry points queue, demos record and the UI receives.
#pragma once

#include <cstddef>
#include <cstdint>

// The event kinds, numbered as demo files store them.
enum InputEventType : int32_t {
  kInputRButtonDown = 1,
  kInputRButtonUp = 2,
  kInputLButtonDown = 3,
  kInputLButtonUp = 4,
  kInputDblClk = 5,
  kInputMouseMove = 6,
  kInputMouseWheel = 7,
  kInputKeyUp = 8,
  kInputKeyDown = 9,
};

// 16 bytes, field for field as in a demo file: a new event is all zero and the
// entry point fills what its input carries.
struct InputEvent {
  int32_t type = 0;
  int32_t x = 0;
  int32_t y = 0;
  int16_t wheelDelta = 0;
  int16_t keyCode = 0;
};

static_assert(sizeof(InputEvent) == 16, "demo files store input events as 16 bytes");
static_assert(offsetof(InputEvent, type) == 0);
static_assert(offsetof(InputEvent, x) == 4);
static_assert(offsetof(InputEvent, y) == 8);
static_assert(offsetof(InputEvent, wheelDelta) == 12);
static_assert(offsetof(InputEvent, keyCode) == 14);

// The loader hands over whole 32-bit words; only their low 16 bits carry the value,
// signed, so a pointer captured left of the window arrives as a negative x.
inline int16_t LowSigned16(int32_t value) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}

inline InputEvent MakePointerEvent(int32_t type, int32_t x, int32_t y) {
  InputEvent e;
  e.type = type;
  e.x = LowSigned16(x);
  e.y = LowSigned16(y);
  return e;
}

inline InputEvent MakeWheelEvent(int32_t x, int32_t y, int32_t delta) {
  InputEvent e = MakePointerEvent(kInputMouseWheel, x, y);
  e.wheelDelta = LowSigned16(delta);
  return e;
}

inline InputEvent MakeKeyEvent(int32_t type, int32_t key) {
  InputEvent e;
  e.type = type;
  e.keyCode = LowSigned16(key);
  return e;
}
