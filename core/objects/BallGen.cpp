// A block that makes a new, inactive ball now and then.
#include "BallGen.h"

#include "Ball.h"
#include "GameMap.h"
#include "GameSkin.h"

namespace {
constexpr uint32_t kClearFrame = 2;
constexpr uint32_t kSpawnFrame = 9;
}  // namespace

bool BallGen::Think() {
  if (!visible) return false;
  if (mirrorMoving) MirrorStep();
  const uint32_t before = anim->frame;
  const bool advanced = anim->Advance();
  if (advanced) {
    const uint32_t frame = anim->frame;
    if (frame == kClearFrame) {
      if (releasing)
        releasing = false;
      else
        anim->SetSequence(0);
    } else if (frame == kSpawnFrame && ballDue) {
      ballDue = false;
      SpawnBall();
    }
    // A release sequence laid out without frame 2 ends when it has run through once.
    const bool wrapped = frame <= before;
    const bool hasClearFrame = anim->firstFrame <= kClearFrame && kClearFrame <= anim->lastFrame;
    if (wrapped && anim->sequence > 0 && !hasClearFrame) {
      ballDue = false;
      anim->SetSequence(0);
    }
  }
  if (releaseTicks == 10) {
    releaseTicks = 0;
    ReleaseCheck();
  } else if (releaseTicks < 10) {
    ++releaseTicks;
  } else {
    releaseTicks = 0;
  }
  JiggleTick();
  return advanced;
}

void BallGen::ReleaseCheck() {
  if (anim->sequence > 0 || !map) return;
  int32_t generators = 0, balls = 0, inactive = 0;
  for (GameMapObject* object : map->Objects()) {
    if (object->IsKind(GetClassName())) ++generators;
    if (auto* ball = dynamic_cast<Ball*>(object)) {
      ++balls;
      if (!ball->active) ++inactive;
    }
  }
  if (inactive < generators && balls - inactive <= kMaxActiveBalls) {
    releasing = true;
    ballDue = true;
    anim->SetSequence(1);
    // A release sequence that starts on frame 2 has passed it already: without
    // this its second run would bring a second ball.
    if (anim->frame == kClearFrame) releasing = false;
  }
}

void BallGen::SpawnBall() {
  if (!map || !gClassRegistry) return;
  GameMapObject* object = gClassRegistry->Create(map, "ball");
  if (!object) return;
  map->AddObject(object);
  object->SetPosition(x, y);
  if (auto* ball = dynamic_cast<Ball*>(object)) ball->SetActive(false);
}
