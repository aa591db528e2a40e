// The player's ship.
#include "Ship.h"

#include <cmath>

#include "Ball.h"
#include "EngineGeometry.h"
#include "GameMap.h"
#include "ObjectEffects.h"
#include "PlayContext.h"
#include "PlayField.h"

namespace {
// Moves the ship with the pointer, carries a ball on its front, launches it and fires the arms.
// Reset readies the ship for a new ball; CatchBall takes hold of it, SetPosition and the rebound
// in Think carry it along, and ReleaseBall sends it off. The heldBall handle links these steps.
// Guns and blaster share one pair of pictures and one shot count, which Fire runs down until it
// disarms both.
const char kBody[] = "Data\\Objects\\Ship\\body";
const char kFrontNormal[] = "Data\\Objects\\Ship\\front_normal";
const char kFrontBig[] = "Data\\Objects\\Ship\\front_big";
const char kFrontSmall[] = "Data\\Objects\\Ship\\front_small";
const char kLeftGun[] = "Data\\Images\\Anim\\left_gun";
const char kRightGun[] = "Data\\Images\\Anim\\right_gun";
const char kBlaster[] = "Data\\Images\\Anim\\blaster";
constexpr int32_t kMagnetModifier = 8;
constexpr int32_t kGunsModifier = 5;
constexpr int32_t kBlasterModifier = 9;

using Points = std::vector<std::pair<int32_t, int32_t>>;
// MoveStuckBall steps through these tables by index, so the entries must stay in order. The first
// x of each (2, 12 and 19) is also the side margin in IsOnFront.
const Points kNormalPoints = {{2, 19},   {5, 17},   {9, 15},   {14, 13},  {19, 11},  {24, 10},  {30, 8},
                              {36, 7},   {41, 6},   {47, 5},   {54, 5},   {59, 4},   {65, 4},   {71, 4},
                              {77, 4},   {83, 5},   {89, 5},   {95, 6},   {101, 7},  {107, 9},  {112, 10},
                              {118, 12}, {123, 14}, {128, 16}, {133, 18}};
const Points kBigPoints = {{12, 19},  {15, 17},  {19, 15},  {24, 13},  {29, 11},  {33, 10},  {37, 9},
                           {44, 7},   {50, 6},   {57, 5},   {64, 5},   {70, 4},   {78, 4},   {87, 4},
                           {95, 4},   {103, 4},  {111, 5},  {118, 5},  {124, 6},  {130, 7},  {136, 8},
                           {143, 9},  {149, 11}, {155, 13}, {161, 16}, {167, 19}};
const Points kSmallPoints = {{19, 19}, {24, 16}, {29, 14}, {34, 12}, {40, 10}, {47, 8},   {55, 7},   {62, 6},  {68, 5},
                             {75, 6},  {82, 7},  {89, 8},  {95, 10}, {101, 12}, {108, 15}, {113, 17}, {117, 19}};

// Steps the ship stood still, shared by every ship: both dust puffs every 7th.
// Each new ship starts it again, so that the puffs (and the random numbers they
// draw) fall on the same steps of a level however the game got there: a demo
// replays from its level's start.
uint32_t gIdleTicks = 0;
}  // namespace

Ship::Ship(GameMap* owner)
    : GameMapObject(owner),
      bodyAnim(std::make_unique<GameAnim>()),
      frontAnim(std::make_unique<GameAnim>()),
      leftGunAnim(std::make_unique<GameAnim>()),
      rightGunAnim(std::make_unique<GameAnim>()) {
  gIdleTicks = 0;
  Reset();
}

// The magnet goes on with no catches granted, so that the coming ball sticks; launchPending makes
// ReleaseBall switch it off again unless the magnet modifier is set.
void Ship::Reset() {
  bodyAnim->Bind(kBody);
  frontAnim->Bind(kFrontNormal);
  frontAnim->SetSequence(0);
  pixelTest = true;
  launchPending = true;
  magnet = true;
  smallFront = bigFront = guns = blasterOn = false;
  heldBall.Reset();
  shotsLeft = shotsTotal = catchesLeft = catchesTotal = 0;
}

void Ship::ResetSharedCounters() { gIdleTicks = 0; }

Ball* Ship::HeldBall() const { return heldBall.Get(); }

const std::vector<std::pair<int32_t, int32_t>>& Ship::AttachPoints() const {
  return smallFront ? kSmallPoints : bigFront ? kBigPoints : kNormalPoints;
}

