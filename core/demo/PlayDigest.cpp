// The digest of play: what a replay must reproduce exactly, written so a difference reads plainly.
#include "PlayDigest.h"

#include <cstdio>

#include "Ball.h"
#include "EngineRandom.h"
#include "InGameScreen.h"
#include "Ship.h"

namespace {

// Exact to the last bit, so no rounding hides a drift.
std::string Exact(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

}  // namespace

std::string PlayDigest() {
  InGameScreen* play = gInGameScreen;
  if (!play) return "no play";
  std::string line = "score " + std::to_string(play->GetScore()) + " lives " + std::to_string(play->GetLives()) +
                     " state " + std::to_string(play->GetState()) + " random " + std::to_string(gRandomIndex);
  if (Ship* ship = play->GetShip()) line += " ship " + std::to_string(ship->x) + "," + std::to_string(ship->y);
  for (const Ball* ball : play->LiveBalls())
    if (ball) line += " ball " + Exact(ball->exactX) + "," + Exact(ball->exactY);
  return line;
}
