// The grid over the upper playfield that added blocks are placed by, and the names of the protection row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GameMap;

// One cell of the grid and the breakable blocks found in it.
struct BonusCell {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  uint32_t count = 0;
};

// Built on first use and kept for the module's life.
class BonusGrid {
 public:
  // Builds the cells and the kinds once, sets every count to 0 and removes the
  // protection row still on MAP.
  void Prepare(GameMap* map);
  // The protection row belongs to the map it was built on: once that map's objects
  // go, its names mean nothing, and a later object of the same name is left alone.
  void ForgetRow() { spawned.clear(); }

  std::vector<BonusCell> cells;
  std::vector<std::string> kinds;    // the bonus classes an added block may hold
  std::vector<std::string> spawned;  // object names of the current protection row
};

BonusGrid& GetBonusGrid();