// --- Following the pointer ---

bool Ship::Think() {
  const int32_t state = Play().State();
  // While a launch is pending the ship stands still until it holds the ball.
  if (map && Play().ShipMayFollowCursor() && (state == 1 || state == 2) && (!launchPending || HeldBall())) {
    const int32_t px = map->ScreenToMapX(UiServices().CursorPos().x);
    const int32_t py = map->ScreenToMapY(kShipLineY);
    if (px == x) {
      // The count runs from 0 to 6: six still steps pass and the seventh raises the dust. A moving
      // step leaves the count as it is.
      if (gIdleTicks == 6) {
        gIdleTicks = 0;
        ObjectEffects::Dust(map, x - 17, y + 18, -10.0);
        ObjectEffects::Dust(map, x + 18, y + 18, 10.0);
      } else if (gIdleTicks < 6) {
        ++gIdleTicks;
      } else {
        gIdleTicks = 0;
      }
    } else {
      const uint32_t wheels = px > x ? 0 : 1;
      if (anim->sequence != wheels) anim->SetSequence(wheels);
      anim->Advance();
      if (px > x)
        ObjectEffects::Dust(map, x - 17, y + 18, -10.0);
      else
        ObjectEffects::Dust(map, x + 18, y + 18, 10.0);
    }
    // Called even when x is unchanged, because it also brings the ship to its line.
    SetPosition(px, py);
  }
  bodyAnim->Advance();
  if (guns || blasterOn) {
    // A shot starts sequence 1; the advance that comes round to frame 1 ends it and returns the
    // gun to sequence 0.
    for (GameAnim* gun : {leftGunAnim.get(), rightGunAnim.get()})
      if (gun->Advance() && gun->frame == 1) gun->SetSequence(0);
  }
  if (frontAnim->Advance()) {
    const uint32_t frame = frontAnim->frame;
    // The rebound ends first: the wrap back to frame 1 moves the held ball no more,
    // so a ball held through a rebound ends where it started.
    if (frame == 1) frontAnim->SetSequence(0);
    // Frames 4 and 5 lift the held ball a pixel each, other frames lower it one. A rebound of five
    // frames thus adds up to 1 + 1 - 1 - 1 = 0.
    if (frontAnim->sequence == 1) MoveHeldBall(0, frame == 4 || frame == 5 ? -1 : 1);
  }
  if (sparkTicks != 0) {
    --sparkTicks;
    ObjectEffects::Spark(map, x - 19, y - 21);
    ObjectEffects::Spark(map, x + 19, y - 21);
  }
  return true;
}

void Ship::MoveTo(int32_t newX, int32_t newY) {
  PlaceInPlay(this, newX, newY);
}

void Ship::MoveHeldBall(int32_t dx, int32_t dy) {
  if (Ball* ball = HeldBall()) ball->SetPosition(ball->x + dx, ball->y + dy);
}

void Ship::SetPosition(int32_t newX, int32_t newY) {
  int32_t dx = newX - x;
  const int32_t dy = newY - y;
  bool clamped = false;
  if (Ball* ball = HeldBall()) {
    const int32_t r = static_cast<int32_t>(ball->contourRadius);
    // The held ball, not the ship, limits the move. With the ball at x 590 and radius 8, a move of
    // 5 is cut to 600 - 590 - 8 = 2. Ball and ship then move by the same dx and dy, which keeps
    // the ball in its place on the front.
    if (ball->x + r + dx > gFieldMaxX) {
      dx = gFieldMaxX - ball->x - r;
      clamped = true;
    }
    if (ball->x - r + dx < gFieldMinX) {
      dx = gFieldMinX - ball->x + r;
      clamped = true;
    }
    ball->SetPosition(ball->x + dx, ball->y + dy);
  }
  MoveTo(x + dx, y + dy);
  // The pointer goes back onto the ship, so it cannot drag a held ball off the field.
  if (clamped && map) UiServices().WarpPointer(map->MapToScreenX(x), map->MapToScreenY(y));
}

// --- Balls ---

