// Window messages: the numbers the game knows them by, and the one message queue.
#pragma once

#include <cstdint>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// Message numbers, as plain values (the game compares them with these).
namespace msg {
constexpr uint32_t Null = 0x0000;
constexpr uint32_t Destroy = 0x0002;
constexpr uint32_t Activate = 0x0006;
constexpr uint32_t Paint = 0x000F;
constexpr uint32_t Close = 0x0010;
constexpr uint32_t Quit = 0x0012;
constexpr uint32_t NcMouseMove = 0x00A0;
constexpr uint32_t KeyDown = 0x0100;
constexpr uint32_t KeyUp = 0x0101;
constexpr uint32_t Char = 0x0102;
constexpr uint32_t SysKeyDown = 0x0104;
constexpr uint32_t SysKeyUp = 0x0105;
constexpr uint32_t MouseMove = 0x0200;
constexpr uint32_t LButtonDown = 0x0201;
constexpr uint32_t LButtonUp = 0x0202;
constexpr uint32_t LButtonDblClk = 0x0203;
constexpr uint32_t RButtonDown = 0x0204;
constexpr uint32_t RButtonUp = 0x0205;
constexpr uint32_t RButtonDblClk = 0x0206;
constexpr uint32_t MButtonDown = 0x0207;
constexpr uint32_t MButtonUp = 0x0208;
constexpr uint32_t MouseWheel = 0x020A;
constexpr uint32_t MouseLeave = 0x02A3;
}  // namespace msg

// Activation states carried in the low word of an Activate message's wParam.
constexpr uint32_t kInactive = 0;
constexpr uint32_t kActive = 1;

// Button and modifier flags carried in the wParam of mouse messages.
namespace mk {
constexpr uint32_t LButton = 0x0001;
constexpr uint32_t RButton = 0x0002;
constexpr uint32_t Shift = 0x0004;
constexpr uint32_t Control = 0x0008;
constexpr uint32_t MButton = 0x0010;
}  // namespace mk

constexpr int kWheelDelta = 120;  // one notch of the wheel

struct Message {
  uint32_t window = 0;   // 32-bit window id, 0 for thread messages (Quit)
  uint32_t message = 0;
  uint32_t wParam = 0;
  int32_t lParam = 0;
  uint32_t time = 0;     // TickCount when it was queued
};

// The point of a mouse message: x in the low word, y in the high word, both signed.
inline int32_t MakePointParam(int x, int y) {
  return static_cast<int32_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}
inline int LowWordSigned(uint32_t v) { return static_cast<int16_t>(v & 0xFFFF); }
inline int HighWordSigned(uint32_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFF); }

// Looks at the queue after taking in what the backend has (window events, input,
// the headless script). FIRST..LAST filters by message number (0, 0: everything).
// With REMOVE the message found is taken out. False when nothing matches.
// On the headless backend an empty look (nothing found) advances the virtual clock
// by 1 ms, so a loop that only polls still sees time pass.
bool PeekMessage(Message* out, uint32_t first = 0, uint32_t last = 0, bool remove = false);

// Takes the next message, waiting for one. Returns 0 for Quit, -1 on failure
// (no window system), 1 otherwise. On the headless backend with nothing queued and
// nothing left in the script, it waits on the virtual clock for at most 10 s of
// virtual time and then answers a Null message rather than hang a test.
int GetMessage(Message* out);

// Input messages are already complete: a key that makes a character is followed by
// its Char message in the queue, so this does nothing. Kept so the loop reads as usual.
void TranslateMessage(const Message& m);

// Calls the procedure of the message's window; returns its result (0 without one).
int32_t DispatchMessage(const Message& m);

// Appends a message to the queue; safe from any thread. False for an unknown window.
bool PostMessage(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam);

// Calls WINDOW's procedure at once, on this thread (as a sent message).
int32_t SendMessage(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam);

// Queues Quit with CODE in wParam.
void PostQuitMessage(int code);

}  // namespace platform

#pragma GCC visibility pop
