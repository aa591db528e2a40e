// The ball: moves pixel by pixel, finds what it touches, rebounds, splits into fragments.
#include "Ball.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Block.h"
#include "Breakable.h"
#include "EngineErrors.h"
#include "EngineGeometry.h"
#include "EngineLog.h"
#include "GameMap.h"
#include "GameRecordIo.h"
#include "GameSkin.h"
#include "ObjectEffects.h"
#include "PlayContext.h"
#include "PlayField.h"
#include "Ship.h"

namespace {
// Moves a ball by whole pixels and resolves its contacts after each one, so a fast ball cannot
// jump over a thin block. A think gathers the nearby objects once; then each pixel runs step,
// bounds check, detection, contact handling and reflection, in that order. Detection fills
// contacts, contactPoints and shipContact for that pixel, contact handling lets the touched things
// react and mutes some points, and reflection turns the direction by the points that remain.
// blocksInContact, ignoreShip and ignoreRockets outlive the pixel and keep one touch from counting
// twice.
const char kLogSource[] = "core\\Ball";
const char kBallSkin[] = "Data\\Objects\\ball";
constexpr double kTwoPi = 6.28318530718;
constexpr double kHalfPi = 1.570796326795;
// Contour offsets this close to zero are zero: the circle's constant is not
// exactly two pi, and the straight-up, straight-down and side points must lie
// exactly on their axes for the head-on rebound to come out the same every time.
constexpr double kSnap = 1e-9;

int32_t Trunc(double v) { return static_cast<int32_t>(v); }

bool IsShip(const GameMapObject* object) { return object->IsKind("Ship"); }
bool IsRocket(const GameMapObject* object) { return object->IsKind("Rocket"); }
}  // namespace

Ball::Ball(GameMap* owner) : GameMapObject(owner) {
  speed = Play().DefaultBallSpeed();
  exactX = x;
  exactY = y;
  // The contour is still empty here, so this only stores the radius; the next call builds the
  // points with it.
  SetContourRadius(10.0);
  SetContourPoints(12);
  contacts.reserve(kMaxCandidates);
  blocksInContact.reserve(kMaxCandidates);
}

void Ball::SetContourPoints(int32_t n) {
  contour.clear();
  if (n <= 0) return;
  // Twelve points lie 30 degrees apart: with radius 10, point 1 is at (8.66, 5) and point 3 at (0,
  // 10), the lowest one, since y grows downwards.
  const double s = kTwoPi / n;
  for (int32_t i = 0; i < n; ++i) {
    double cx = std::cos(i * s) * contourRadius, cy = std::sin(i * s) * contourRadius;
    if (std::fabs(cx) < kSnap) cx = 0.0;
    if (std::fabs(cy) < kSnap) cy = 0.0;
    contour.emplace_back(cx, cy);
  }
}

void Ball::SetContourRadius(double r) {
  contourRadius = r;
  if (!contour.empty()) SetContourPoints(static_cast<int32_t>(contour.size()));
}

void Ball::SetPosition(int32_t newX, int32_t newY) {
  PlaceInPlay(this, newX, newY);
  // The exact position must follow, or the next pixel step would carry on from the old place.
  exactX = x;
  exactY = y;
}

void Ball::SetDirection(double dx, double dy) {
  direction = Vector2D(dx, dy);
  direction.SetLength(kDirectionLength);
}

void Ball::StepPixel() {
  if (!IsMoving()) return;
  // The fractions add up in exactX and exactY: with a unit of (0.6, -0.8), a ball at (100, 100)
  // goes to (100, 99), then (101, 98). Going through SetPosition here would drop the fraction at
  // each pixel.
  const Vector2D unit = direction.Scaled(1.0);
  exactX += unit.x;
  exactY += unit.y;
  PlaceInPlay(this, Trunc(exactX), Trunc(exactY));
}

void Ball::CheckOutOfField() {
  if (!placing && (x <= gFieldMinX || x >= gFieldMaxX || y <= gFieldMinY)) lost = true;
  if (y >= gFieldMaxY) lost = true;
}

// --- Kinds ---

void Ball::SetActive(bool flag) {
  active = flag;
  if (flag) {
    SetSkin(kBallSkin);
    speed = Play().DefaultBallSpeed();
  } else {
    SetSkin("Data\\Objects\\inactive_ball");
    SetDirection(100.0, 100.0);
    // Written directly, because SetSpeed ignores a ball that is already inactive.
    speed = Play().DefaultBallSpeed() * 0.5;
  }
}

