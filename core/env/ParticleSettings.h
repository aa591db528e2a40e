// The small records an effect is made from: filled by the caller, copied by the effect.
#pragma once

#include <cstdint>
#include <string>

struct ParticleSettings {
  int32_t x = 0, y = 0;         // map position
  int32_t folderIndex = -1;     // into the particle folder table; -1 for the kind's own folder
  uintptr_t argument = 0;       // handed to the effect's finish callback
  int32_t count = 0;            // particles
  double directionX = 0.0, directionY = 0.0;
};

// A fire emitter: emits on its first think, with its own life, decay and fading stages.
struct EmitterSettings : ParticleSettings {
  int32_t startLife = 255;
  int32_t threshold1 = 180, threshold2 = 130, threshold3 = 80;
  int32_t decay = 15;   // life lost per step
  int32_t spread = 15;  // degrees either side of the direction
  uint32_t emitted = 0;
};

struct SmokeSettings : ParticleSettings {
  int32_t decay = 15;
};

// A skin played once (AnimEffect) or broken into flying frames (DebrisEffect).
struct AnimSpawnInfo {
  int32_t x = 0, y = 0;
  int32_t folderIndex = -1;
  uintptr_t argument = 0;
  int32_t count = 0;
  std::string name;  // the skin
};
