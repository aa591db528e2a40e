// The game's only random numbers: a fixed cyclic table, so demos replay exactly.
#pragma once

#include <cstdint>

constexpr int32_t kRandomTableSize = 255;
extern const uint32_t RandomTable[kRandomTableSize];
extern int32_t gRandomIndex;  // the next entry; 0 after ResetRandom

// With t the next table entry and v = (255 - t) * low + t * high, the result is
// (v + 128) / 255 for v > 0 and (v - 128) / 255 otherwise, dividing toward zero.
// For low <= high it lies in [low, high]. Every call takes one entry.
int32_t RandomBetween(int32_t low, int32_t high);
// The same draw from the table at INDEX, which moves on: a stream of its own for
// what must not disturb the game's (the backgrounds, which run with or without play).
int32_t RandomBetweenAt(int32_t& index, int32_t low, int32_t high);

// True when RandomBetween(0, 999) is below ten times PERCENT (capped at 100).
bool ChanceInPercent(uint32_t percent);

void ResetRandom();
