// A fish of the underwater background: swims across, turns now and then, drifts up and down.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "GameSkin.h"

class EnvSprite {
 public:
  EnvSprite(const std::string& skin, double x, double y, double vx, bool movingLeft, bool movingUp);

  // One step at the frame clock's NOW (ms); R draws the one number a think takes.
  void Think(uint32_t now, const std::function<int32_t(int32_t, int32_t)>& random);
  // Frame 0 of the skin faces left, frame 1 right.
  void Draw();

  // How long the fish keeps a course: a slow fish turns less often.
  uint32_t Period() const;

  GameAnim anim;
  double x, y;
  double vx, vy = 0.0;
  bool movingLeft, movingUp;

 private:
  // Both times start unset, so a new fish turns and changes its pace at its first think.
  bool turnSet_ = false;
  uint32_t turnTime_ = 0;
  bool paceSet_ = false;
  uint32_t paceTime_ = 0;
};
