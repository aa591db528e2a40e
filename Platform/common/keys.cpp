// The keyboard's state: as it is now, and as of the last message taken.
#include "platform/keys.h"

#include <atomic>

#include "common/window_backend.h"
#include "platform/messages.h"

namespace platform {
namespace {

// Holds two tables indexed by key code. SetAsyncKey writes the first directly, while
// NoteMessageTaken moves the second as messages are taken, so GetKeyState agrees with the message
// being handled even when GetAsyncKeyState is already ahead. CharForKey uses neither table; it
// maps a code and the shift flag to a character.
std::atomic<uint8_t> gAsync[256];
std::atomic<uint8_t> gSync[256];  // 0x80 down, 0x01 toggle

void SetSync(int vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  uint8_t old = gSync[vk].load();
  uint8_t now = old;
  if (down) {
    // Only a press from the up state flips the toggle, so auto-repeat doesn't. Press, repeat,
    // release, press, release gives 0x81, 0x81, 0x01, 0x80, 0x00.
    if (!(old & 0x80)) now ^= 0x01;
    now |= 0x80;
  } else {
    now &= static_cast<uint8_t>(~0x80);
  }
  gSync[vk].store(now);
}

}  // namespace

namespace detail {

void SetAsyncKey(int vk, bool down) {
  if (vk > 0 && vk < 256) gAsync[vk].store(down ? 1 : 0);
}

bool AsyncKeyDown(int vk) { return vk > 0 && vk < 256 && gAsync[vk].load() != 0; }

void NoteMessageTaken(const Message& m) {
  int vk = static_cast<int>(m.wParam & 0xFF);
  switch (m.message) {
    case msg::KeyDown:
    case msg::SysKeyDown: SetSync(vk, true); break;
    case msg::KeyUp:
    case msg::SysKeyUp: SetSync(vk, false); break;
    // A double-click message stands in for the second press, so it must count as down too.
    case msg::LButtonDown: case msg::LButtonDblClk: SetSync(key::LButton, true); break;
    case msg::LButtonUp: SetSync(key::LButton, false); break;
    case msg::RButtonDown: case msg::RButtonDblClk: SetSync(key::RButton, true); break;
    case msg::RButtonUp: SetSync(key::RButton, false); break;
    default: break;
  }
}

void ResetKeys() {
  for (int i = 0; i < 256; ++i) {
    gAsync[i].store(0);
    gSync[i].store(0);
  }
}

}  // namespace detail

int16_t GetAsyncKeyState(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  // Only the sign bit is ever set here; there is no toggle bit as in GetKeyState.
  return detail::AsyncKeyDown(vk) ? static_cast<int16_t>(0x8000) : 0;
}

int16_t GetKeyState(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  uint8_t s = gSync[vk].load();
  // 0xFF80 makes the result negative while the key is down: down and toggled gives 0xFF81, which
  // is -127, and up but toggled gives 1.
  uint16_t v = static_cast<uint16_t>(((s & 0x80) ? 0xFF80 : 0) | (s & 0x01));
  return static_cast<int16_t>(v);
}

int CharForKey(int vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk + 32;
  if (vk >= '0' && vk <= '9') {
    // Indexed by the digit, from 0: shifted '2' gives '@'.
    static const char kShifted[] = ")!@#$%^&*(";
    return shift ? kShifted[vk - '0'] : vk;
  }
  if (vk >= key::Numpad0 && vk <= key::Numpad0 + 9) return '0' + (vk - key::Numpad0);
  switch (vk) {
    case key::Space: return ' ';
    case key::Return: return 0x0D;
    case key::Escape: return 0x1B;
    case key::Back: return 0x08;
    case key::Tab: return 0x09;
    case key::Multiply: return '*';
    case key::Add: return '+';
    case key::Subtract: return '-';
    case key::Decimal: return '.';
    case key::Divide: return '/';
    case key::Semicolon: return shift ? ':' : ';';
    case key::Plus: return shift ? '+' : '=';
    case key::Comma: return shift ? '<' : ',';
    case key::Minus: return shift ? '_' : '-';
    case key::Period: return shift ? '>' : '.';
    case key::Slash: return shift ? '?' : '/';
    case key::Grave: return shift ? '~' : '`';
    case key::LBracket: return shift ? '{' : '[';
    case key::Backslash: return shift ? '|' : '\\';
    case key::RBracket: return shift ? '}' : ']';
    case key::Quote: return shift ? '"' : '\'';
    default: return 0;
  }
}

}  // namespace platform
