// Ring, weight and bomb: contact points along the bottom of the picture, rest on blocks, gone at the ship.
#include "OverBonus.h"

#include <algorithm>

#include "GameMap.h"
#include "GameSkin.h"
#include "PlayField.h"

GameMapObject* OverBonus::FindHit() {
  if (!map) return nullptr;
  // By index, re-reading the count: a catch elsewhere may add objects in this pass.
  for (size_t i = 0; i < map->Objects().size(); ++i) {
    GameMapObject* object = map->Objects()[i];
    if (object == this || (!object->IsKind("Ship") && !object->IsKind("Block"))) continue;
    if (Touches(object)) return object;
  }
  return nullptr;
}

bool OverBonus::Think() {
  anim->Advance();
  if (contactPoints.empty()) {
    const auto [w, h] = GetFrameSize();
    const int32_t q = (w - 2) / 4;
    const int32_t t = std::min(h / 2 + 1, h - 1);
    Start(1.5, {{q, t}, {-q, t}, {2 * q, t}, {-2 * q, t}});
    return true;
  }
  if (dragged) return true;
  if (y > gFieldMaxY) {
    OnMissed();
    if (map) map->RecycleObject(this);
    return false;
  }
  GameMapObject* hit = FindHit();
  if (hit && hit->IsKind("Ship")) {
    OnCaught(ShipInPlay());
    if (map) map->RecycleObject(this);
    return false;
  }
  if (!hit) Fall();  // on a block it rests until the block is gone
  return true;
}
