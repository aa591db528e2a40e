// The built-in kinds: the 42 names, each making an object of its class.
#include <gtest/gtest.h>

#include "GameMap.h"
#include "GameMapObject.h"
#include "ObjectKinds.h"

namespace {

// Holds the factory map to a fixed table: which names it has, how many, and which class each
// factory makes. The map is shared by the whole process, so the test empties it before registering
// and again at the end. Several names may make one class, as ring, weight and bomb do with
// OverBonus.
TEST(ObjectKinds, FortyTwoNamesEachMakingItsClass) {
  GetClassFactoryMap().clear();
  RegisterObjectKinds();
  const std::pair<const char*, const char*> kinds[] = {
      {"breakable", "Breakable"},     {"acc_block", "AccBlock"},           {"brake_block", "BrakeBlock"},
      {"shadow_block", "ShadowBlock"}, {"expl_block", "Explosive"},        {"multiball_block", "MultiBallBlock"},
      {"defaultball_block", "DefaultBallBlock"}, {"heavyball_block", "HeavyBallBlock"}, {"um_block", "UMBlock"},
      {"ballgen_block", "BallGen"},   {"iron_block", "IronBlock"},         {"ball", "Ball"},
      {"ship", "Ship"},               {"ship_magnet", "ShipMagnet"},       {"ship_default", "ShipDefault"},
      {"ship_big", "ShipBig"},        {"ship_small", "ShipSmall"},         {"ship_gun", "ShipGun"},
      {"ball_triple", "BallTriple"},  {"ball_default", "BallDefault"},     {"ball_fast", "BallFast"},
      {"ball_slow", "BallSlow"},      {"ball_fire", "BallFire"},           {"ball_multi", "BallMulti"},
      {"ball_heavy", "BallHeavy"},    {"bullet", "Bullet"},                {"blast", "Blast"},
      {"100", "Points100"},           {"500", "Points500"},                {"rocket", "Rocket"},
      {"add_blocks", "AddBlocks"},    {"level_end", "LevelEnd"},           {"blaster", "Blaster"},
      {"protection", "Protection"},   {"spy", "Spy"},                      {"move_blocks", "MoveBlocks"},
      {"key", "Key"},                 {"ring", "OverBonus"},               {"weight", "OverBonus"},
      {"bomb", "OverBonus"},          {"button", "ButtonBlock"},           {"button_lock", "ButtonLockBlock"},
  };
  // Together with the lookup of each name below, the count shows that no kind exists beyond the
  // table.
  EXPECT_EQ(GetClassFactoryMap().size(), 42u);
  GameMap map("", false);
  for (const auto& [kind, cls] : kinds) {
    // Checked with count() first, because [] would insert a missing name.
    ASSERT_EQ(GetClassFactoryMap().count(kind), 1u) << kind;
    GameMapObject* object = GetClassFactoryMap()[kind](&map);
    ASSERT_NE(object, nullptr) << kind;
    EXPECT_EQ(object->GetClassName(), cls) << kind;
    // The object was never added to the map, so the test still owns it.
    delete object;
  }
  GetClassFactoryMap().clear();
}

}  // namespace
