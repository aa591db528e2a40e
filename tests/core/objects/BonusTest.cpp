// Bonuses: what each kind does when caught, the fall and the catch, the miss, the key, the ship that isn't there.
#include <functional>

#include "BonusFixture.h"
#include "BonusKinds.h"
#include "Key.h"
#include "SettingsFile.h"

namespace bonustest {
namespace {

// Checks the bonuses either by calling OnCaught directly or by letting them fall with Think until
// they are queued for removal, and then compares sounds, play calls and the ship's flags with
// exact expectations. Whether a falling bonus can meet a ship depends on play.ship, so the tests
// steer the outcome with that pointer and with the starting place. In the table test one ship
// serves all kinds, so it is armed again and the recordings are cleared before each catch.
std::string Fx(const char* file) { return std::string("Data\\Sound\\fx\\") + file; }

// The ship a catch finds: magnet, guns and blaster all on, the big front.
void Arm(Ship& ship) {
  // The magnet flag is written directly, because SetMagnet would also add catches to the ship's
  // counts.
  ship.magnet = true;
  ship.guns = true;
  ship.blasterOn = true;
  ship.SetFrontSize(Ship::kBigFront);
}

// Big and small both false stand for the normal front, as after ship_default.
struct ShipState {
  bool magnet, guns, blaster, big, small;
};

TEST_F(BonusTest, EveryKindPlaysShowsScoresAndTriggersItsEffectInOrder) {
  struct Case {
    const char* kind;
    const char* className;
    std::vector<std::string> sounds;
    std::vector<std::string> calls;
    ShipState after;
  };
  // These are the flags Arm leaves, so a kind listed with them must not alter any of the five.
  const ShipState unchanged{true, true, true, true, false};
  // The modifiers form groups in which setting one clears the rest: 5, 8 and 9 for gun, magnet and
  // blaster; 6 and 7 for the small and big ship; 0 and 1 for slow and fast balls; 2, 3 and 4 for
  // fire, multi and heavy. The two default kinds clear their groups and set nothing.
  const std::vector<Case> cases = {
      {"ship_magnet", "ShipMagnet", {Fx("fx00008.wav")},
       {"ShowCaption msg2", "ShowPopupText msg31", "AddScore 100", "ClearModifier 5", "ClearModifier 9", "SetModifier 8"},
       {true, false, false, true, false}},
      {"ship_default", "ShipDefault", {Fx("fx00009.wav")},
       {"ShowCaption msg3", "ShowPopupText msg32", "AddScore 100", "ClearModifier 8", "ClearModifier 5",
        "ClearModifier 9", "ClearModifier 6", "ClearModifier 7"},
       {false, false, false, false, false}},
      {"ship_big", "ShipBig", {Fx("fx00010.wav")},
       {"ShowCaption msg4", "ShowPopupText msg33", "AddScore 100", "ClearModifier 6", "SetModifier 7"}, unchanged},
      {"ship_small", "ShipSmall", {Fx("fx00011.wav")},
       {"ShowCaption msg5", "ShowPopupText msg34", "AddScore 200", "ClearModifier 7", "SetModifier 6"},
       {true, true, true, false, true}},
      {"ship_gun", "ShipGun", {Fx("fx00003.wav"), "Data\\Sound\\Misc\\gun_reload.wav"},
       {"ShowCaption msg6", "ShowPopupText msg35", "AddScore 100", "ClearModifier 8", "ClearModifier 9", "SetModifier 5"},
       {false, true, false, true, false}},
      {"ball_triple", "BallTriple", {Fx("fx00014.wav")},
       {"ShowCaption msg7", "ShowPopupText msg36", "AddScore 100", "SplitBalls"}, unchanged},
      {"ball_default", "BallDefault", {Fx("fx00015.wav")},
       {"ShowCaption msg8", "ShowPopupText msg37", "AddScore 100", "ResetBalls", "ClearModifier 0", "ClearModifier 1",
        "ClearModifier 2", "ClearModifier 3", "ClearModifier 4"},
       unchanged},
      {"ball_fast", "BallFast", {Fx("fx00005.wav")},
       {"ShowCaption msg9", "ShowPopupText msg38", "AddScore 300", "ClearModifier 0", "SetModifier 1", "SpeedUpBalls"},
       unchanged},
      {"ball_slow", "BallSlow", {Fx("fx00004.wav")},
       {"ShowCaption msg10", "ShowPopupText msg39", "AddScore 100", "SetModifier 0", "ClearModifier 1", "SlowBalls"},
       unchanged},
      {"ball_fire", "BallFire", {Fx("fx00012.wav")},
       {"ShowCaption msg11", "ShowPopupText msg40", "AddScore 100", "SetModifier 2", "ClearModifier 3", "ClearModifier 4",
        "SetFireBalls"},
       unchanged},
      {"ball_multi", "BallMulti", {Fx("fx00001.wav")},
       {"ShowCaption msg12", "ShowPopupText msg41", "AddScore 100", "SetModifier 3", "ClearModifier 2", "ClearModifier 4",
        "SetMultiBalls"},
       unchanged},
      {"ball_heavy", "BallHeavy", {Fx("fx00002.wav")},
       {"ShowCaption msg13", "ShowPopupText msg42", "AddScore 100", "SetModifier 4", "ClearModifier 2", "ClearModifier 3",
        "SetHeavyBalls"},
       unchanged},
      {"100", "Points100", {Fx("fx00016.wav")}, {"ShowCaption msg14", "ShowPopupText msg43", "AddScore 100"}, unchanged},
      {"500", "Points500", {Fx("fx00017.wav")}, {"ShowCaption msg15", "ShowPopupText msg44", "AddScore 500"}, unchanged},
      {"add_blocks", "AddBlocks", {Fx("fx00006.wav")},
       {"ShowCaption msg18", "ShowPopupText msg43", "AddScore 100", "AddRandomBlocks 5"}, unchanged},
      {"level_end", "LevelEnd", {Fx("fx00007.wav")},
       {"ShowCaption msg19", "ShowPopupText msg47", "AddScore 100", "StartLevelEndCountdown"}, unchanged},
      {"blaster", "Blaster", {Fx("fx00013.wav"), "Data\\Sound\\Misc\\blaster_reload.wav"},
       {"ShowCaption msg20", "ShowPopupText msg48", "AddScore 100", "ClearModifier 8", "ClearModifier 5", "SetModifier 9"},
       {false, false, true, true, false}},
      {"protection", "Protection", {Fx("fx00017.wav")},
       {"ShowCaption msg21", "ShowPopupText msg49", "AddScore 100", "BuildProtectionRow"}, unchanged},
      {"spy", "Spy", {Fx("fx00018.wav")}, {"ShowCaption msg22", "ShowPopupText msg50", "AddScore 200", "StartSpy"},
       unchanged},
      {"move_blocks", "MoveBlocks", {Fx("fx00019.wav")},
       {"ShowCaption msg23", "ShowPopupText msg51", "AddScore 100", "MoveBlocks"}, unchanged},
      {"key", "Key", {Fx("fx00008.wav")},
       {"ShowCaption msg24", "ShowPopupText msg52", "AddScore 200", "RevealShadowBlocks -1"}, unchanged},
  };
  // The fixture writes only the normal front, so the big and small ones get their pictures before
  // Arm or a bonus switches to them.
  Skin("Data\\Objects\\Ship\\front_big", {0}, 1, 180, 24);
  Skin("Data\\Objects\\Ship\\front_small", {0}, 1, 100, 24);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Bonus* bonus = Place<Bonus>(c.kind, 100, 100);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->GetClassName(), c.className);
    EXPECT_TRUE(bonus->IsKind("Bonus"));
    EXPECT_TRUE(bonus->IsKind("GameMapObject"));
    Arm(*ship);
    // Clearing after Place and Arm leaves only what the catch itself causes in the recordings.
    ui.sounds.clear();
    play.Clear();
    bonus->OnCaught(ship);
    EXPECT_EQ(ui.sounds, c.sounds);
    // The whole list is compared, so an extra, lacking or misplaced call fails. Caption, popup and
    // score come first, the kind's own effect after them.
    EXPECT_EQ(play.calls, c.calls);
    EXPECT_EQ(ship->magnet, c.after.magnet);
    EXPECT_EQ(ship->guns, c.after.guns);
    EXPECT_EQ(ship->blasterOn, c.after.blaster);
    EXPECT_EQ(ship->bigFront, c.after.big);
    EXPECT_EQ(ship->smallFront, c.after.small);
  }
}

