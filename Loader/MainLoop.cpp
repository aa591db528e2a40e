// The main loop and the pairing of a key-down with the character that follows it.
#include "MainLoop.h"

#include "Application.h"
#include "LoaderLog.h"
#include "LoaderState.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/messages.h"

using namespace platform;

namespace {

// Keys such as the arrows, the function keys and the modifiers make no character on
// any layout, so no Char can follow them. A key that may make one waits for the next
// message as usual: an input method may deliver its character a little later.
// With Ctrl held (and no Alt, which AltGr also is) only control characters come, and
// those are queued together with their key.
bool NoCharacterCanFollow(uint16_t vk) {
  if (CharForKey(vk, false) == 0 && CharForKey(vk, true) == 0) return true;
  return GetKeyState(key::Control) < 0 && GetKeyState(key::Alt) >= 0;
}

}  // namespace

void MainLoop() {
  Application& app = Application::Instance();
  Log("======= Main Loop =======");
  while (!app.IsTerminated()) {
    if (isActive) {
      app.Thinking();
      app.Paint();
    } else {
      SleepMs(10);
    }
    Message m;
    if (!PeekMessage(&m)) {
      // A key that makes no character has nothing following it: pass it on now
      // rather than when some later message happens to arrive.
      if (pendingKeyDown != 0 && NoCharacterCanFollow(pendingKeyDown)) {
        uint16_t key = pendingKeyDown;
        pendingKeyDown = 0;
        app.OnKeyDown(key);
      }
      continue;
    }
    if (GetMessage(&m) <= 0) break;
    if (pendingKeyDown != 0) {
      if (m.message == msg::Char) {
        pendingKeyDown = 0;
        app.OnKeyDown(static_cast<int>(m.wParam));
      } else {
        app.OnKeyDown(pendingKeyDown);
        pendingKeyDown = 0;
      }
    }
    if (m.message == msg::KeyDown) pendingKeyDown = static_cast<uint16_t>(m.wParam & 0xFFFF);
    TranslateMessage(m);
    DispatchMessage(m);
  }
  Log("======= End of Loop =======");
}