bool Ship::IsOnFront(const Ball* ball) const {
  if (!map || !ball) return false;
  const int32_t w = frontAnim->frameWidth, h = frontAnim->frameHeight;
  // dx and dy are the ball's position within the front picture, counted from its top-left corner.
  // With a front 40 pixels high, dy reaches 21 once the ball is one pixel below the ship's y.
  const int32_t dx = w / 2 - map->MapToScreenX(x) + map->MapToScreenX(ball->x);
  const int32_t dy = h / 2 - map->MapToScreenY(y) + map->MapToScreenY(ball->y);
  const int32_t m = smallFront ? 19 : bigFront ? 12 : 2;
  return dx >= m && dx < w - m && dy >= kSinkDepth;
}

Vector2D Ship::ReboundDirection(int32_t px, int32_t) const {
  const int32_t w = frontAnim->frameWidth;
  // A front without a picture has no width to spread the rebound over: straight up.
  if (w <= 0) return Vector2D(std::cos(1.570796326795), -std::sin(1.570796326795));
  const int32_t d = px - x;
  // The angle leans away from straight up by a quarter turn per front width. At the centre d is 0
  // and the ball goes straight up; at the right edge d is w / 2, which gives 45 degrees, about
  // (0.71, -0.71). The sine is negated because y grows downwards.
  const double a = 1.570796326795 - d * 6.28318530718 / (w * 4.0);
  return Vector2D(std::cos(a), -std::sin(a));
}

Vector2D Ship::StuckBallDirection() const {
  const Ball* ball = HeldBall();
  return ball ? ReboundDirection(ball->x, ball->y) : Vector2D();
}

void Ship::CatchBall(Ball* ball) {
  // A second ball is refused while one is held, so heldBall is never overwritten here.
  if (!magnet || HeldBall() || !ball) return;
  heldBall.Set(ball);
  ball->SetBoost(0.0);
  ball->SetDirection(0.0, 0.0);
}

void Ship::OnBallHit() {
  frontAnim->SetSequence(1);
  if (!guns && !blasterOn) sparkTicks = 5;
  ++hitCounter;
}

void Ship::ShowCount(int32_t message, uint32_t left, uint32_t total) {
  // Shows the number used, not the number left: after the first of 10 shots, left is 9 and the
  // text ends in "1/10". The counts are unsigned, so left must not exceed total.
  Play().ShowCaption(MessageText(message) + std::to_string(total - left) + "/" + std::to_string(total));
}

void Ship::ReleaseBall() {
  Ball* ball = HeldBall();
  if (!ball) return;
  ball->SetDirectionVector(ReboundDirection(ball->x, ball->y));
  if (ball->multi) ball->SpawnFragments();
  if (launchPending) {
    launchPending = false;
    if (!Play().HasModifier(kMagnetModifier)) magnet = false;
  }
  // Runs after the launch test, so a plain launch, which has just lost its magnet, costs no catch.
  // With 3 catches granted the releases show 1/3, 2/3 and 3/3, and the last one ends the modifier.
  if (magnet && Play().HasModifier(kMagnetModifier)) {
    if (catchesLeft > 0) --catchesLeft;
    ShowCount(86, catchesLeft, catchesTotal);
    if (catchesLeft == 0) {
      Play().ClearModifier(kMagnetModifier);
      magnet = false;
    }
  }
  heldBall.Reset();
  hitCounter = 0;
}

// --- Arms ---

void Ship::SetMagnet(bool flag) {
  if (flag && magnet) {
    // Grants add up while the magnet is on: 1 left of 3 becomes 4 left of 6.
    catchesLeft += kMagnetCatches;
    catchesTotal += kMagnetCatches;
  } else if (flag) {
    catchesLeft = catchesTotal = kMagnetCatches;
  }
  magnet = flag;
}

void Ship::SetGuns(bool flag) {
  leftGunAnim->Bind(kLeftGun);
  rightGunAnim->Bind(kRightGun);
  if (flag) {
    PlayObjectSound("Data\\Sound\\Misc\\gun_reload.wav");
    if (guns) {
      shotsLeft += kGunShots;
      shotsTotal += kGunShots;
    } else {
      // Guns taken afresh overwrite the shared count, including shots the blaster had left.
      shotsLeft = shotsTotal = kGunShots;
    }
  }
  guns = flag;
}

void Ship::SetBlaster(bool flag) {
  leftGunAnim->Bind(kBlaster);
  rightGunAnim->Bind(kBlaster);
  if (flag) {
    PlayObjectSound("Data\\Sound\\Misc\\blaster_reload.wav");
    if (blasterOn) {
      shotsLeft += kBlasterShots;
      shotsTotal += kBlasterShots;
    } else {
      shotsLeft = shotsTotal = kBlasterShots;
    }
  }
  blasterOn = flag;
}