void Ball::SetMultiLook(bool flag) {
  multi = flag;
  SetSkin(flag ? "Data\\Objects\\multi_ball" : kBallSkin);
}

void Ball::SetHeavy(bool flag) {
  heavy = flag;
  SetSkin(flag ? "Data\\Objects\\heavy_ball" : kBallSkin);
}

void Ball::SetFragment(bool flag) {
  fragment = flag;
  SetSkin(kBallSkin);
}

void Ball::MakeMulti() {
  if (!active || fragment || multi) return;
  // Each look call also sets the skin, so the old look goes first and the new one last.
  SetHeavy(false);
  fire = false;
  SetMultiLook(true);
}

void Ball::MakeHeavy() {
  if (!active || fragment || heavy) return;
  SetMultiLook(false);
  fire = false;
  SetHeavy(true);
}

void Ball::MakeDefault() {
  SetSpeed(Play().DefaultBallSpeed());
  SetBoost(0.0);
  if (fragment) return;
  fire = false;
  if (multi) SetMultiLook(false);
  if (heavy) SetHeavy(false);
  // The looks switched off above put the plain skin on; this brings back the inactive skin, half
  // speed and diagonal course.
  if (!active) SetActive(false);
}

void Ball::MakeFire() {
  if (!active || fragment || fire) return;
  if (heavy) SetHeavy(false);
  if (multi) SetMultiLook(false);
  // Fire has no skin of its own: Think makes its trail, and DrawOnScreen leaves the moving ball
  // out.
  fire = true;
}

void Ball::SetSpeed(double v) {
  if (active) speed = v < 0.0 ? 0.0 : v;
}

void Ball::SetBoost(double v) {
  if (active) boost = std::clamp(v, 0.0, kMaxBoost);
}

void Ball::SpawnFragments() {
  if (!map || !gClassRegistry) return;
  // The fan starts 20 degrees to one side and turns back 8 per shot, giving offsets of 20, 12, 4,
  // -4 and -12 degrees.
  Vector2D d = direction.Rotated(DegToRad(20), true);
  for (int i = 0; i < 5; ++i) {
    GameMapObject* object = gClassRegistry->Create(map, "ball");
    if (object) {
      map->AddObject(object);
      if (auto* shot = dynamic_cast<Ball*>(object)) {
        shot->SetDirectionVector(d);
        shot->SetPosition(x, y);
        shot->SetFragment(true);
      }
    }
    d.Rotate(DegToRad(8), false);
  }
}

// --- Saving ---

void Ball::Save(EngineStream& stream) {
  GameMapObject::Save(stream);
  const uint8_t flag = active ? 1 : 0;
  stream.Write(&flag, 1);
}

bool Ball::Load(EngineStream& stream) {
  bool ok = GameMapObject::Load(stream);
  bool flag = false;
  // The flag is read even when the base load failed, and either failure makes the result false.
  ok = ReadFlag(stream, flag) && ok;
  SetActive(flag);
  exactX = x;
  exactY = y;
  return ok;
}

// --- One step ---

bool Ball::Think() {
  GameMapObject::Think();
  // Speed and boost are cut to whole pixels separately: a speed of 4.7 with a boost of 2.9 gives 4
  // + 2 = 6 pixels, not 7.
  int32_t steps = Trunc(speed);
  if (IsMoving()) {
    if (boost > 0.0) {
      steps += Trunc(boost);
      if (boostTicks > 6) {
        boostTicks = 0;
      } else if (boostTicks == 6) {
        // Reached on every seventh boosted think, so a full boost of 6 fades in about 420 thinks.
        boost -= 0.1;
        boostTicks = 0;
      } else {
        ++boostTicks;
      }
      // Repeated subtraction of 0.1 need not land on zero exactly, so a small negative rest is cut
      // off.
      if (!(boost > 0.0)) boost = 0.0;
    }
    Candidates candidates{};
    // Runs parallel to candidates and lasts for this think only; blocksInContact carries a block
    // touch over into the next one.
    Touched touched{};
    GatherCandidates(candidates, steps);
    for (int32_t i = 0; i < steps; ++i) {
      StepPixel();
      CheckOutOfField();
      if (lost) break;
      Ship* ship = Play().GetShip();
      // The ball still moves on this pixel, but nothing is detected or reflected.
      if (ship && ship->IsOnFront(this)) continue;
      DetectCollisions(candidates, touched);
      // A ball being placed is tested for contacts, so a magnet ship can catch it, but it neither
      // affects what it touches nor rebounds.
      if (!placing) {
        ProcessContacts();
        if (!removed) Reflect();
      }
      if (!IsMoving() || removed) break;
    }
  }
  // While placing, only the bottom edge sets lost. This must come before the branch below, which
  // would quietly take the ball away.
  if (lost && placing) {
    LogAt(kLogSource, __LINE__, "Cannot stick initial ball! Out of bounds..");
    FatalExit();
  }
  if (lost) {
    if (map) map->RecycleObject(this);
    removed = true;
    return false;
  }
  // A ball taken off the field in this step (a fragment's end) counts no more.
  if (removed) return false;
  if (fire && IsMoving()) {
    // The trail is made once per step, so the course of play (and the random
    // numbers the particles draw) never depends on the frame rate.
    ObjectEffects::FireTrail(map, x, y, -direction.x, -direction.y);
  }
  if (active) {
    Play().UpdateMaxLabel(steps);
    Play().RegisterBall(this);
  }
  return true;
}

