// The bonus effects on the map's balls and blocks, the added blocks and the protection row.
#include "BonusEffects.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Ball.h"
#include "Block.h"
#include "BonusGrid.h"
#include "Breakable.h"
#include "EngineGeometry.h"
#include "EngineRandom.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameUiServices.h"
#include "InGameScreen.h"
#include "ShadowBlock.h"

namespace {



// Calls EFFECT on every ball among the objects the map has now.
template <class Effect>
void ForEachBall(GameMap* map, Effect effect) {
  // A null map means no work, so the effects built on this need no test of their own.
  if (!map) return;
  const size_t count = map->Objects().size();
  // The size is read again on each turn because an effect may shrink the list, which would leave
  // the first count too high.
  for (size_t i = 0; i < count && i < map->Objects().size(); ++i) {
    GameMapObject* object = map->Objects()[i];
    if (!object || !object->IsKind(Ball::ClassName())) continue;
    if (auto* ball = dynamic_cast<Ball*>(object)) effect(*ball);
  }
}

// A new object of the user class NAME on MAP, or null (logged) when the data lacks it
// or it is not of kind T.
template <class T>
T* CreateOnMap(GameMap* map, const std::string& name) {
  // The object reaches the map's list only after its type has been checked, so a class of the
  // wrong kind never takes part in play.
  if (!gClassRegistry || !map) return nullptr;
  GameMapObject* object = gClassRegistry->Create(map, name);
  if (!object) return nullptr;
  T* typed = dynamic_cast<T*>(object);
  if (!typed) {
    UiServices().Log("core\\InGameScreen", __LINE__, "Class is of another kind: " + name);
    // AddObject has not run yet, so the object is still owned here and has to be freed.
    delete object;
    return nullptr;
  }
  map->AddObject(object);
  return typed;
}

}  // namespace

void BonusEffects::RemoveBalls(GameMap* map) {
  ForEachBall(map, [map](Ball& ball) {
    if (ball.active) map->RecycleObject(&ball);
  });
}

// The speed is set, not added to. SlowBalls and SpeedUpBalls pass the default speed minus or plus
// 2, so at a default of 8 a ball goes to 6 or 10, and a second bonus of the same sort doesn't
// change it further.
void BonusEffects::SetBallSpeed(GameMap* map, double speed) {
  ForEachBall(map, [speed](Ball& ball) {
    ball.SetSpeed(speed);
    ball.SetBoost(0.0);
  });
}

void BonusEffects::ResetBalls(GameMap* map) {
  ForEachBall(map, [](Ball& ball) { ball.MakeDefault(); });
}
void BonusEffects::SetFireBalls(GameMap* map) {
  ForEachBall(map, [](Ball& ball) { ball.MakeFire(); });
}
void BonusEffects::SetMultiBalls(GameMap* map) {
  ForEachBall(map, [](Ball& ball) { ball.MakeMulti(); });
}
void BonusEffects::SetHeavyBalls(GameMap* map) {
  ForEachBall(map, [](Ball& ball) { ball.MakeHeavy(); });
}

// Flags are only switched on and never cleared, so TO should be a fresh ball: one that was already
// heavy would stay heavy whatever FROM is. Boost and speed are overwritten in any case.
void BonusEffects::CopyBallState(const Ball& from, Ball& to) {
  if (from.fire) to.fire = true;
  if (from.multi) to.SetMultiLook(true);
  if (from.heavy) to.heavy = true;  // the look stays
  to.boost = from.boost;
  to.speed = from.speed;
}

void BonusEffects::SplitBalls(GameMap* map) {
  ForEachBall(map, [map](Ball& ball) {
    // This return leaves the lambda for one ball; the walk goes on with the next.
    if (!ball.IsMoving() || !ball.active || ball.fragment) return;
    // The ball keeps its own course and the twins turn a third of a circle to either side. Seen as
    // angles, a ball flying at 90 degrees gets twins at 210 and 330.
    const Vector2D d1 = ball.direction.Rotated(DegToRad(120), true);
    const Vector2D d2 = ball.direction.Rotated(DegToRad(120), false);
    for (const Vector2D& d : {d1, d2}) {
      Ball* twin = CreateOnMap<Ball>(map, "ball");
      if (!twin) return;
      twin->SetDirectionVector(d);
      // The map lists pointers, so the reference to the first ball still holds after the twin has
      // joined the list.
      twin->SetPosition(ball.x, ball.y);
      CopyBallState(ball, *twin);
    }
  });
}

