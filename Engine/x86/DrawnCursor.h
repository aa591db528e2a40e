// DrawnCursor: the cursor the display draws over every frame, and the pointer position it follows.
#pragma once

#include <string>

#include "EngineGeometry.h"

// The display draws the cursor itself (the system's is hidden): this image, at this
// place, with the hint text beside it. Each frame ends by moving it to the pointer,
// the last mouse position the input handlers stored.
struct DrawnCursor {
  std::string file;      // the image; the default cursor after a reset
  std::string hint;      // text drawn beside it; empty for none
  POINT position{0, 0};  // where it is painted in the next frame
  SIZE size{0, 0};       // its image's size
  bool centred = false;  // painted centred on its position rather than from its corner
  bool visible = true;
  POINT pointer{0, 0};   // the last mouse position, in display pixels
};
