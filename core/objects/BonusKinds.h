// The bonus kinds of the table: each plays its sound, shows its texts, scores and triggers its effect.
#pragma once

#include "Bonus.h"

// Every kind is a Bonus with its own class name and catch, nothing else.
#define PLINKAR_BONUS_KIND(Class)                    \
  class Class : public Bonus {                       \
   public:                                           \
    explicit Class(GameMap* map) : Bonus(map) {}     \
    GAME_MAP_OBJECT_KIND(Class, Bonus)               \
    void OnCaught(Ship* ship) override;              \
  };

PLINKAR_BONUS_KIND(ShipMagnet)
PLINKAR_BONUS_KIND(ShipDefault)
PLINKAR_BONUS_KIND(ShipBig)
PLINKAR_BONUS_KIND(ShipSmall)
PLINKAR_BONUS_KIND(ShipGun)
PLINKAR_BONUS_KIND(BallTriple)
PLINKAR_BONUS_KIND(BallDefault)
PLINKAR_BONUS_KIND(BallFast)
PLINKAR_BONUS_KIND(BallSlow)
PLINKAR_BONUS_KIND(BallFire)
PLINKAR_BONUS_KIND(BallMulti)
PLINKAR_BONUS_KIND(BallHeavy)
PLINKAR_BONUS_KIND(Points100)
PLINKAR_BONUS_KIND(Points500)
PLINKAR_BONUS_KIND(AddBlocks)
PLINKAR_BONUS_KIND(LevelEnd)
PLINKAR_BONUS_KIND(Blaster)
PLINKAR_BONUS_KIND(Protection)
PLINKAR_BONUS_KIND(Spy)
PLINKAR_BONUS_KIND(MoveBlocks)

#undef PLINKAR_BONUS_KIND
