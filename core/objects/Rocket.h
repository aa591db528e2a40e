// A rocket: falls fast, hurts when the ship catches it, pays when shot or hit by a ball.
#pragma once

#include "BallTarget.h"
#include "Bonus.h"

class Rocket : public Bonus, public BallTarget {
 public:
  explicit Rocket(GameMap* map) : Bonus(map) {}
  GAME_MAP_OBJECT_KIND(Rocket, Bonus)

  // Only while visible.
  bool Think() override;
  // An explosion on the ship: a life lost, and a new ball when the game goes on.
  void OnCaught(Ship* ship) override;
  // Only a ball counts; the ball decides whether it may hit rockets at all.
  void OnBallContact(Ball* ball, int32_t px, int32_t py) override;
  void OnBulletHit() override;

 private:
  // Shot down: the pieces fly, the player scores.
  void Explode();
  // False once the rocket was caught or blown up in this step: it is then hidden and
  // waits for its removal, and nothing may hit or catch it again.
  bool InPlay() const;
};
