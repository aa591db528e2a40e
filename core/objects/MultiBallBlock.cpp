// A breakable block that turns the ball that breaks it into a multi ball.
#include "MultiBallBlock.h"

#include "Ball.h"

// A shot or an explosion breaks it too, with no ball to change.
void MultiBallBlock::Break(Ball* ball) {
  if (ball) ball->MakeMulti();
  Breakable::Break(ball);
}
