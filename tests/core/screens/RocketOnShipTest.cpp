// A rocket caught in the middle of a step: the new ball it brings counts once among the live balls.
#include <gtest/gtest.h>

#include "GameMap.h"
#include "GameMapObject.h"
#include "PlayFixture.h"
#include "Rocket.h"

namespace {

class RocketOnShipTest : public playtest::PlayFixture {};

TEST_F(RocketOnShipTest, TheNewBallPlacedInsideTheRocketsThinkIsRegisteredOnce) {
  gClassRegistry->Register("rocket", "Data\\Objects\\rocket", GetClassFactoryMap()["rocket"]);
  StartLevel([](GameMap* map) {  // a block, so that the level goes on
    GameMapObject* o = gClassRegistry->Create(map, "plain");
    map->AddObject(o);
    o->SetPosition(300, 100);
  });
  screen->SetState(kStatePlaying);
  Ship* ship = screen->GetShip();
  ASSERT_NE(ship, nullptr);
  Ball* first = ship->HeldBall();
  // Its tip (0, 35) lies over the front at once: caught in the next step.
  Rocket* rocket = Make<Rocket>("rocket", ship->x, ship->y - 40);
  ASSERT_NE(rocket, nullptr);
  rocket->Think();
  screen->Think();
  ASSERT_TRUE(screen->map->IsQueuedForRemoval(rocket));
  ASSERT_NE(ship->HeldBall(), nullptr);
  EXPECT_NE(ship->HeldBall(), first);
  EXPECT_EQ(screen->LiveBalls(), std::vector<Ball*>{ship->HeldBall()});
}

}  // namespace
