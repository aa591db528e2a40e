// A bubble: its rise and sway, and its end when its animation has run through once.
#include "Bubble.h"

#include <cmath>

#include "AnimEffect.h"

Bubble::Bubble(const std::string& skin, double x_, double y_, double rise_, uint32_t interval)
    : x(x_), y(y_), rise(rise_) {
  anim.Bind(skin);
  anim.interval = interval;
  anim.useAlpha = true;
  anim.alpha = 80;
  // A skin that cannot run through once would keep its bubbles for ever, while
  // a new one starts every second or so.
  if (!AnimEffect::CanPlayThrough(anim)) finished = true;
}

void Bubble::Think() {
  if (finished) return;
  y -= rise;
  sway = std::sin(y / 200) / 15;
  x += sway;
  if (anim.Advance() && anim.frame == anim.firstFrame) finished = true;
}

void Bubble::Draw() {
  if (finished) return;
  anim.Draw(static_cast<int32_t>(x), static_cast<int32_t>(y));
}
