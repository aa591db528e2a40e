// The player's ship: follows the pointer on its line, rebounds and holds balls, fires bullets and blasts.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "GameMapObject.h"
#include "GameSkin.h"
#include "LiveObject.h"
#include "Vector2D.h"

class Ball;

class Ship : public GameMapObject, public LiveObject {
 public:
  explicit Ship(GameMap* map);
  GAME_MAP_OBJECT_KIND(Ship, GameMapObject)

  // The still-standing count all ships share starts from zero: a new game (and a
  // demo) runs the same course however long the game ran before.
  static void ResetSharedCounters();

  enum Front : int32_t { kNormalFront = 0, kBigFront = 1, kSmallFront = 2 };

  bool Think() override;
  void DrawOnScreen() override;
  void SetPosition(int32_t newX, int32_t newY) override;
  // Balls are tested against the front, pixel by pixel.
  GameAnim* GetAnim() override { return frontAnim.get(); }

  // A new ball is coming: the normal front, the magnet on, nothing armed or held.
  void Reset();
  // True while BALL has sunk so deep into the front that it no longer rebounds.
  bool IsOnFront(const Ball* ball) const;
  // The direction a ball touching the front at map x leaves in (Y is not used).
  Vector2D ReboundDirection(int32_t px, int32_t py) const;
  Vector2D StuckBallDirection() const;
  void CatchBall(Ball* ball);
  void OnBallHit();
  void ReleaseBall();
  void Fire();
  void SetMagnet(bool flag);
  void SetGuns(bool flag);
  void SetBlaster(bool flag);
  void SetFrontSize(int32_t n);
  void MoveStuckBall(int32_t offset);
  void SetBodyFrame(uint32_t n);

  // The held ball, null once it is released or deleted.
  Ball* HeldBall() const;
  // The attach points of the current front, left to right (the ball's lowest
  // point, from the front picture's top-left corner).
  const std::vector<std::pair<int32_t, int32_t>>& AttachPoints() const;

  // Magnet catches and shots a bonus grants.
  static constexpr uint32_t kMagnetCatches = 3;
  static constexpr uint32_t kGunShots = 10;
  static constexpr uint32_t kBlasterShots = 5;
  // How deep a ball sinks into the front before it falls through.
  static constexpr int32_t kSinkDepth = 21;

  bool guns = false;
  bool magnet = false;
  bool smallFront = false;
  bool bigFront = false;
  bool blasterOn = false;
  uint32_t catchesLeft = 0;
  uint32_t catchesTotal = 0;
  uint32_t shotsLeft = 0;
  uint32_t shotsTotal = 0;
  bool launchPending = false;
  uint32_t hitCounter = 0;
  LiveHandle<Ball> heldBall;
  std::unique_ptr<GameAnim> bodyAnim;
  std::unique_ptr<GameAnim> frontAnim;
  std::unique_ptr<GameAnim> leftGunAnim;
  std::unique_ptr<GameAnim> rightGunAnim;
  uint32_t sparkTicks = 0;

 private:
  void MoveTo(int32_t newX, int32_t newY);
  void MoveHeldBall(int32_t dx, int32_t dy);
  void ShowCount(int32_t message, uint32_t left, uint32_t total);
};