void Ball::GatherCandidates(Candidates& list, int32_t steps) {
  list.fill(nullptr);
  if (!map) return;
  // The square reaches steps + 10 pixels each way, the whole path plus the default contour radius:
  // 6 steps give a side of 32, or 16 each way. A larger radius would need a larger margin.
  const uint32_t side = static_cast<uint32_t>(2 * std::max(steps, 0) + 20);
  const RECT around = RectAround(POINT{x, y}, side, side);
  size_t taken = 0;
  for (GameMapObject* object : map->Objects()) {
    // Objects beyond the first 20 in the map's order are not tested in this think.
    if (taken >= kMaxCandidates) break;
    const std::string& kind = object->GetClassName();
    // The ship is listed at any distance, without the rectangle test below.
    if (kind == Ship::ClassName()) {
      if (object->visible) list[taken++] = object;
      continue;
    }
    // Balls are left out, so they pass through one another.
    if (kind == ClassName() || !object->visible) continue;
    const auto [w, h] = object->GetFrameSize();
    const RECT frame = RectAround(POINT{object->x, object->y}, static_cast<uint32_t>(std::max(w, 0)),
                                  static_cast<uint32_t>(std::max(h, 0)));
    if (RectsOverlap(frame, around)) list[taken++] = object;
  }
}

void Ball::DetectCollisions(const Candidates& list, Touched& touched) {
  contactPoints.clear();
  contacts.clear();
  shipContact = -1;
  const int32_t points = static_cast<int32_t>(contour.size());
  bool inside = false;
  for (size_t i = 0; i < kMaxCandidates && list[i] && !inside; ++i) {
    GameMapObject* object = list[i];
    if (object == this) continue;
    if (ignoreShip && IsShip(object)) continue;
    if (ignoreRockets && IsRocket(object)) continue;
    int32_t hit = -1, px = 0, py = 0;
    for (int32_t j = 0; j < points; ++j) {
      px = x + Trunc(contour[static_cast<size_t>(j)].x);
      py = y + Trunc(contour[static_cast<size_t>(j)].y);
      if (map->HitTest(map->MapToScreenX(px), map->MapToScreenY(py), object)) {
        hit = j;
        // One point per object is enough: the lowest index that hits stands for the whole contact.
        break;
      }
    }
    if (hit < 0) {
      touched[i] = 0;
      continue;
    }
    if (auto* block = dynamic_cast<Block*>(object)) {
      // A block counted on the last pixel is skipped on this one, giving the rebound time to carry
      // the ball off. A ball touching it on pixels 1, 2 and 3 makes contact on 1 and 3.
      if (touched[i]) {
        touched[i] = 0;
        continue;
      }
      if (block->FrameContains(x, y)) {
        // The ball has entered the block: it passes out of it untouched.
        contactPoints.clear();
        contacts.clear();
        // shipContact is an index into contacts, so it must be reset whenever the list is emptied.
        // The wall tests below still run.
        shipContact = -1;
        inside = true;
        break;
      }
      // A fire ball records the contact, so a breakable block still reacts, but gets no reflecting
      // point and flies straight on.
      if (!(fire && dynamic_cast<Breakable*>(block))) contactPoints[hit] = hit;
    }
    if (IsShip(object)) {
      auto* ship = dynamic_cast<Ship*>(object);
      shipContact = static_cast<int32_t>(contacts.size());
      // The ship is not tested again until Reflect clears this, so one touch cannot rebound twice.
      ignoreShip = true;
      if (ship && ship->magnet && !fragment) ship->CatchBall(this);
      if (!IsMoving()) {
        // A caught ball stands still, so no point may turn it.
        contactPoints.clear();
        blocksBroken = 0;
      } else {
        contactPoints[hit] = hit;
      }
    }
    // Rockets and other objects are recorded without a reflecting point, so Reflect does not turn
    // the ball for them.
    contacts.push_back(BallContact{BallContact::kObject, object, hit, px, py});
    touched[i] = 1;
  }
  // A wall the ball already moves away from is not touched again: right after a
  // rebound the contour may still reach it for a pixel, which must not sound,
  // sparkle or turn the ball a second time.
  const bool topAhead = direction.y <= 0.0, leftAhead = direction.x <= 0.0, rightAhead = direction.x >= 0.0;
  for (int32_t j = 0; j < points; ++j) {
    const int32_t px = x + Trunc(contour[static_cast<size_t>(j)].x);
    const int32_t py = y + Trunc(contour[static_cast<size_t>(j)].y);
    if (py <= gFieldMinY && topAhead) {
      contacts.push_back(BallContact{BallContact::kTopWall, nullptr, j, px, py});
      contactPoints[j] = j;
    }
    if (px <= gFieldMinX && leftAhead) {
      contacts.push_back(BallContact{BallContact::kLeftWall, nullptr, j, px, py});
      contactPoints[j] = j;
    }
    if (px >= gFieldMaxX && rightAhead) {
      contacts.push_back(BallContact{BallContact::kRightWall, nullptr, j, px, py});
      contactPoints[j] = j;
    }
  }
}

