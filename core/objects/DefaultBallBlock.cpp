// A breakable block that gives the ball that breaks it back its plain kind and speed.
#include "DefaultBallBlock.h"

#include "Ball.h"

// A shot or an explosion breaks it too, with no ball to change.
void DefaultBallBlock::Break(Ball* ball) {
  if (ball) ball->MakeDefault();
  Breakable::Break(ball);
}
