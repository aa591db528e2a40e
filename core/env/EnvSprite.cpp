// A fish: its course across the water and its turns, timed by the frame clock.
#include "EnvSprite.h"

// Moves one fish by a fixed step per think, whatever time has passed; the clock only decides when
// it reverses and when its drift toggles.
EnvSprite::EnvSprite(const std::string& skin, double x_, double y_, double vx_, bool left, bool up)
    : x(x_), y(y_), vx(vx_), movingLeft(left), movingUp(up) {
  anim.Bind(skin);
}

// A vx of 1.0 gives 3000 ms and 0.2 about 5400; vx must not exceed 2.0, since a negative product
// has no valid unsigned value.
uint32_t EnvSprite::Period() const { return static_cast<uint32_t>((2.0 - vx) * 3000); }

void EnvSprite::Think(uint32_t now, const std::function<int32_t(int32_t, int32_t)>& random) {
  const uint32_t period = Period();
  x += movingLeft ? -vx : vx;
  if (x <= -100) movingLeft = false;
  if (x >= 700) movingLeft = true;
  if (!turnSet_ || now - turnTime_ > period) {
    turnSet_ = true;
    turnTime_ = now;
    movingLeft = !movingLeft;
  }
  y += movingUp ? -vy : vy;
  if (y <= -50) movingUp = false;
  if (y >= 650) movingUp = true;
  // Drawn even when unused, so each think takes exactly one number from the stream.
  const int32_t r = random(0, 100);
  if (!paceSet_ || now - paceTime_ > period) {
    paceSet_ = true;
    paceTime_ = now;
    if (vy == 0.0) {
      vy = vx * 0.5;
      if (r < 50) movingUp = !movingUp;
    } else {
      vy = 0.0;
    }
  }
}

void EnvSprite::Draw() {
  const uint32_t facing = movingLeft ? 0 : 1;
  if (anim.frame != facing) anim.SetFrame(facing);
  anim.Draw(static_cast<int32_t>(x), static_cast<int32_t>(y));
}
