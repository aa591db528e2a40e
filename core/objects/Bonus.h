// A falling bonus capsule: caught when it touches the ship, missed below the field.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "GameMapObject.h"

class Ship;

class Bonus : public GameMapObject {
 public:
  explicit Bonus(GameMap* map);
  GAME_MAP_OBJECT_KIND(Bonus, GameMapObject)

  bool Think() override;
  void SetPosition(int32_t newX, int32_t newY) override;

  // The ship touched the bonus; SHIP may be null for the kinds that need none.
  virtual void OnCaught(Ship* ship) {}
  // The bonus fell below the field.
  virtual void OnMissed() {}

  double exactX = 0.0, exactY = 0.0;
  double vx = 0.0, vy = 0.0;
  // Offsets from the position tested against the ship; empty until the first think.
  std::vector<std::pair<int32_t, int32_t>> contactPoints;

 protected:
  // The first think: the speed, the exact position and the contact points are set; no move.
  void Start(double speed, std::vector<std::pair<int32_t, int32_t>> points);
  // The in-game ship when it stands on this map; null before it is made, after it
  // was deleted, or while this bonus lies on another map (the editor's).
  Ship* ShipInPlay() const;
  // True when any contact point lies over a pixel of OBJECT.
  bool Touches(GameMapObject* object);
  // One step of the fall along the velocity.
  void Fall();
  // The sound, caption, pop-up and score every caught bonus shows, in this order.
  static void Announce(const char* sound, int32_t caption, int32_t popup, int32_t score);
};
