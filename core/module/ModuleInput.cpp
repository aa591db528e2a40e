// The input entry points and the demo rules that decide what reaches the queue.
#include "ModuleInput.h"

#include "DemoManager.h"
#include "InputHandlers.h"
#include "InputQueue.h"
#include "ModuleGlobals.h"
#include "GameUiServices.h"

namespace {

constexpr int16_t kKeyEnter = 13;
constexpr int16_t kKeyEscape = 27;
constexpr int16_t kKeySpace = 32;

void EndDemoRun() {
  if (gDemoManager) gDemoManager->NextDemo(false);
}

void StopRecordingOnEscape(int16_t key) {
  // The Esc that ends a recording is queued after it stopped, so it isn't part of the demo.
  if (key == kKeyEscape && DemoRecording()) gDemoManager->StopRecording();
}

// While a demo plays, the player's own pointer input reaches nothing.
void QueuePointer(int32_t type, int x, int y) {
  if (!gModuleInitialized || DemoPlaying()) return;
  QueueInputEvent(MakePointerEvent(type, x, y));
}

}  // namespace

void QueueInputEvent(const InputEvent& event) {
  if (DemoRecording()) gDemoManager->RecordEvent(event);
  gInputQueue.Append(event);
}

void InputKeyUp(int key) {
  if (!gModuleInitialized) return;
  const int16_t code = LowSigned16(key);
  if (DemoPlaying() && (code == kKeyEscape || code == kKeyEnter || code == kKeySpace)) {
    EndDemoRun();
    return;
  }
  StopRecordingOnEscape(code);
  if (DemoPlaying()) return;
  QueueInputEvent(MakeKeyEvent(kInputKeyUp, key));
}

void InputKeyDown(int key) {
  if (!gModuleInitialized) return;
  StopRecordingOnEscape(LowSigned16(key));
  if (DemoPlaying()) return;
  QueueInputEvent(MakeKeyEvent(kInputKeyDown, key));
}

void InputLButtonUp(int x, int y) {
  if (!gModuleInitialized) return;
  if (DemoPlaying()) {
    EndDemoRun();
    return;
  }
  QueueInputEvent(MakePointerEvent(kInputLButtonUp, x, y));
}

void InputLButtonDown(int x, int y) { QueuePointer(kInputLButtonDown, x, y); }
void InputDblClk(int x, int y) { QueuePointer(kInputDblClk, x, y); }
void InputRButtonDown(int x, int y) { QueuePointer(kInputRButtonDown, x, y); }
void InputRButtonUp(int x, int y) { QueuePointer(kInputRButtonUp, x, y); }
void InputMouseMove(int x, int y) { QueuePointer(kInputMouseMove, x, y); }

void InputMouseWheel(int x, int y, int delta) {
  if (!gModuleInitialized || DemoPlaying()) return;
  QueueInputEvent(MakeWheelEvent(x, y, delta));
}

void InputMouseLeave() {
  if (!gModuleInitialized || DemoPlaying()) return;
  OnMouseLeaveEvent();
}

void ActivateModule() { UiServices().UnmuteSound(); }
void DeactivateModule() { UiServices().MuteSound(); }
