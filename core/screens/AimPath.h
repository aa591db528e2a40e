// The aiming path: where a ball held by the ship would go, up to the first block it would touch or the field's edge.
#pragma once

#include <cstdint>
#include <vector>

#include "EngineGeometry.h"
#include "GameSkin.h"
#include "Vector2D.h"

class Ball;
class Block;
class GameMap;
class Ship;

// One block that may stop the path.
struct AimCandidate {
  static constexpr int32_t kNoFoot = 0x40000000;
  Block* block = nullptr;
  POINT foot{kNoFoot, kNoFoot};  // the foot of the perpendicular from the block to the aiming line
  int32_t distance = 0;          // from the ball to the foot
};

class AimPath {
 public:
  AimPath();

  // The end of the path from the held ball of SHIP; false (and nothing kept) when the
  // ship holds no ball.
  bool Update(GameMap* map, Ship* ship);
  static void CollectBlocks(GameMap* map, POINT ballPos, const Vector2D& direction,
                            std::vector<AimCandidate>& candidates);
  // V enters from the ball's centre at the path's shortest length and leaves at its end.
  void ComputeEnd(GameMap* map, const Ball& ball, Vector2D& v);
  // The dots every 20 pixels and the end image.
  void Draw(GameMap* map, Ship* ship);
  void Advance();

  const Vector2D& End() const { return aimEnd_; }
  GameAnim& Dot() { return pathAnim_; }
  GameAnim& EndImage() { return pathEndAnim_; }

  static constexpr int32_t kNearLine = 40;
  static constexpr int32_t kWalkStep = 30;
  static constexpr int32_t kDotStep = 20;
  static constexpr int32_t kMinExtra = 15;  // the shortest path: the ball's radius and this

 private:
  bool EndFits(int32_t x, int32_t y) const;

  Vector2D aimEnd_;
  GameAnim pathAnim_;
  GameAnim pathEndAnim_;
};
