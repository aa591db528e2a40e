// The 3D path of the surfaces: each draw one textured quad, at most 64 per surface and frame before a copy takes over.
#pragma once

#include <cstdint>

#include "EngineSurface.h"

// How many quads of one surface a frame may draw before its draws move to its clone.
constexpr int32_t kDrawsPerFrame = 64;

// The per-frame rule of the 3D path for SURFACE drawn at (X, Y): its own quad while
// it has drawn fewer than 64 this frame, else its clone's (made on first need; a
// clone follows the same rule). A clone that cannot be made drops the draw.
void DrawCountedD3D(EngineSurface& surface, int32_t x, int32_t y, bool useKey, uint8_t alpha);

// Clones made so far; names run Clone1, Clone2, ... and are never reused.
extern int32_t gCloneCounter;
