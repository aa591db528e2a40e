// A falling bonus: its contact points, its catch by the ship, its miss, its fall.
#include "Bonus.h"

#include "Ball.h"
#include "GameMap.h"
#include "GameSkin.h"
#include "PlayContext.h"
#include "PlayField.h"
#include "Ship.h"

// Lets a bonus fall until the ship catches it or it drops below the field. The first think only
// starts the fall; each later one checks for a miss, then a catch, and only then moves, so a bonus
// below the field can no longer be caught. Either end calls its hook before the bonus is recycled.
Bonus::Bonus(GameMap* owner) : GameMapObject(owner) {
  exactX = x;
  exactY = y;
}

void Bonus::SetPosition(int32_t newX, int32_t newY) {
  GameMapObject::SetPosition(newX, newY);
  exactX = x;
  exactY = y;
}

void Bonus::Start(double speed, std::vector<std::pair<int32_t, int32_t>> points) {
  vx = 0.0;
  vy = speed;
  exactX = x;
  exactY = y;
  contactPoints = std::move(points);
}

Ship* Bonus::ShipInPlay() const {
  Ship* ship = Play().GetShip();
  // A ship that stands on another map does not count.
  return ship && ship->map == map ? ship : nullptr;
}

bool Bonus::Touches(GameMapObject* object) {
  if (!map || !object || object == this) return false;
  for (const auto& [dx, dy] : contactPoints) {
    if (map->HitTest(map->MapToScreenX(x + dx), map->MapToScreenY(y + dy), object)) return true;
  }
  return false;
}

void Bonus::Fall() {
  exactX += vx;
  exactY += vy;
  // The fraction is kept in exactY: at speed 1.5, y goes 100, 101, 103.
  PlaceInPlay(this, static_cast<int32_t>(exactX), static_cast<int32_t>(exactY));
}

void Bonus::Announce(const char* sound, int32_t caption, int32_t popup, int32_t score) {
  PlayObjectSound(std::string("Data\\Sound\\fx\\") + sound);
  Play().ShowCaption(MessageText(caption));
  Play().ShowPopupText(MessageText(popup));
  Play().AddScore(score);
}

bool Bonus::Think() {
  anim->Advance();
  // Empty contact points mark a bonus whose fall has not been started.
  if (contactPoints.empty()) {
    Start(1.5, {{-7, 11}, {6, 11}, {-14, 8}, {13, 8}, {-18, 2}, {17, 2}});
    return true;
  }
  if (y > gFieldMaxY) {
    OnMissed();
    if (map) map->RecycleObject(this);
    return false;
  }
  if (Ship* ship = ShipInPlay(); ship && Touches(ship)) {
    OnCaught(ship);
    if (map) map->RecycleObject(this);
    return false;
  }
  Fall();
  return true;
}
