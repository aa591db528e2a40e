// The game's built-in object kinds: their script names and the factories behind them.
#pragma once

// Fills the class factory map with the 42 kind names, in the order the game
// registers them (ring, weight and bomb share one factory). Runs at project
// start-up, before the class lists are read.
void RegisterObjectKinds();
