// A bullet of the ship's guns: rises faster and faster and breaks the first block or rocket it meets.
#pragma once

#include <memory>

#include "GameMapObject.h"
#include "GameSkin.h"

class Bullet : public GameMapObject {
 public:
  explicit Bullet(GameMap* map);
  GAME_MAP_OBJECT_KIND(Bullet, GameMapObject)

  bool Think() override;
  void DrawOnScreen() override;
  void SetPosition(int32_t newX, int32_t newY) override;

  double exactX = 0.0;
  double exactY = 0.0;
  double vx = 0.0;
  double vy = 2.0;
  std::unique_ptr<GameAnim> trail;

 protected:
  // The first visible block or rocket under the shot, in the map's order, or null.
  GameMapObject* FindTarget();
  // Hits TARGET with a shot.
  static void Shoot(GameMapObject* target);
  void PlaceAtExact();
};
