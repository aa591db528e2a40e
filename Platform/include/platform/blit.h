// Pixel row operations behind every surface blit: copies, colour-keyed copies, fills, stretches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

// Copies the texels of a W x H block of 32-bit texels whose alpha (top byte) is 255 and, when
// KEYED, whose colour bits are not KEY's; the destination keeps the rest. This is what the
// usual alpha blend at full strength makes of a texture that holds only clear and opaque texels.
void OpaqueTexels(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, bool keyed,
                  uint32_t key);
void OpaqueTexelsScalar(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, bool keyed,
                        uint32_t key);

// One form of the keyed copies: the plain one, or a vector form this build has.
struct KeyedForm {
  const char* name;  // "scalar", "sse2", "avx2", "avx512"
  bool supported;    // this processor runs it
  void (*keyed16)(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint16_t key);
  void (*keyed32)(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, uint32_t key);
  void (*opaque32)(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, bool keyed,
                   uint32_t key);
};
// True when Keyed16 and Keyed32 write through masked stores (AVX-512): a row then costs a
// compare and a store per group of pixels whatever its holes, which beats copying by runs.
bool MaskedStores();
// Every form, the plain one first and the widest last; Keyed16 and Keyed32 use the
// widest one the processor supports. Each form must match the plain one exactly.
std::span<const KeyedForm> KeyedForms();

// The opaque runs of a keyed picture, row by row: what a keyed copy needs to know of its
// source, worked out once so that each draw copies runs instead of testing every pixel.
// A picture whose runs are mostly a few pixels long (speckled with key pixels) is left to
// the vector copies, which do better there: then `useful` is false.
struct OpaqueRuns {
  struct Run {
    uint16_t start, length;
  };
  bool useful = false;
  int width = 0;
  std::vector<uint32_t> rowFirst;  // height + 1 entries: the runs of row y are [rowFirst[y], rowFirst[y + 1])
  std::vector<Run> runs;
};
// Runs of pixels other than KEY (at 32 bits, compared on the colour bits) of a W x H block of BPP 2 or 4.
void BuildOpaqueRuns(const uint8_t* src, int srcPitch, int w, int h, int bytesPerPixel, uint32_t key,
                     OpaqueRuns* out);
// The rectangle (LEFT, TOP)-(RIGHT, BOTTOM) of the source, copied run by run to DST (its top-left
// corner): the same pixels as Keyed16 or Keyed32 of that rectangle.
void CopyRuns(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, const OpaqueRuns& runs, int left,
              int top, int right, int bottom, int bytesPerPixel);

// The runs of a texture's rows by the alpha of their texels: clear (0), opaque (255) and
// the rest (mixed), so that a blend copies the opaque runs and skips the clear ones. Short
// clear or opaque stretches go into the mixed runs around them.
struct AlphaRuns {
  enum Kind : uint8_t { Clear, Opaque, Mixed };
  std::vector<uint32_t> rowFirst;  // height + 1 entries, as in OpaqueRuns
  std::vector<uint16_t> start, length;
  std::vector<uint8_t> kind;
  bool binary = true;  // every texel is clear or opaque: a blend of it is a copy of the opaque ones
  // The smallest rectangle holding every texel that is not clear, half open (all 0 when none is):
  // a texture padded to a power of two has its picture in one corner.
  int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
};
// The alpha runs of a W x H block of 32-bit texels (alpha in the top byte).
void BuildAlphaRuns(const uint8_t* src, int srcPitch, int w, int h, AlphaRuns* out);

// Sets a W x H block to VALUE.
void Fill16(uint8_t* dst, int dstPitch, int w, int h, uint16_t value);
void Fill32(uint8_t* dst, int dstPitch, int w, int h, uint32_t value);

// Nearest-pixel scaling of a SW x SH block onto a DW x DH block; BPP is 2 or 4.
void Stretch(uint8_t* dst, int dstPitch, int dw, int dh, const uint8_t* src, int srcPitch, int sw, int sh,
             int bytesPerPixel);

}  // namespace platform::blit

#pragma GCC visibility pop
