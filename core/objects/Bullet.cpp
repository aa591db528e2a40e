// A bullet of the ship's guns.
#include "Bullet.h"

#include "BallTarget.h"
#include "GameMap.h"
#include "PlayField.h"

Bullet::Bullet(GameMap* owner) : GameMapObject(owner), trail(std::make_unique<GameAnim>()) {
  trail->Bind("Data\\Images\\Anim\\rfire");
  exactX = x;
  exactY = y;
}

void Bullet::SetPosition(int32_t newX, int32_t newY) {
  GameMapObject::SetPosition(newX, newY);
  exactX = x;
  exactY = y;
}

// The casts cut the fraction and the exact position is read back from the result, so no part of a
// pixel carries over to the next step.
void Bullet::PlaceAtExact() {
  PlaceInPlay(this, static_cast<int32_t>(exactX), static_cast<int32_t>(exactY));
  exactX = x;
  exactY = y;
}

GameMapObject* Bullet::FindTarget() {
  if (!map) return nullptr;
  const int32_t sx = map->MapToScreenX(x), sy = map->MapToScreenY(y);
  for (GameMapObject* object : map->Objects()) {
    if (object == this || !object->visible) continue;
    if (!object->IsKind("Block") && !object->IsKind("Rocket")) continue;
    if (map->HitTest(sx, sy, object)) return object;
  }
  return nullptr;
}

void Bullet::Shoot(GameMapObject* target) {
  // BallTarget is a side base unrelated to GameMapObject, so it takes a dynamic cast to reach it.
  if (auto* hit = dynamic_cast<BallTarget*>(target)) hit->OnBulletHit();
}

bool Bullet::Think() {
  if (GameMapObject* target = FindTarget()) {
    Shoot(target);
    // No null check is needed here: FindTarget finds nothing without a map.
    map->RecycleObject(this);
    return false;
  }
  exactX += vx;
  // The first step still has vy at 2.0 and rises 3 pixels; later ones rise about 12, with vy near
  // -7.
  exactY += vy - 5.0;
  // The whole climb to top speed happens at once: from the second step on a
  // bullet flies at full speed.
  while (vy > -7.0) vy -= 0.05;
  PlaceAtExact();
  if (y < gFieldMinY) {
    if (map) map->RecycleObject(this);
    return false;
  }
  trail->Advance();
  return true;
}

void Bullet::DrawOnScreen() {
  if (!visible || !map) return;
  const int32_t sx = map->MapToScreenX(x), sy = map->MapToScreenY(y);
  // Drawn first, so the bullet's own picture covers the trail where they overlap.
  trail->Draw(sx - 1, sy + 35);
  anim->Draw(sx, sy);
}
