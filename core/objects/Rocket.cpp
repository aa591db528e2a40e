// A rocket: its flight, its explosion on the ship, and its debris when shot.
#include "Rocket.h"

#include "Ball.h"
#include "GameMap.h"
#include "GameSkin.h"
#include "ObjectEffects.h"
#include "PlayContext.h"
#include "PlayField.h"
#include "Ship.h"

namespace {
constexpr const char* kExplosionSound = "Data\\Sound\\misc\\rocket_expl.wav";
}  // namespace

bool Rocket::InPlay() const { return visible && !(map && map->IsQueuedForRemoval(this)); }

bool Rocket::Think() {
  if (!InPlay()) return false;
  anim->Advance();
  if (contactPoints.empty()) {
    Start(5.0, {{-12, 19}, {-8, 27}, {0, 35}, {8, 27}, {12, 19}});
    PlayObjectSound("Data\\Sound\\misc\\rocket_flight.wav");
    return true;
  }
  if (y > gFieldMaxY) {
    if (map) map->RecycleObject(this);
    return false;
  }
  if (Ship* ship = ShipInPlay(); ship && Touches(ship)) {
    OnCaught(ship);
    return false;
  }
  Fall();
  return true;
}

void Rocket::OnCaught(Ship*) {
  if (!InPlay()) return;
  PlayObjectSound(kExplosionSound);
  Play().ShowCaption(MessageText(93));
  Play().ShowPopupText(MessageText(93));
  Play().AddScore(-500);
  ObjectEffects::Flash(map, x, y + 30, "Data\\Images\\Anim\\rocket_expl", 5);
  if (map) map->RecycleObject(this);
  // Last: a new ball on the ship runs balls and the ship in the middle of this
  // step, so nothing of this rocket may be touched after it.
  if (!Play().LoseLife()) Play().NewBallOnShip();
}

void Rocket::OnBallContact(Ball* ball, int32_t, int32_t) {
  if (ball) Explode();
}

void Rocket::OnBulletHit() { Explode(); }

void Rocket::Explode() {
  if (!InPlay()) return;
  PlayObjectSound(kExplosionSound);
  Play().ShowCaption(MessageText(17));
  Play().ShowPopupText(MessageText(46));
  Play().AddScore(500);
  ObjectEffects::Debris(map, x, y, "Data\\Images\\Anim\\rocket_parts");
  if (map) map->RecycleObject(this);
}
