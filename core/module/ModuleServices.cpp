// The engine as the entry points see it: thin forwards to the services seam until the callers move over.
#include "ModuleServices.h"

#include "GameUiServices.h"

void UpdateSoundAndMusic() { UiServices().UpdateSound(); }
void MuteSoundAndMusic() { UiServices().MuteSound(); }
void UnmuteSoundAndMusic() { UiServices().UnmuteSound(); }

uint32_t CurrentFrameClock() { return UiServices().Now(); }
void LatchFrameClock() { UiServices().LatchClock(); }

bool DisplayMayPaint() { return UiServices().MayPaint(); }
void EraseFrame() { UiServices().EraseFrame(); }
void FlipFrame() { UiServices().FlipFrame(); }

void DrawFrameText(int font, int x, int y, const std::string& text) {
  UiServices().DrawText(font, x, y, text, false, 255);
}

int DisplayFrameRate() { return UiServices().FrameRate(); }
void HideDrawnCursor() { UiServices().SetCursorVisible(false); }
std::string MessageText(int number) { return UiServices().Message(number); }

bool AskYesNo(uint32_t window, const std::string& text, const std::string& title) {
  return UiServices().AskYesNo(window, text, title);
}
