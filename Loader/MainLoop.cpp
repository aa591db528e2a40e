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

// How long a key that may make a character waits for it before it goes out as its
// virtual-key code: an input method may deliver the character a little after the key,
// but a key must never wait for whatever message happens to come next.
constexpr uint32_t kCharacterWaitMs = 30;

// Keys such as the arrows, the function keys and the modifiers make no character on
// any layout, so no Char can follow them. With Ctrl held (and no Alt, which AltGr
// also is) only control characters come, and those are queued together with their key.
bool NoCharacterCanFollow(uint16_t vk) {
  if (CharForKey(vk, false) == 0 && CharForKey(vk, true) == 0) return true;
  return GetKeyState(key::Control) < 0 && GetKeyState(key::Alt) >= 0;
}

}  // namespace

void MainLoop() {
  Application& app = Application::Instance();
  Log("======= Main Loop =======");
  uint32_t pendingSince = 0;
  while (!app.IsTerminated()) {
    if (isActive) {
      app.Thinking();
      app.Paint();
    } else {
      SleepMs(10);
    }
    Message m;
    if (!PeekMessage(&m)) {
      // A key that makes no character has nothing following it: pass it on now.
      // One that may make a character gets a short while for it to arrive.
      if (pendingKeyDown != 0 &&
          (NoCharacterCanFollow(pendingKeyDown) || TickCount() - pendingSince >= kCharacterWaitMs)) {
        uint16_t key = pendingKeyDown;
        pendingKeyDown = 0;
        app.OnKeyDown(key);
      }
      // Nothing came: give the processor back for a moment rather than spin until the
      // next step is due (full screen the module itself never pauses). A millisecond
      // keeps every step, and so its frame, on time. On the tests' virtual clock the empty
      // look itself has let a millisecond pass.
      if (!IsVirtualClock()) SleepMs(1);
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
    if (m.message == msg::KeyDown) {
      pendingKeyDown = static_cast<uint16_t>(m.wParam & 0xFFFF);
      pendingSince = TickCount();
    }
    TranslateMessage(m);
    DispatchMessage(m);
  }
  Log("======= End of Loop =======");
}
