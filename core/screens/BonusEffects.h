// What a caught bonus does to all the balls or blocks of a map, and the blocks it adds.
#pragma once

#include <cstdint>

class Ball;
class GameMap;

// Each walks the map's objects by index over the count it found at its start, so
// objects an effect adds are not visited by the same effect, and no iterator is
// held across a call into an object.
class BonusEffects {
 public:
  // Every active ball is taken off the map; inactive balls (a generator's) stay.
  static void RemoveBalls(GameMap* map);
  // Every ball takes SPEED and loses its boost.
  static void SetBallSpeed(GameMap* map, double speed);
  static void ResetBalls(GameMap* map);
  static void SetFireBalls(GameMap* map);
  static void SetMultiBalls(GameMap* map);
  static void SetHeavyBalls(GameMap* map);
  // Every moving, active ball that is no fragment becomes three, 120 degrees apart.
  static void SplitBalls(GameMap* map);
  static void CopyBallState(const Ball& from, Ball& to);
  // Every block but those of the protection row starts its mirror move.
  static void MoveBlocks(GameMap* map);
  // Key 0 reveals every shadow block; any other key nothing.
  static void RevealShadowBlocks(GameMap* map, int32_t keyId);
  // N blocks of the map's breakable classes, from the emptiest cell of the grid.
  static void AddRandomBlocks(GameMap* map, int32_t n);
  // A row of "block5" under the ship's line that neither counts, scores nor moves.
  static void BuildProtectionRow(GameMap* map);
};
