// The ball: moves pixel by pixel, finds what it touches, rebounds, splits into fragments and is lost below the field.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "GameMapObject.h"
#include "LiveObject.h"
#include "Vector2D.h"

class Ship;

// One thing the ball's contour touches in one pixel step.
struct BallContact {
  enum Kind : int32_t { kObject = -1, kTopWall = 0, kLeftWall = 1, kRightWall = 2 };
  int32_t kind = kObject;
  GameMapObject* object = nullptr;  // null for a wall
  int32_t point = 0;                // the contour point's index
  int32_t x = 0;                    // the point in map coordinates
  int32_t y = 0;
};

class Ball : public GameMapObject, public LiveObject {
 public:
  explicit Ball(GameMap* map);
  GAME_MAP_OBJECT_KIND(Ball, GameMapObject)

  static constexpr size_t kMaxCandidates = 20;
  static constexpr double kDirectionLength = 100.0;
  static constexpr double kMaxBoost = 6.0;

  bool Think() override;
  void Save(EngineStream& stream) override;
  bool Load(EngineStream& stream) override;
  void DrawOnScreen() override;
  void SetPosition(int32_t newX, int32_t newY) override;

  // The contour: N points on a circle of the contour radius, point 0 at the right.
  void SetContourPoints(int32_t n);
  void SetContourRadius(double r);

  void SetDirection(double dx, double dy);
  void SetDirectionVector(const Vector2D& v) { SetDirection(v.x, v.y); }
  bool IsMoving() const { return direction.Length() > 0.0; }
  void StepPixel();
  // Sets lost when the centre left the field (only its bottom while placing).
  void CheckOutOfField();

  // Kinds and their looks.
  void SetActive(bool flag);
  void SetMultiLook(bool flag);
  void SetHeavy(bool flag);
  void SetFragment(bool flag);
  void MakeMulti();
  void MakeHeavy();
  void MakeDefault();
  void MakeFire();
  // Both act on an active ball only.
  void SetSpeed(double v);
  void SetBoost(double v);
  // Five shots fanned out around the direction, from the ball's position.
  void SpawnFragments();

  // The per-step parts, in the order of a think.
  using Candidates = std::array<GameMapObject*, kMaxCandidates>;
  using Touched = std::array<uint8_t, kMaxCandidates>;
  void GatherCandidates(Candidates& list, int32_t steps);
  void DetectCollisions(const Candidates& list, Touched& touched);
  void ProcessContacts();
  void Reflect();
  // DIRECTION after touching a surface at the contour point OFFSET from the centre:
  // the mirror about the surface, the 5-degree rule, and no turn while receding.
  static Vector2D ReflectAt(const Vector2D& direction, const Vector2D& offset);

  bool placing = false;
  double speed = 0.0;
  double boost = 0.0;
  uint32_t boostTicks = 0;
  bool fire = false;
  bool active = true;
  bool multi = false;
  bool fragment = false;
  bool heavy = false;
  bool lost = false;
  double contourRadius = 10.0;
  std::vector<Vector2D> contour;
  Vector2D direction;
  double exactX = 0.0;
  double exactY = 0.0;
  uint32_t blocksBroken = 0;
  std::vector<BallContact> contacts;
  int32_t shipContact = -1;
  // Contour point to itself, or to -1 for a point that must not reflect; ascending.
  std::map<int32_t, int32_t> contactPoints;
  bool ignoreShip = false;
  bool ignoreRockets = false;
  // Blocks touched in the previous pixel step, by serial number: a deleted block
  // is never mistaken for a new one at its address.
  struct BlockInContact {
    uint64_t serial = 0;
    bool seen = false;
  };
  std::vector<BlockInContact> blocksInContact;
  // Set once the ball has been taken off the field in this step.
  bool removed = false;
};