void Ball::ProcessContacts() {
  // Entries that stay unmarked through this pixel are erased at the end, so a block touched later
  // counts as new.
  for (BlockInContact& entry : blocksInContact) entry.seen = false;
  bool soundMade = false, sparkleMade = false, touchedSomething = false;
  // Records may be added while blocks react (a freed bonus): walk by index.
  for (size_t r = 0; r < contacts.size(); ++r) {
    // Taken as a copy, because a record added during a reaction may move the vector's storage.
    const BallContact record = contacts[r];
    std::string sound;
    if (record.kind != BallContact::kObject) {
      touchedSomething = true;
      static const char* const kWood[] = {"wood1.wav", "wood2.wav", "wood3.wav"};
      sound = std::string("Data\\Sound\\contact\\") + kWood[record.kind];
    } else if (IsShip(record.object)) {
      if (!active) SetActive(true);
      auto* ship = dynamic_cast<Ship*>(record.object);
      // Must be read before Reflect, which sets blocksBroken back to zero on a ship rebound.
      if (ship && blocksBroken != 0) ship->hitCounter = 0;
      const int32_t d = std::abs(record.x - record.object->x);
      const char* name = d < 20 ? "plastik1.wav" : d < 30 ? "plastik2.wav" : d < 40 ? "plastik3.wav" : "plastik4.wav";
      sound = std::string("Data\\Sound\\contact\\") + name;
    } else if (auto* block = dynamic_cast<Block*>(record.object)) {
      auto known = std::find_if(blocksInContact.begin(), blocksInContact.end(),
                                [&](const BlockInContact& e) { return e.serial == block->Serial(); });
      if (known != blocksInContact.end()) {
        known->seen = true;
        // The block has already reacted to this touch: the point must not turn the ball again, and
        // later records of this pixel stay without sound and sparkle.
        contactPoints[record.point] = -1;
        soundMade = sparkleMade = true;
        continue;
      }
      blocksInContact.push_back(BlockInContact{block->Serial(), true});
      touchedSomething = true;
      // An inactive ball rebounds from the block but does not affect it.
      if (active) block->OnBallContact(this, record.x, record.y);
      soundMade = true;  // blocks play their own sound
      if (!block->visible) continue;
    } else if (IsRocket(record.object)) {
      touchedSomething = true;
      if (active)
        if (auto* rocket = dynamic_cast<BallTarget*>(record.object)) rocket->OnBallContact(this, record.x, record.y);
      soundMade = true;
      if (!record.object->visible) continue;
    } else {
      // Other objects do not set touchedSomething, so a fragment survives meeting them.
      soundMade = true;
      continue;
    }
    if (!active) continue;
    if (!soundMade) {
      PlayObjectSound(sound);
      soundMade = true;
    }
    if (!sparkleMade) {
      // The negated offset points from the contact to the ball's centre, so the sparkle flies off
      // the surface.
      const Vector2D& offset = contour[static_cast<size_t>(record.point)];
      ObjectEffects::Sparkle(map, record.x, record.y, -offset.x, -offset.y);
      sparkleMade = true;
    }
  }
  // A fragment ends at its first real touch, after the block or rocket has reacted. The removed
  // flag then keeps Think from reflecting it.
  if (touchedSomething && fragment) {
    ObjectEffects::Flash(map, x, y, "Data\\Images\\Anim\\one_contact");
    if (map) map->RecycleObject(this);
    removed = true;
  }
  blocksInContact.erase(std::remove_if(blocksInContact.begin(), blocksInContact.end(),
                                       [](const BlockInContact& e) { return !e.seen; }),
                        blocksInContact.end());
}