void Ship::Fire() {
  // Without guns or blaster there is nothing to fire and no shot to count.
  if (!guns && !blasterOn) return;
  leftGunAnim->SetSequence(1);
  rightGunAnim->SetSequence(1);
  const std::string left = std::to_string(x - 20), right = std::to_string(x + 20), top = std::to_string(y - 30);
  if (guns) {
    PlayObjectSound("Data\\Sound\\Misc\\gun_shot.wav");
    Play().ExecCommand("objcreate bullet " + left + " " + top);
    Play().ExecCommand("objcreate bullet " + right + " " + top);
  }
  if (blasterOn) {
    PlayObjectSound("Data\\Sound\\Misc\\blaster_shot.wav");
    Play().ExecCommand("objcreate blast " + left + " " + top);
    Play().ExecCommand("objcreate blast " + right + " " + top);
  }
  // One call costs one shot, although each armed weapon sends out a pair.
  if (shotsLeft > 0) --shotsLeft;
  ShowCount(30, shotsLeft, shotsTotal);
  // The shared count is used up, so both arms and both modifiers go, whichever was in use.
  if (shotsLeft == 0) {
    Play().ClearModifier(kGunsModifier);
    SetGuns(false);
    Play().ClearModifier(kBlasterModifier);
    SetBlaster(false);
  }
}

// --- The front ---

void Ship::SetFrontSize(int32_t n) {
  switch (n) {
    case kNormalFront:
      frontAnim->Bind(kFrontNormal);
      smallFront = bigFront = false;
      break;
    case kBigFront:
      frontAnim->Bind(kFrontBig);
      bigFront = true;
      smallFront = false;
      break;
    case kSmallFront:
      frontAnim->Bind(kFrontSmall);
      smallFront = true;
      bigFront = false;
      break;
    default:
      return;
  }
  // Must follow the new picture and flags: the call reads the frame size and the attach points to
  // seat a held ball on the new front.
  MoveStuckBall(0);
}

void Ship::MoveStuckBall(int32_t offset) {
  Ball* ball = HeldBall();
  if (!ball) return;
  const int32_t r = static_cast<int32_t>(ball->contourRadius);
  const int32_t w = frontAnim->frameWidth, h = frontAnim->frameHeight;
  // q is the ball's lowest point within the front picture. With ship and ball at x 300 and w 136,
  // q.x is 68, equally far from the points at 65 and 71; the strict comparison below keeps the
  // first, so offset 0 puts the ball at x 297 and offset 1 at 303.
  const POINT q{ball->x - (x - w / 2), ball->y + r - (y - h / 2)};
  const Points& points = AttachPoints();
  int32_t nearest = -1, best = w;
  for (size_t i = 0; i < points.size(); ++i) {
    const int32_t d = Distance(q, POINT{points[i].first, points[i].second});
    if (d < best) {
      best = d;
      nearest = static_cast<int32_t>(i);
    }
  }
  if (nearest < 0) return;
  // Past either end of the table the offset is dropped and the ball settles on the nearest point.
  if (nearest + offset >= 0 && nearest + offset < static_cast<int32_t>(points.size())) nearest += offset;
  const auto& p = points[static_cast<size_t>(nearest)];
  const int32_t nx = ball->x + p.first - q.x, ny = ball->y + p.second - q.y;
  // A ball that would cross the field's side stays where it was.
  if (nx + r > gFieldMaxX || nx - r < gFieldMinX) return;
  ball->SetPosition(nx, ny);
}

void Ship::SetBodyFrame(uint32_t n) {
  if (!bodyAnim->HasSequence(n)) return;
  bodyAnim->SetSequence(n);
  // Sequence 1 takes a held ball down one pixel with the body.
  if (n == 1) MoveHeldBall(0, 1);
}

// --- Drawing ---

void Ship::DrawOnScreen() {
  if (!visible || !map) return;
  GameMapObject::DrawOnScreen();
  const int32_t sx = map->MapToScreenX(x), sy = map->MapToScreenY(y);
  // Later pictures cover earlier ones: front, body, then guns.
  frontAnim->Draw(sx, sy);
  bodyAnim->Draw(sx, sy);
  if (guns || blasterOn) {
    leftGunAnim->Draw(sx - 21, sy - 19);
    rightGunAnim->Draw(sx + 21, sy - 19);
  }
}
