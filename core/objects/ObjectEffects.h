// The short-lived effects the play objects leave on the field: sparkles, trails, dust, debris, flashes.
#pragma once

#include <cstdint>
#include <string>

class GameMap;

// Each adds one effect to MAP's effect lists at a map point; the lists own it.
// The particle systems draw their random numbers in their own fixed order, so the
// objects call these exactly where play makes the effect, never from a paint.
namespace ObjectEffects {
// Five sparkles where a ball touched something, flying along (DX, DY).
void Sparkle(GameMap* map, int32_t x, int32_t y, double dx, double dy);
// One fire particle behind a fire ball, flying along (DX, DY): against the ball's way.
void FireTrail(GameMap* map, int32_t x, int32_t y, double dx, double dy);
// A puff of five dust particles beside the ship's wheels, drifting along DX.
void Dust(GameMap* map, int32_t x, int32_t y, double dx);
// One rising spark of the ship's front after a rebound.
void Spark(GameMap* map, int32_t x, int32_t y);
// The pieces of a broken block or rocket: the frames of the skin FOLDER flying apart.
void Debris(GameMap* map, int32_t x, int32_t y, const std::string& folder);
// A one-shot animation of SKIN (sequence 0), fading by FADESTEP alpha per frame; a
// non-negative INTERVAL replaces the skin's frame interval.
void Flash(GameMap* map, int32_t x, int32_t y, const std::string& skin, uint8_t fadeStep = 0,
           int32_t interval = -1);

// Told of every effect made, for tests: the kind ("Sparkle", "FireTrail", "Dust",
// "Spark", "Debris", "Flash"), the point and the folder or skin when there is one.
class Listener {
 public:
  virtual void OnEffect(const std::string& kind, int32_t x, int32_t y, const std::string& name) = 0;

 protected:
  ~Listener() = default;
};
void SetListener(Listener* listener);  // null: nobody is told
}  // namespace ObjectEffects
