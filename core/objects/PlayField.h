// The playfield's fixed bounds and the small helpers every play object shares.
#pragma once

#include <cstdint>
#include <string>

#include "GameMap.h"
#include "GameMapObject.h"
#include "GameUiServices.h"

// The playfield is the map rectangle from (0, 0) to (600, 600); the side panel
// fills the screen from x 600 to 800 and the ship moves on the line y = 520.
constexpr int32_t gFieldMinX = 0;
constexpr int32_t gFieldMaxX = 600;
constexpr int32_t gFieldMinY = 0;
constexpr int32_t gFieldMaxY = 600;
constexpr int32_t kShipLineY = 520;

// A sound effect of a play object; a kind whose definition names no sound is silent.
inline void PlayObjectSound(const std::string& file) {
  if (!file.empty()) UiServices().PlaySound(file);
}

// A message of the message table by number.
inline std::string MessageText(int32_t number) { return UiServices().Message(number); }

// Moves OBJECT without changing its place in the map's list: play objects move in
// the middle of the map's pass over that list, which must not be reordered under it.
// Its cells of the path map follow it.
inline void PlaceInPlay(GameMapObject* object, int32_t x, int32_t y) {
  GameMap* map = object->map;
  const bool cells = map && map->PathMapOn() && object->index != -1;
  if (cells) map->RemoveCells(object);
  object->x = x;
  object->y = y;
  if (cells) map->AddCells(object);
}
