// What balls and shots hit: blocks and rockets share their contact and shot operations.
#pragma once

#include <cstdint>

class Ball;

// Blocks and rockets derive from this beside their map-object base, so the ball,
// the shots and explosions reach either through one interface.
class BallTarget {
 public:
  // A ball touched the object at the map point (PX, PY); BALL is null for an explosion.
  virtual void OnBallContact(Ball* ball, int32_t px, int32_t py) = 0;
  // A bullet, a blast or an explosion hit the object.
  virtual void OnBulletHit() = 0;

 protected:
  ~BallTarget() = default;
};