void BonusEffects::MoveBlocks(GameMap* map) {
  if (!map) return;
  const size_t count = map->Objects().size();
  for (size_t i = 0; i < count && i < map->Objects().size(); ++i) {
    GameMapObject* object = map->Objects()[i];
    if (!object || !object->IsKind(Block::ClassName())) continue;
    auto* block = dynamic_cast<Block*>(object);
    if (!block) continue;
    // Only a Breakable carries the row flag. For other blocks the cast gives null and they move.
    auto* breakable = dynamic_cast<Breakable*>(object);
    if (breakable && breakable->protectionRow) continue;
    block->StartMirrorMove();
  }
}

void BonusEffects::RevealShadowBlocks(GameMap* map, int32_t keyId) {
  if (!map || keyId != 0) return;
  const size_t count = map->Objects().size();
  for (size_t i = 0; i < count && i < map->Objects().size(); ++i) {
    GameMapObject* object = map->Objects()[i];
    if (!object || !object->IsKind(ShadowBlock::ClassName())) continue;
    if (auto* shadow = dynamic_cast<ShadowBlock*>(object)) shadow->revealed = true;
  }
}

void BonusEffects::AddRandomBlocks(GameMap* map, int32_t n) {
  if (!map) return;
  BonusGrid& grid = GetBonusGrid();
  // Prepare comes first: it zeroes the counts filled below and takes the old protection row off,
  // so that the row's class is not picked up as one of the level's.
  grid.Prepare(map);
  std::set<std::string> names;
  for (GameMapObject* object : map->Objects()) {
    // A block already taken off the field (the row Prepare just removed) is no
    // longer part of the level: its class is not one to add more of.
    if (!object || !object->IsKind(Breakable::ClassName()) || map->IsQueuedForRemoval(object)) continue;
    // The set keeps each class once, so a class with forty blocks on the field gets the same share
    // of the new ones as a class with one.
    names.insert(object->className);
    // The cells are in screen pixels, so the block's map position is converted before the test. A
    // block outside the grid adds to no count.
    const POINT p{map->MapToScreenX(object->x), map->MapToScreenY(object->y)};
    for (BonusCell& cell : grid.cells)
      if (PointInRect(p, RECT{cell.left, cell.top, cell.right, cell.bottom})) ++cell.count;
  }
  // With no breakable class there is nothing to create, and the cursor below could not be
  // dereferenced.
  if (names.empty()) return;
  std::vector<BonusCell> order = grid.cells;
  // A copy is sorted so that the shared grid keeps its column order. The sort is stable, so among
  // equally empty cells the first in that order wins; when all are equal, that is the cell at 50,
  // 50.
  std::stable_sort(order.begin(), order.end(),
                   [](const BonusCell& a, const BonusCell& b) { return a.count < b.count; });
  int32_t x = order.front().left;
  int32_t y = order.front().top;
  auto cursor = names.begin();
  for (int32_t i = 0; i < n; ++i) {
    // The cursor moves before it is used, so the first block takes the second name. With classes
    // a, b and c the blocks come out as b, c, a, b; with a single class the cursor wraps back to
    // it.
    ++cursor;
    if (cursor == names.end()) cursor = names.begin();
    Breakable* block = CreateOnMap<Breakable>(map, *cursor);
    if (block) {
      block->SetPosition(map->ScreenToMapX(x), map->ScreenToMapY(y));
      if (ChanceInPercent(30))
        block->heldBonus = grid.kinds[RandomBetween(0, static_cast<int32_t>(grid.kinds.size()) - 1)];
    }
    // The step is taken even when no block was made. From a cell at 50, 50 the places are 50, 50,
    // then 70, 60, then 90, 70: a diagonal that may run on past the cell.
    x += 20;
    y += 10;
  }
}

void BonusEffects::BuildProtectionRow(GameMap* map) {
  if (!map) return;
  BonusGrid& grid = GetBonusGrid();
  // Takes the previous row off first, so a second bonus replaces the row instead of stacking
  // another on it.
  grid.Prepare(map);
  int32_t x = kFieldLeft + 16;
  const int32_t y = kShipLine + 35;
  for (;;) {
    Breakable* block = CreateOnMap<Breakable>(map, "block5");
    if (!block) return;  // the data lacks the class: logged, no row
    block->SetPosition(map->ScreenToMapX(x), map->ScreenToMapY(y));
    // Prepare finds the row again by these names, so a block left out here would outlive the next
    // row.
    grid.spawned.push_back(block->name);
    block->protectionRow = true;
    // The test follows the placing, so the row ends with the first block whose x is at or past the
    // right edge, and no gap is left there.
    if (x >= kFieldRight) return;
    x += 33;
  }
}
