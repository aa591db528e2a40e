// The input queue and the dispatch of one event to its handler.
#include "InputQueue.h"

#include "InputHandlerTable.h"

InputQueue gInputQueue;
InputHandlerTable gInputHandlers;

void DispatchInputEvent(const InputHandlerTable& h, const InputEvent& e) {
  switch (e.type) {
    case kInputRButtonDown: if (h.onRButtonDown) h.onRButtonDown(e.x, e.y); break;
    case kInputRButtonUp: if (h.onRButtonUp) h.onRButtonUp(e.x, e.y); break;
    case kInputLButtonDown: if (h.onLButtonDown) h.onLButtonDown(e.x, e.y); break;
    case kInputLButtonUp: if (h.onLButtonUp) h.onLButtonUp(e.x, e.y); break;
    case kInputDblClk: if (h.onDblClk) h.onDblClk(e.x, e.y); break;
    case kInputMouseMove: if (h.onMouseMove) h.onMouseMove(e.x, e.y); break;
    case kInputMouseWheel: if (h.onMouseWheel) h.onMouseWheel(e.x, e.y, e.wheelDelta); break;
    case kInputKeyUp: if (h.onKeyUp) h.onKeyUp(e.keyCode); break;
    case kInputKeyDown: if (h.onKeyDown) h.onKeyDown(e.keyCode); break;
    default: break;
  }
}
