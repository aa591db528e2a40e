// Throws away the waiting auto-repeats of a held key, and nothing else.
#include "KeyRepeatDrain.h"

#include "platform/messages.h"

int DiscardKeyRepeats(int virtualKey) {
  using platform::Message;
  namespace msg = platform::msg;
  int removed = 0;
  Message m;
  // Repeats of one key come only while it is the last key pressed, so they all wait
  // in front of any other key's key-down.
  while (platform::PeekMessage(&m, msg::KeyDown, msg::KeyDown, false) &&
         static_cast<int>(m.wParam & 0xFFFF) == virtualKey) {
    platform::PeekMessage(&m, msg::KeyDown, msg::KeyDown, true);
    ++removed;
  }
  return removed;
}
