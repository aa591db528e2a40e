// One particle: a small image that flies, fades and dies; a value kept by its system.
#pragma once

#include <cstdint>
#include <string>

class GameMap;

struct Particle {
  double life = 0.0;
  double vx = 0.0, vy = 0.0;
  double x = -10000.0, y = -10000.0;  // far away until placed
  std::string image;
  bool alphaFlag = true;
  uint8_t alpha = 0;
  bool keyColour = false;

  // Centred on the screen position of the truncated position; nothing without an
  // image, or when the image is known to be missing.
  void Draw(GameMap* map) const;
};

// Every particle draw needs its image's size. A missing image is asked for once:
// after that it is known to be missing and neither loaded nor drawn again, so one
// lost file costs one complaint, not two log lines per particle per frame.
void ForgetParticleImages();
