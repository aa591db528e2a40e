// The base of every block: jiggle, mirror move, contact and shot sounds, the loaded position kept in the field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BallTarget.h"
#include "GameMapObject.h"
#include "GameSkin.h"
#include "LiveObject.h"
#include "Vector2D.h"

class Ball;

class Block : public GameMapObject, public BallTarget, public LiveObject {
 public:
  explicit Block(GameMap* map);
  GAME_MAP_OBJECT_KIND(Block, GameMapObject)

  bool Think() override;
  bool Load(EngineStream& stream) override;
  void LoadProperties(SettingsFile& file) override;

  // Starts the move to the position mirrored about the field's vertical centre line.
  virtual void StartMirrorMove();
  // One pixel of the right, back, down, back cycle, from a random phase.
  virtual void Jiggle();
  // A ball touched the block at the map point (PX, PY); BALL may be null (an explosion).
  void OnBallContact(Ball* ball, int32_t px, int32_t py) override;
  // A bullet, a blast or an explosion hit the block.
  void OnBulletHit() override;

  // One pixel of a mirror move towards its target, or its end.
  void MirrorStep();
  // Counts the steps and jiggles every 19th.
  void JiggleTick();
  // The block's frame rectangle (frame size centred on its position), edges included.
  bool FrameContains(int32_t px, int32_t py) const;

  std::vector<Vector2D> jiggleOffsets{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  int32_t jiggleIndex = -1;
  uint32_t jiggleTicks = 0;
  std::string contactSound;
  std::string bulletSound;
  int32_t mirrorX = 0;
  int32_t mirrorY = 0;
  bool mirrorMoving = false;

 protected:
  // Moves the integer position without reordering the map: blocks move a pixel at
  // a time in the middle of the map's pass over its objects.
  void MoveBy(int32_t dx, int32_t dy);
};
