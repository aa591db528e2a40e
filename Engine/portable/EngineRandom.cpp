// The random table and the two ways of drawing from it.
#include "EngineRandom.h"

// Draws numbers by stepping through a fixed table of values from 0 to 255, so the same calls from
// the same index give the same results. RandomBetween and ChanceInPercent share gRandomIndex, and
// ResetRandom rewinds only that one. RandomBetweenAt steps whichever index its caller passes.
const uint32_t RandomTable[kRandomTableSize] = {
    41,  35,  190, 132, 225, 108, 214, 174, 82,  144, 73,  241, 241, 187, 233,
    235, 179, 166, 219, 60,  135, 12,  62,  153, 36,  94,  13,  28,  6,   183,
    71,  222, 179, 18,  77,  200, 67,  187, 139, 166, 31,  3,   90,  125, 9,
    56,  37,  31,  93,  212, 203, 252, 150, 245, 69,  59,  19,  13,  137, 10,
    28,  219, 174, 50,  32,  154, 80,  238, 64,  120, 54,  253, 18,  73,  50,
    246, 158, 125, 73,  220, 173, 79,  20,  242, 68,  64,  102, 208, 107, 196,
    48,  183, 50,  59,  161, 34,  246, 34,  145, 157, 225, 139, 31,  218, 176,
    202, 153, 2,   185, 114, 157, 73,  44,  128, 126, 197, 153, 213, 233, 128,
    178, 234, 201, 204, 83,  191, 103, 214, 191, 20,  214, 126, 45,  220, 142,
    102, 131, 239, 87,  73,  97,  255, 105, 143, 97,  205, 209, 30,  157, 156,
    22,  114, 114, 230, 29,  240, 132, 79,  74,  119, 2,   215, 232, 57,  44,
    83,  203, 201, 18,  30,  51,  116, 158, 12,  244, 213, 212, 159, 212, 164,
    89,  126, 53,  207, 50,  34,  244, 204, 207, 211, 144, 45,  72,  211, 143,
    117, 230, 217, 29,  42,  229, 192, 247, 43,  120, 129, 135, 68,  14,  95,
    80,  0,   212, 97,  141, 190, 123, 5,   21,  7,   59,  51,  130, 31,  24,
    112, 146, 218, 100, 84,  206, 177, 133, 62,  105, 21,  248, 70,  106, 4,
    150, 115, 14,  217, 22,  47,  103, 104, 212, 247, 74,  74,  208, 87,  104,
};

int32_t gRandomIndex = 0;

int32_t RandomBetween(int32_t low, int32_t high) { return RandomBetweenAt(gRandomIndex, low, high); }

int32_t RandomBetweenAt(int32_t& index, int32_t low, int32_t high) {
  // An index outside the table restarts at 0 before it is used to read.
  if (index < 0 || index >= kRandomTableSize) index = 0;
  const int64_t t = RandomTable[index];
  if (++index >= kRandomTableSize) index = 0;
  // Summed in 64 bits: the same result as 32 bits wherever that does not overflow.
  const int64_t v = (255 - t) * low + t * high;
  // Adding or subtracting 128 rounds to the nearest whole number on both sides of zero. With t =
  // 41, 0 to 999 gives (40959 + 128) / 255 = 161, and -10 to 0 gives (-2140 - 128) / 255 = -8.
  return static_cast<int32_t>(v > 0 ? (v + 128) / 255 : (v - 128) / 255);
}

bool ChanceInPercent(uint32_t percent) {
  if (percent > 100) percent = 100;
  // The draw is 0 to 999, so 0 percent never succeeds and 100 always does; a draw of 161 passes at
  // 17 percent but not at 16.
  return RandomBetween(0, 999) < static_cast<int32_t>(percent * 10);
}

void ResetRandom() { gRandomIndex = 0; }
