// Virtual-key codes as plain numbers, and the state of the keyboard.
#pragma once

#include <cstdint>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

namespace key {
constexpr int LButton = 0x01;
constexpr int RButton = 0x02;
constexpr int MButton = 0x04;
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Clear = 0x0C;  // the keypad's 5 with Num Lock off
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Alt = 0x12;
constexpr int Pause = 0x13;
constexpr int CapsLock = 0x14;
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int PageUp = 0x21;
constexpr int PageDown = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int PrintScreen = 0x2C;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
constexpr int LWin = 0x5B;
constexpr int RWin = 0x5C;
constexpr int Apps = 0x5D;
constexpr int Numpad0 = 0x60;  // ..Numpad9 = 0x69
constexpr int Multiply = 0x6A;
constexpr int Add = 0x6B;
constexpr int Separator = 0x6C;
constexpr int Subtract = 0x6D;
constexpr int Decimal = 0x6E;
constexpr int Divide = 0x6F;
constexpr int F1 = 0x70;  // ..F12 = 0x7B
constexpr int F10 = 0x79;
constexpr int F12 = 0x7B;
constexpr int NumLock = 0x90;
constexpr int ScrollLock = 0x91;
constexpr int LShift = 0xA0;
constexpr int RShift = 0xA1;
constexpr int LControl = 0xA2;
constexpr int RControl = 0xA3;
constexpr int LAlt = 0xA4;
constexpr int RAlt = 0xA5;
constexpr int Semicolon = 0xBA;  // ;:
constexpr int Plus = 0xBB;       // =+
constexpr int Comma = 0xBC;
constexpr int Minus = 0xBD;
constexpr int Period = 0xBE;
constexpr int Slash = 0xBF;      // /?
constexpr int Grave = 0xC0;      // `~, the key left of 1
constexpr int LBracket = 0xDB;
constexpr int Backslash = 0xDC;
constexpr int RBracket = 0xDD;
constexpr int Quote = 0xDE;
}  // namespace key

// The key as it is now (input that has arrived, whether or not the game has
// taken its message yet). Bit 15 set (a negative value) while the key is down.
int16_t GetAsyncKeyState(int vk);

// The key as of the last message taken from the queue: bit 15 while down,
// bit 0 toggled at every press (Caps Lock and friends).
int16_t GetKeyState(int vk);

// The character a key makes without modifiers on the usual layout ('a' for 'A',
// '`' for the Grave key), or 0 for keys that make none. Used by the headless script.
int CharForKey(int vk, bool shift);

}  // namespace platform

#pragma GCC visibility pop
