// The blend's channel formulas and row routines, shared by the reference and the vector form.
#pragma once

#include <cstdint>

namespace platform::alpha {

// Paired 32-bit pixels and 24-bit pixels: d + floor(s*a/256) - floor(d*a/256).
inline int PairChannel(int d, int s, int a) { return d + ((s * a) >> 8) - ((d * a) >> 8); }
// 16-bit fields and the last pixel of an odd 32-bit row: d + floor((s-d)*a/256).
inline int SingleChannel(int d, int s, int a) { return d + (((s - d) * a) >> 8); }

uint16_t Blend16(uint16_t dv, uint16_t sv, int a, bool is565);
void Row32Scalar(uint8_t* d, const uint8_t* s, int w, uint32_t key, int a);
void Row24Scalar(uint8_t* d, const uint8_t* s, int w, uint32_t key, int a);
void Row16Scalar(uint8_t* d, const uint8_t* s, int w, uint16_t key, int a, bool is565);

}  // namespace platform::alpha
