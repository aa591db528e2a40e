// The pace of the game and the order of one game step.
#include "GameStep.h"

#include "DemoManager.h"
#include "GameAreaManager.h"
#include "InputHandlers.h"
#include "InputQueue.h"
#include "ModuleGlobals.h"
#include "GameUiServices.h"
#include "Screen.h"
#include "platform/clock.h"

uint32_t gStepCounter = 0;
uint32_t gFrameStartTime = 0;
uint32_t gLastTick = 0;
void (*gStepProbe)() = nullptr;

namespace {
bool gPacingStarted = false;
uint32_t gLastTickTime = 0;  // the frame clock at the start of tick gLastTick
bool gThoughtSincePaint = false;
bool gStepUnpainted = false;
}  // namespace

bool FrameWanted() { return !gThoughtSincePaint || gStepUnpainted; }

void NoteFramePainted() {
  gThoughtSincePaint = false;
  gStepUnpainted = false;
}

bool StepDue(uint32_t now) {
  if (!gPacingStarted) {
    gPacingStarted = true;
    gFrameStartTime = now;
    gLastTickTime = now;
    gLastTick = 0;
  }
  // An unsigned difference stays right across the clock's wrap.
  const uint32_t elapsed = now - gLastTickTime;
  if (elapsed < kStepMs) return false;
  const uint32_t ticks = elapsed / kStepMs;
  gLastTick += ticks;
  gLastTickTime += ticks * kStepMs;
  return true;
}

void ResetStepPacing() {
  gPacingStarted = false;
  gFrameStartTime = 0;
  gLastTick = 0;
  gLastTickTime = 0;
  gStepCounter = 0;
  gThoughtSincePaint = false;
  gStepUnpainted = false;
}

void DispatchInputQueue() {
  for (size_t i = 0; i < gInputQueue.Size(); ++i) DispatchToHandler(gInputQueue.At(i));
  gInputQueue.Clear();
}

void RunGameStep() {
  DispatchInputQueue();
  ++gStepCounter;
  SteerByKeyboard();
  if (gAreaManager) gAreaManager->Think();
  ThinkCurrentScreen();
  // After the step's thinking and before the replayed events of its end, so a
  // recording and its playback are looked at in the same moment of their course.
  if (gStepProbe) gStepProbe();
  if (gDemoManager) gDemoManager->Update();
}

void ThinkModule() {
  if (!gModuleInitialized) return;
  UiServices().UpdateSound();
  gThoughtSincePaint = true;
  if (StepDue(UiServices().Now())) {
    RunGameStep();
    gStepUnpainted = true;
  }
  // Windowed, the loader's loop would otherwise take a whole processor.
  if (gWindowed) platform::SleepMs(5);
  UiServices().LatchClock();
}
