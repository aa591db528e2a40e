// The bonus grid: 18 cells in six columns of three, column by column, and the kinds of held bonus.
#include "BonusGrid.h"

#include "GameMap.h"
#include "GameMapObject.h"
#include "InGameScreen.h"

// One grid serves all maps, so the row's names outlive the map they came from unless ForgetRow is
// called.
BonusGrid& GetBonusGrid() {
  static BonusGrid grid;
  return grid;
}

void BonusGrid::Prepare(GameMap* map) {
  if (cells.empty()) {
    const int32_t w = (kFieldRight - 100) / 6;
    const int32_t h = (kFieldBottom - 250) / 3;
    for (int32_t column = 0; column < 6; ++column) {
      for (int32_t row = 0; row < 3; ++row) {
        const int32_t left = 50 + column * w;
        const int32_t top = 50 + row * h;
        cells.push_back({left, top, left + w, top + h, 0});
      }
    }
  }
  if (kinds.empty()) {
    kinds = {"100",          "500",        "move_blocks", "protection",  "spy",
             "ship_default", "ship_big",   "ship_small",  "ship_magnet", "ship_gun",
             "ball_default", "ball_fast",  "ball_slow",   "ball_multi",  "ball_heavy"};
  }
  // The cells persist between calls, so old counts would add up without this.
  for (BonusCell& cell : cells) cell.count = 0;
  if (spawned.empty()) return;
  if (map) {
    for (const std::string& name : spawned) {
      // The row is looked up by name because a block of it may be gone by now; a name that isn't
      // found is skipped.
      if (GameMapObject* object = map->FindByName(name)) map->RecycleObject(object);
    }
  }
  spawned.clear();
}
