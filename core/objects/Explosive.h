// A breakable block that explodes: it damages what stands near it and sets off the explosives around it.
#pragma once

#include "Breakable.h"

class Explosive : public Breakable {
 public:
  explicit Explosive(GameMap* map);
  GAME_MAP_OBJECT_KIND(Explosive, Breakable)

  bool Think() override;
  void Save(EngineStream& stream) override;
  bool Load(EngineStream& stream) override;
  void Break(Ball* ball) override;

  // Objects whose position lies nearer than this in both directions are hit.
  static constexpr int32_t kReach = 60;
  // Each explosion hands out fuse delays of 6, 12, 18, ... to the explosives it reaches.
  static constexpr uint32_t kFuseStep = 6;

  std::string explosionAnim = "Data\\Images\\Anim\\block_expl";
  uint32_t fuseDelay = 0;
  uint32_t fuseCounter = 0;
  bool armed = false;
};
