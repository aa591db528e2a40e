// One frame of the module: erase, the UI, the demo caption, the frame rate, flip.
#pragma once

#include <cstdint>

// The blink of the demo caption.
extern uint32_t gBlinkTime;
extern bool gBlinkOn;

// The body of ModulePaint: draws only when started and the display may paint.
void PaintModuleFrame();
