// The engine as the entry points see it; each call is quiet while its singleton is absent.
#include "ModuleServices.h"

#include "EngineDSound.h"
#include "EngineDdraw.h"
#include "EngineFrameClock.h"
#include "EngineMp3.h"
#include "EngineStrings.h"
#include "platform/msgbox.h"

void UpdateSoundAndMusic() {
  if (gSound) gSound->Update();
  if (gMp3) gMp3->Update();
}

void MuteSoundAndMusic() {
  if (gSound) gSound->Mute();
  if (gMp3) gMp3->Pause();
}

void UnmuteSoundAndMusic() {
  if (gSound) gSound->Unmute();
  // Resumes only a file that is loaded.
  if (gMp3) gMp3->Run();
}

uint32_t CurrentFrameClock() { return FrameClock(); }
void LatchFrameClock() { SampleFrameClock(); }

// The loading clock clears the flag while its own thread draws.
bool DisplayMayPaint() { return gDdraw && gDdraw->paintEnabled; }
void EraseFrame() { gDdraw->EraseLocked(true); }
void FlipFrame() { gDdraw->FlipLocked(); }

void DrawFrameText(int font, int x, int y, const std::string& text) {
  if (gDdraw) gDdraw->DrawText(font, x, y, text, false, 255);
}

int DisplayFrameRate() { return gDdraw ? gDdraw->frameRate : 0; }

void HideDrawnCursor() {
  if (gDdraw) gDdraw->cursorVisible = false;
}

std::string MessageText(int number) { return gStrings ? gStrings->Get(number) : std::string(); }

bool AskYesNo(uint32_t window, const std::string& text, const std::string& title) {
  return platform::ShowMessageBox(window, text, title, platform::mb::YesNo | platform::mb::IconQuestion) ==
         platform::answer::Yes;
}
