// The per-pixel reference of the constant-alpha blend.
#include "platform/alpha.h"

#include <cstring>

#include "common/alpha_rows.h"

namespace platform {
namespace alpha {

// Blends a source picture into a destination with one alpha for all pixels, in plain integer
// arithmetic, leaving out source pixels that match the key. AlphaBlendReference steps through the
// rows by pitch and gives each to the routine for its depth. The SSE2 rows call the 32-bit and
// 16-bit routines for the pixels after their last full step, so rounding changed here must change
// there too.
void Row32Scalar(uint8_t* d, const uint8_t* s, int w, uint32_t key, int a) {
  const int pairs = w / 2;
  for (int i = 0; i < pairs; ++i) {
    uint32_t s0, s1;
    std::memcpy(&s0, s + 8 * i, 4);
    std::memcpy(&s1, s + 8 * i + 4, 4);
    if (s0 == key && s1 == key) continue;
    for (int k = 0; k < 2; ++k) {
      uint8_t* dp = d + 8 * i + 4 * k;
      const uint8_t* sp = s + 8 * i + 4 * k;
      uint32_t sv = k ? s1 : s0;
      // The source's top byte is cleared but the key's is not, so a key above 0xFFFFFF cannot
      // match here.
      if ((sv & 0xFFFFFFu) == key) continue;
      for (int c = 0; c < 4; ++c) dp[c] = static_cast<uint8_t>(PairChannel(dp[c], sp[c], a));
    }
  }
  if (w & 1) {
    uint8_t* dp = d + 4 * (w - 1);
    const uint8_t* sp = s + 4 * (w - 1);
    uint32_t sv;
    std::memcpy(&sv, sp, 4);
    if ((sv & 0xFFFFFFu) == key) return;
    // The odd last pixel rounds the difference once and leaves the fourth byte alone. With d = 1,
    // s = 2, a = 128 it gives 1, where the paired formula gives 1 + 1 - 0 = 2.
    for (int c = 0; c < 3; ++c) dp[c] = static_cast<uint8_t>(SingleChannel(dp[c], sp[c], a));
  }
}

void Row24Scalar(uint8_t* d, const uint8_t* s, int w, uint32_t key, int a) {
  for (int i = 0; i < w; ++i) {
    const uint8_t* sp = s + 3 * i;
    uint8_t* dp = d + 3 * i;
    uint32_t sv = sp[0] | (sp[1] << 8) | (static_cast<uint32_t>(sp[2]) << 16);
    if (sv == key) continue;
    for (int c = 0; c < 3; ++c) dp[c] = static_cast<uint8_t>(PairChannel(dp[c], sp[c], a));
  }
}

uint16_t Blend16(uint16_t dv, uint16_t sv, int a, bool is565) {
  const int rShift = is565 ? 11 : 10;
  const int gMask = is565 ? 63 : 31;
  // The shift rounds down for negative differences too: from 10 towards 5 at a = 128, -640 >> 8 is
  // -3, giving 7.
  int r = SingleChannel((dv >> rShift) & 31, (sv >> rShift) & 31, a);
  int g = SingleChannel((dv >> 5) & gMask, (sv >> 5) & gMask, a);
  int b = SingleChannel(dv & 31, sv & 31, a);
  return static_cast<uint16_t>((r << rShift) | (g << 5) | b);
}

void Row16Scalar(uint8_t* d, const uint8_t* s, int w, uint16_t key, int a, bool is565) {
  for (int i = 0; i < w; ++i) {
    uint16_t sv, dv;
    std::memcpy(&sv, s + 2 * i, 2);
    if (sv == key) continue;  // a group of four keys is skipped the same way, pixel by pixel
    std::memcpy(&dv, d + 2 * i, 2);
    dv = Blend16(dv, sv, a, is565);
    std::memcpy(d + 2 * i, &dv, 2);
  }
}

}  // namespace alpha

void AlphaBlendReference(const BlendParams& p) {
  const uint32_t key = p.useKey ? p.keyColor : 0xFFFFFFFFu;
  const int a = p.alpha;
  if (p.width <= 0 || p.height <= 0) return;
  for (int y = 0; y < p.height; ++y) {
    uint8_t* d = p.destination + static_cast<intptr_t>(y) * p.destinationPitch;
    const uint8_t* s = p.source + static_cast<intptr_t>(y) * p.sourcePitch;
    switch (p.bitsPerPixel) {
      case 32: alpha::Row32Scalar(d, s, p.width, key, a); break;
      case 24: alpha::Row24Scalar(d, s, p.width, key, a); break;
      case 16: alpha::Row16Scalar(d, s, p.width, static_cast<uint16_t>(key), a, p.is565 != 0); break;
      default: return;
    }
  }
}

}  // namespace platform