TEST_F(BonusTest, TheMagnetOffOfACatchLeavesTheShipsCatchCountsAlone) {
  ship->SetMagnet(true);  // already on after the reset: 3 more catches
  ASSERT_EQ(ship->catchesLeft, 3u);
  Place<Bonus>("ship_gun", 100, 100)->OnCaught(ship);
  // Catching the gun drops the magnet flag but must leave both counts at 3.
  EXPECT_FALSE(ship->magnet);
  EXPECT_EQ(ship->catchesLeft, 3u);
  EXPECT_EQ(ship->catchesTotal, 3u);
}

// A bonus falls 1.5 pixels a step from its second think; it is caught in the step in
// which one of its six points first lies over the front (y + 11 >= 508: y 498).
TEST_F(BonusTest, AFallingBonusIsCaughtInTheStepItsFirstPointTouchesTheShip) {
  struct Case {
    int32_t x;
    int thinks;  // until caught
  };
  // Straight above; 7 px beyond the front's left end, where only (17, 2) reaches it
  // (y + 2 >= 508: y 507, after 18 falls); farther off it is missed.
  for (const Case& c : {Case{300, 14}, Case{kShipX - 68 - 17, 20}}) {
    SCOPED_TRACE(c.x);
    play.Clear();
    Bonus* bonus = Place<Bonus>("100", c.x, 480);
    bonus->Think();
    EXPECT_EQ(bonus->y, 480);  // the first think only starts it
    EXPECT_EQ(bonus->contactPoints.size(), 6u);
    bonus->Think();
    // The fall is kept as a fraction and cut to whole pixels: 481.5 stands at 481, and the next
    // step makes it 483.
    EXPECT_EQ(bonus->y, 481);
    bonus->Think();
    EXPECT_EQ(bonus->y, 483);
    // The 3 are the thinks made by hand above. Straight above the ship it takes 1 to start, 12
    // falls to y 498 and 1 more, 14 in all. At x 215 the point 17 to the right meets the front's
    // first column, 232, and 18 falls to y 507 give 1 + 18 + 1 = 20.
    const int thinks = 3 + ThinkUntilGone(bonus);
    EXPECT_EQ(thinks, c.thinks);
    EXPECT_TRUE(play.Called("AddScore 100"));
    EXPECT_FALSE(bonus->visible);
  }
}

