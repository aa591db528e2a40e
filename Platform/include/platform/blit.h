// Pixel row operations behind every surface blit: copies, colour-keyed copies, fills, stretches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform::blit {

// Copies ROWS rows of ROWBYTES bytes each.
void Copy(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int rowBytes, int rows);

// Copies a W x H block, leaving the destination where the source equals KEY.
// At 32 bits only the colour bits (the low 24) are compared, so a stray top byte
// never makes a key pixel opaque.
void Keyed16(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key);
void Keyed32(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t key);

// The plain per-pixel twins of the above; the vector forms must match them exactly.
void Keyed16Scalar(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key);
void Keyed32Scalar(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t key);

// One form of the keyed copies: the plain one, or a vector form this build has.
struct KeyedForm {
  const char* name;  // "scalar", "sse2", "avx2"
  bool supported;    // this processor runs it
  void (*keyed16)(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key);
  void (*keyed32)(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t key);
};
// Every form, the plain one first and the widest last; Keyed16 and Keyed32 use the
// widest one the processor supports. Each form must match the plain one exactly.
std::span<const KeyedForm> KeyedForms();

// Sets a W x H block to VALUE.
void Fill16(uint8_t* dst, int dstPitch, int w, int h, uint16_t value);
void Fill32(uint8_t* dst, int dstPitch, int w, int h, uint32_t value);

// Nearest-pixel scaling of a SW x SH block onto a DW x DH block; BPP is 2 or 4.
void Stretch(uint8_t* dst, int dstPitch, int dw, int dh, const uint8_t* src, int srcPitch, int sw, int sh,
             int bytesPerPixel);

}  // namespace platform::blit

#pragma GCC visibility pop
