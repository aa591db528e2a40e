// A breakable block that turns the ball that breaks it into a heavy ball.
#include "HeavyBallBlock.h"

#include "Ball.h"

// A shot or an explosion breaks it too, with no ball to change.
void HeavyBallBlock::Break(Ball* ball) {
  if (ball) ball->MakeHeavy();
  Breakable::Break(ball);
}
