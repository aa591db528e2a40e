// The aiming path's end: the nearest block near the line that a ball of that size would touch, else the edge walk.
#include "AimPath.h"

#include <algorithm>
#include <cmath>

#include "Ball.h"
#include "Block.h"
#include "GameMap.h"
#include "InGameScreen.h"
#include "Ship.h"

namespace {

// Works out and draws the aiming line of the ball held by the ship. Update starts with a short
// vector in the aiming direction, ComputeEnd lengthens it to the first block touched or to the
// field's edge, and the result is kept in aimEnd_ as an offset from the ball. Draw uses that
// offset, so Update has to run before it. Blocks are measured in map coordinates, while the fit
// and hit tests take screen coordinates.
POINT Add(POINT p, const Vector2D& v) { return AddVector(p, v.x, v.y); }
int32_t Length(const Vector2D& v) { return static_cast<int32_t>(v.Length()); }

// Far more steps than the field has room for: a walk never runs away.
constexpr int kMaxWalk = 1000;

}  // namespace

AimPath::AimPath() {
  pathAnim_.Bind("Data\\Images\\Anim\\BallPath");
  pathEndAnim_.Bind("Data\\Images\\Anim\\BallPathEnd");
}

void AimPath::Advance() {
  pathAnim_.Advance();
  pathEndAnim_.Advance();
}

bool AimPath::Update(GameMap* map, Ship* ship) {
  Ball* ball = ship ? ship->HeldBall() : nullptr;
  if (!map || !ball) return false;
  Vector2D v = ship->StuckBallDirection();
  // Starts just outside the ball's contour; Draw places its first dot at the same length.
  v.SetLength(static_cast<int32_t>(ball->contourRadius) + kMinExtra);
  ComputeEnd(map, *ball, v);
  aimEnd_ = v;
  return true;
}

void AimPath::CollectBlocks(GameMap* map, POINT p0, const Vector2D& direction, std::vector<AimCandidate>& out) {
  // Two points on the aiming line, one ahead of the ball and one behind it, define the line for
  // the projection.
  const Vector2D d = direction.Scaled(1000.0);
  const POINT a = Add(p0, d);
  const POINT b = Add(p0, -d);
  for (GameMapObject* object : map->Objects()) {
    if (!object || !object->visible || !object->IsKind(Block::ClassName())) continue;
    if (object->y >= p0.y) continue;  // only what lies above the ball
    auto* block = dynamic_cast<Block*>(object);
    if (!block) continue;
    const POINT position{object->x, object->y};
    const POINT foot = ProjectOnLine(position, b, a);
    // Two distances play different parts: from the block to the line decides whether it counts,
    // from the ball to the foot decides its order.
    if (Distance(position, foot) < kNearLine) out.push_back({block, foot, Distance(p0, foot)});
  }
}

bool AimPath::EndFits(int32_t x, int32_t y) const {
  const int32_t w = pathEndAnim_.frameWidth, h = pathEndAnim_.frameHeight;
  // The image is centred on the point: 20 pixels wide, it needs more than 10 free on either side.
  return x - w / 2 > kFieldLeft && x + w / 2 < kFieldRight && y - h / 2 > kFieldTop && y + h / 2 < kFieldBottom;
}

void AimPath::ComputeEnd(GameMap* map, const Ball& ball, Vector2D& v) {
  const POINT p0{ball.x, ball.y};
  const int32_t r = static_cast<int32_t>(ball.contourRadius);
  std::vector<AimCandidate> candidates;
  candidates.reserve(64);
  CollectBlocks(map, p0, v, candidates);
  // Nearest first, so the first hit below ends the path; blocks at equal distance keep their order
  // in the map.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const AimCandidate& a, const AimCandidate& b) { return a.distance < b.distance; });
  for (const AimCandidate& c : candidates) {
    if (c.foot.x == AimCandidate::kNoFoot && c.foot.y == AimCandidate::kNoFoot) continue;
    // Leaves the loop instead of skipping one block: the feet are sorted by distance, so the edge
    // walk takes over from here.
    if (!EndFits(map->MapToScreenX(c.foot.x), map->MapToScreenY(c.foot.y))) break;
    // Tries eight points on a circle of the ball's radius around the foot. With a radius of 8,
    // angle 0 probes 8 to the right of it.
    for (int32_t angle = 0; angle < 360; angle += 45) {
      const double a = DegToRad(angle);
      const POINT probe = AddVector(c.foot, std::cos(a) * r, std::sin(a) * r);
      if (!map->HitTest(map->MapToScreenX(probe.x), map->MapToScreenY(probe.y), c.block)) continue;
      const double length = Vector2D(c.foot.x - p0.x, c.foot.y - p0.y).Length();
      // Only ever lengthens: a foot closer than the starting length leaves the vector as it was.
      if (v.Length() < length) v.SetLength(length);
      return;
    }
  }
  // Along the line to the last point from which the end image still fits; a path
  // with no direction has nowhere to walk.
  const Vector2D s = v.Scaled(kWalkStep);
  if (s.Length() <= 0.0) return;
  // The vector is always one step past the last point that fitted, hence the step back at the end.
  // With steps of 5 from 20, if 30 fits and 35 does not, it stops at 35 and returns to 30. If the
  // first point does not fit, nothing was added and nothing is taken back.
  bool grew = false;
  for (int i = 0; i < kMaxWalk; ++i) {
    const POINT e = Add(p0, v);
    if (!EndFits(map->MapToScreenX(e.x), map->MapToScreenY(e.y))) break;
    v = Vector2D(v.x + s.x, v.y + s.y);
    grew = true;
  }
  if (grew) v = Vector2D(v.x - s.x, v.y - s.y);
}

void AimPath::Draw(GameMap* map, Ship* ship) {
  Ball* ball = ship ? ship->HeldBall() : nullptr;
  if (!map || !ball) return;
  Vector2D u = ship->StuckBallDirection();
  u.SetLength(static_cast<int32_t>(ball->contourRadius) + kMinExtra);
  const POINT screen{map->MapToScreenX(ball->x), map->MapToScreenY(ball->y)};
  const Vector2D s = u.Scaled(kDotStep);
  const int32_t step = Length(s);
  // A step shorter than one pixel is cut to 0 and would keep the loop below from ever advancing.
  if (step <= 0) return;
  POINT dot = Add(screen, u);
  for (int32_t t = 0; t < Length(aimEnd_) - kDotStep; t += step) {
    pathAnim_.Draw(dot.x, dot.y);
    u = Vector2D(u.x + s.x, u.y + s.y);
    dot = Add(screen, u);
  }
  // The offset was measured on the map and is added to a screen position, which relies on both
  // having the same scale.
  const POINT end = Add(screen, aimEnd_);
  pathEndAnim_.Draw(end.x, end.y);
}
