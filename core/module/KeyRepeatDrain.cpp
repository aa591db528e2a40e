// Throws away the waiting auto-repeats of a held key, and nothing else.
#include "KeyRepeatDrain.h"

#include "platform/messages.h"

int DiscardKeyRepeats(int virtualKey) {
  using platform::Message;
  namespace msg = platform::msg;
  int removed = 0;
  Message m;
  // Repeats of one key come only while it is the last key pressed and still held,
  // so they all wait in front of any other key's key-down and of the key's own
  // key-up; a key-down after that key-up is a new press and must stay.
  while (platform::PeekMessage(&m, msg::KeyDown, msg::KeyUp, false) && m.message == msg::KeyDown &&
         static_cast<int>(m.wParam & 0xFFFF) == virtualKey) {
    platform::PeekMessage(&m, msg::KeyDown, msg::KeyUp, true);
    ++removed;
  }
  return removed;
}
