// A bubble of the underwater background: rises, sways, and bursts after one run of its animation.
#pragma once

#include <cstdint>
#include <string>

#include "GameSkin.h"

class Bubble {
 public:
  Bubble(const std::string& skin, double x, double y, double rise, uint32_t interval);

  void Think();
  // Centred on its position, at alpha 80.
  void Draw();

  GameAnim anim;
  double x, y;
  double sway = 0.0;
  double rise = 0.5;
  bool finished = false;
};
