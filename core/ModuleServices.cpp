// The engine as the entry points see it; each call is quiet while its singleton is absent.
#include "ModuleServices.h"

#include "EngineFrameClock.h"
#include "platform/msgbox.h"

void UpdateSoundAndMusic() {}
void MuteSoundAndMusic() {}
void UnmuteSoundAndMusic() {}

uint32_t CurrentFrameClock() { return FrameClock(); }
void LatchFrameClock() { SampleFrameClock(); }

bool DisplayMayPaint() { return false; }
void EraseFrame() {}
void FlipFrame() {}
void DrawFrameText(int, int, int, const std::string&) {}
int DisplayFrameRate() { return 0; }
void HideDrawnCursor() {}

std::string MessageText(int) { return std::string(); }

bool AskYesNo(uint32_t window, const std::string& text, const std::string& title) {
  return platform::ShowMessageBox(window, text, title, platform::mb::YesNo | platform::mb::IconQuestion) ==
         platform::answer::Yes;
}
