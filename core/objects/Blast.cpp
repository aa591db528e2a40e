// A blast of the ship's blaster.
#include "Blast.h"

#include "GameMap.h"
#include "PlayField.h"

// A hit stops the blast for that step: what still stands under it is hit again
// in the next one.
bool Blast::Think() {
  if (GameMapObject* target = FindTarget()) {
    Shoot(target);
    if (++blastHits >= maxHits) map->RecycleObject(this);
    return false;
  }
  exactY -= kSpeed;
  PlaceAtExact();
  if (y < gFieldMinY) {
    if (map) map->RecycleObject(this);
    return false;
  }
  return true;
}
