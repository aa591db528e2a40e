// A fingerprint of the course of play after one step, for tests that compare two runs step by step.
#pragma once

#include <string>

// Score, lives, state, the random index, the ship's position and every live ball's
// exact position, as one line of text; "no play" while there is no in-game screen.
// Two runs of the same demo give the same line at every step.
std::string PlayDigest();
