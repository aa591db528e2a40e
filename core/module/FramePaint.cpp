// One frame of the module, in the order the screens expect to be drawn over.
#include "FramePaint.h"

#include <string>

#include "DemoManager.h"
#include "GameStep.h"
#include "GameAreaManager.h"
#include "InputTarget.h"
#include "ModuleGlobals.h"
#include "GameUiServices.h"
#include "platform/present.h"

uint32_t gBlinkTime = 0;
bool gBlinkOn = true;

namespace {

constexpr uint32_t kBlinkMs = 650;
constexpr int kDemoCaptionMessage = 83;

void DrawDemoCaption() {
  const uint32_t now = UiServices().Now();
  // Measured as a difference so the caption keeps blinking across the clock's wrap.
  if (gBlinkTime == 0 || now - gBlinkTime > kBlinkMs) {
    gBlinkTime = now;
    gBlinkOn = !gBlinkOn;
  }
  if (gBlinkOn) UiServices().DrawText(0, 170, 460, UiServices().Message(kDemoCaptionMessage), false, 255);
}

}  // namespace

void PaintModuleFrame() {
  if (!gModuleInitialized || !UiServices().MayPaint() || !FrameWanted()) return;
  NoteFramePainted();
  UiServices().EraseFrame();
  if (gAreaManager) gAreaManager->Paint();
  if (DemoPlaying()) DrawDemoCaption();
  if (gShowFps && !Targets().ConsoleOpen())
    UiServices().DrawText(0, 0, 0, "fps:" + std::to_string(UiServices().FrameRate()), false, 255);
  platform::SetFrameStamp(gStepCounter);  // which step the frame shows, for a trace of what reached the window
  UiServices().FlipFrame();
}
