// The engine's small helpers in one include: geometry, words, random numbers,
// the frame clock and the checksum.
#pragma once

#include "EngineChecksum.h"
#include "EngineFrameClock.h"
#include "EngineGeometry.h"
#include "EngineRandom.h"
#include "EngineWords.h"
