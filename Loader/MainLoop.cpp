// The main loop and the pairing of a key-down with the character that follows it.
#include "MainLoop.h"

#include "Application.h"
#include "LoaderLog.h"
#include "LoaderState.h"
#include "platform/clock.h"
#include "platform/messages.h"

using namespace platform;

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
      if (pendingKeyDown != 0) {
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
