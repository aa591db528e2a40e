// A breakable block that explodes.
#include "Explosive.h"

#include <cstdlib>
#include <vector>

#include "Ball.h"
#include "GameMap.h"
#include "GameRecordIo.h"
#include "ObjectEffects.h"
#include "PlayField.h"

namespace {
const char* const kExplosion = "Data\\Images\\Anim\\block_expl";
}

Explosive::Explosive(GameMap* owner) : Breakable(owner) {}

bool Explosive::Think() {
  const bool advanced = Breakable::Think();
  if (explosionAnim.empty()) explosionAnim = kExplosion;
  if (armed) {
    if (fuseCounter == fuseDelay) {
      fuseCounter = 0;
      if (visible) Break(nullptr);
    } else if (fuseCounter < fuseDelay) {
      ++fuseCounter;
    } else {
      fuseCounter = 0;
    }
  }
  return advanced;
}

void Explosive::Save(EngineStream& stream) {
  Breakable::Save(stream);
  WriteString(stream, explosionAnim);
}

bool Explosive::Load(EngineStream& stream) {
  bool ok = Breakable::Load(stream);
  ok = ReadStoredString(stream, explosionAnim) && ok;
  // Every explosive looks the same when it goes off, whatever the file said.
  explosionAnim = kExplosion;
  PreloadSkin(explosionAnim);
  return ok;
}

void Explosive::Break(Ball* ball) {
  if (!visible) return;
  ReleaseHeldBonus(ball);
  ObjectEffects::Flash(map, x, y, explosionAnim, 0, UiServices().DisplayUsesD3D() ? 1 : -1);
  ScoreBreak(ball);
  PlayObjectSound(breakSound);
  if (map) {
    // Only what stood on the field when the block went off: a bonus freed by a
    // neighbour it breaks is not caught in the same blast. The list is copied,
    // since breaking a neighbour may add objects to the map.
    const std::vector<GameMapObject*> standing = map->Objects();
    uint32_t nextDelay = kFuseStep;
    for (GameMapObject* object : standing) {
      if (std::abs(object->x - x) >= kReach || std::abs(object->y - y) >= kReach) continue;
      if (auto* other = dynamic_cast<Explosive*>(object)) {
        if (other->fuseDelay == 0) {
          other->fuseDelay = nextDelay;
          nextDelay += kFuseStep;
          other->armed = true;
        }
      } else if (auto* breakable = dynamic_cast<Breakable*>(object)) {
        breakable->OnBallContact(nullptr, breakable->x, breakable->y);
      } else if (object->IsKind("Rocket")) {
        if (auto* rocket = dynamic_cast<BallTarget*>(object)) rocket->OnBulletHit();
      }
    }
  }
  if (map) map->RecycleObject(this);
}