TEST_F(BonusTest, ABonusBesideTheShipIsMissedOnceBelowTheField) {
  // At x 500 the key is well to the right of the front, which ends at 367.
  Key* key = Place<Key>("key", 500, 480);
  const int thinks = ThinkUntilGone(key);
  EXPECT_EQ(thinks, 1 + 81 + 1);  // started, 81 falls to y 601, then missed
  // A missed key costs 600 points but still reveals the shadow blocks, with the same argument as a
  // caught one. The miss makes no sound.
  EXPECT_EQ(play.calls, (std::vector<std::string>{"ShowCaption msg25", "ShowPopupText msg53", "AddScore -600",
                                                  "RevealShadowBlocks -1"}));
  EXPECT_TRUE(ui.sounds.empty());
  EXPECT_EQ(play.score, -600);
}

// Before the ship is made, after it was deleted, or in the editor's own map, a
// bonus falls through and is missed: it never reaches for a ship that isn't there.
TEST_F(BonusTest, WithoutAShipInItsMapABonusFallsThroughAndIsMissed) {
  GameMap other("", false);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    play.Clear();
    Ship* elsewhere = nullptr;
    if (round == 0) {
      // The fixture's ship still stands in the map under the key; only the pointer is cleared, so
      // a bonus must go by play.ship and not search the map.
      play.ship = nullptr;
    } else {
      // This ship has the same coordinates but belongs to another map, so comparing places alone
      // would wrongly give a catch.
      elsewhere = new Ship(&other);
      other.AddObject(elsewhere);
      elsewhere->SetPosition(kShipX, kShipY);
      play.ship = elsewhere;
    }
    Key* key = Place<Key>("key", kShipX, 480);
    ThinkUntilGone(key);
    // The scores tell the two outcomes apart: -600 for a miss, 200 for a catch.
    EXPECT_TRUE(play.Called("AddScore -600"));
    EXPECT_FALSE(play.Called("AddScore 200"));
  }
}

TEST_F(BonusTest, AKeyTakesItsIdFromItsClassDefinition) {
  // Only gold gets a definition with an id. Its 0 is a real id, so a key without one must hold -1
  // and not 0.
  folder_->Write("Data\\Objects\\key\\gold\\gold.txt", "id=0\r\n");
  gClassRegistry->Register("gold", "Data\\Objects\\key\\gold", GetClassFactoryMap().at("key"));
  gClassRegistry->Register("plain", "Data\\Objects\\key\\plain", GetClassFactoryMap().at("key"));
  auto* gold = dynamic_cast<Key*>(gClassRegistry->Create(map.get(), "gold"));
  auto* plain = dynamic_cast<Key*>(gClassRegistry->Create(map.get(), "plain"));
  ASSERT_NE(gold, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(gold->keyId, 0);
  EXPECT_EQ(plain->keyId, -1);
  // Catching and missing both pass on the key's own id, so one key is tried each way.
  gold->OnCaught(ship);
  plain->OnMissed();
  EXPECT_EQ(play.CallsStartingWith("RevealShadowBlocks"),
            (std::vector<std::string>{"RevealShadowBlocks 0", "RevealShadowBlocks -1"}));
  // Create does not put the keys on the map, so the test has to delete them itself.
  delete gold;
  delete plain;
}

TEST_F(BonusTest, ABonusPlacedBeforeItsFirstThinkStartsFromWhereItStands) {
  Bonus* bonus = Place<Bonus>("spy", 100, 100);
  bonus->Think();
  bonus->Think();
  EXPECT_DOUBLE_EQ(bonus->exactY, 101.5);
  // SetPosition must also reset the exact place. Otherwise the next think would go on from 101.5
  // and jump the bonus back to y 103 instead of taking it from 50 to 51.5, shown as 51.
  bonus->SetPosition(200, 50);  // moved in the editor
  EXPECT_DOUBLE_EQ(bonus->exactX, 200.0);
  EXPECT_DOUBLE_EQ(bonus->exactY, 50.0);
  bonus->Think();
  EXPECT_EQ(bonus->y, 51);
}

}  // namespace
}  // namespace bonustest
