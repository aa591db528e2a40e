// Constant-alpha blending of a surface into the drawing buffer on the plain display path.
#pragma once

#include <cstdint>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// One blend: the pointers already point at the first pixel of the clipped area.
struct BlendParams {
  uint8_t* destination = nullptr;
  int32_t destinationPitch = 0;  // bytes per row
  const uint8_t* source = nullptr;
  int32_t sourcePitch = 0;
  int32_t destinationX = 0;  // where the area lands (kept for reference)
  int32_t destinationY = 0;
  int32_t width = 0;   // the clipped source rectangle's size
  int32_t height = 0;
  int32_t alpha = 0;   // 0..254; 255 never reaches the blend (it is a plain blit)
  int32_t useKey = 0;  // nonzero: source pixels equal to the key are not drawn
  uint32_t keyColor = 0xFFFFFFFFu;
  int32_t bitsPerPixel = 32;  // 16, 24 or 32; other depths draw nothing
  int32_t is565 = 1;          // 16 bits: 5-6-5, else 5-5-5
};

// The blend, with a vector unit where it pays. At 32 bits a row goes in pairs of
// pixels, each byte d + floor(s*a/256) - floor(d*a/256), and the last pixel of an
// odd row as d + floor((s-d)*a/256); 24-bit pixels use the pair formula, 16-bit
// fields the single one. Key pixels never change the destination.
void AlphaBlendMmx(const BlendParams& params);

// The plain per-pixel twin; AlphaBlendMmx must match it exactly.
void AlphaBlendReference(const BlendParams& params);

}  // namespace platform

#pragma GCC visibility pop