Vector2D Ball::ReflectAt(const Vector2D& incoming, const Vector2D& offset) {
  // The surface normal is taken as the line from the contact point to the ball's centre.
  const Vector2D n = (-offset).Scaled(kDirectionLength);
  const Vector2D d = incoming.Scaled(kDirectionLength);
  // A ball already moving away from the surface is not turned back into it: right
  // after a rebound its centre may not yet have left the touching row.
  if (d.Dot(n) > 0.0) return d;
  double a = d.AngleBetween(n) - DegToRad(90);
  if (a - DegToRad(5) < -kHalfPi) a += DegToRad(5);
  // A nearly head-on hit is turned by 10 degrees less than its mirror. Straight on, a is 90 and
  // becomes 85, so the turn is 170 degrees and the ball leaves 10 degrees off the normal instead
  // of retracing its path.
  if (a + DegToRad(5) > kHalfPi) a -= DegToRad(5);
  const Vector2D d1 = d.Rotated(2 * a, true).Scaled(kDirectionLength);
  const Vector2D d2 = d.Rotated(2 * a, false).Scaled(kDirectionLength);
  // The sense of the turn is not known beforehand, so both are tried and the one nearer the normal
  // leads away from the surface. At 45 degrees one gives 45 from the normal, the other 135.
  return d2.AngleBetween(n) <= d1.AngleBetween(n) ? d2 : d1;
}

void Ball::Reflect() {
  if (!IsMoving() || contactPoints.empty()) return;
  const int32_t shipPoint = shipContact >= 0 ? contacts[static_cast<size_t>(shipContact)].point : -1;
  // Points act in ascending order, each on the direction the one before left. The ship's point
  // overrides all earlier turns and ends the loop.
  for (const auto& [j, value] : contactPoints) {
    if (value == -1) continue;
    if (j == shipPoint) {
      const BallContact& record = contacts[static_cast<size_t>(shipContact)];
      if (auto* ship = dynamic_cast<Ship*>(record.object)) {
        ship->OnBallHit();
        SetDirectionVector(ship->ReboundDirection(record.x, record.y));
      }
      blocksBroken = 0;
      // Comes after the new direction is set, so the fragments fan out around the rebound.
      if (multi) SpawnFragments();
      break;
    }
    direction = ReflectAt(direction, contour[static_cast<size_t>(j)]);
  }
  bool topOrObject = false, wall = false;
  for (const BallContact& record : contacts) {
    if (record.kind == BallContact::kTopWall || record.kind == BallContact::kObject) topOrObject = true;
    if (record.kind != BallContact::kObject) wall = true;
  }
  // The top wall or an object makes the ship touchable again; a side wall alone does not.
  if (shipContact == -1 && ignoreShip && topOrObject) ignoreShip = false;
  if (wall || shipContact != -1) ignoreRockets = false;
}

// --- Drawing ---

void Ball::DrawOnScreen() {
  if (!visible || !map) return;
  // A moving fire ball is only its trail, made during its step.
  if (fire && IsMoving()) return;
  if (UiServices().DisplayUsesD3D() && active) {
    const Vector2D unit = direction.Scaled(1.0);
    POINT p = AddVector(POINT{x, y}, -unit.x * 40.0, -unit.y * 40.0);
    const bool useAlpha = anim->useAlpha;
    const uint8_t alpha = anim->alpha;
    anim->useAlpha = true;
    for (int k = 0; k < 5; ++k) {
      // Five copies are drawn 32, 24, 16, 8 and 0 pixels behind the ball, with alpha rising from 0
      // to 40.
      p = AddVector(p, unit.x * 8.0, unit.y * 8.0);
      anim->alpha = static_cast<uint8_t>(k * 10);
      anim->Draw(map->MapToScreenX(p.x), map->MapToScreenY(p.y));
    }
    // The base class draws the ball itself from the same anim, so its own alpha must be back
    // first.
    anim->useAlpha = useAlpha;
    anim->alpha = alpha;
  }
  GameMapObject::DrawOnScreen();
}
