// Rockets: caught by the ship, shot, hit by a ball; and over-bonuses resting on blocks.
#include "BonusFixture.h"
#include "GameMapEffect.h"
#include "OverBonus.h"
#include "Rocket.h"

namespace bonustest {
namespace {

const char kFlight[] = "Data\\Sound\\misc\\rocket_flight.wav";
const char kExplosion[] = "Data\\Sound\\misc\\rocket_expl.wav";

TEST_F(BonusTest, ARocketFallsFivePixelsAStepAndIsGoneBelowTheFieldWithoutAWord) {
  Rocket* rocket = Place<Rocket>("rocket", 100, 560);
  ASSERT_NE(rocket, nullptr);
  EXPECT_TRUE(rocket->IsKind("Bonus"));
  // The first think only starts the rocket: it plays the flight sound and sets the contact points.
  // It does not move, which is why y is 565 and not 570 after the second.
  rocket->Think();
  EXPECT_EQ(ui.sounds, std::vector<std::string>{kFlight});
  EXPECT_EQ(rocket->contactPoints.size(), 5u);
  rocket->Think();
  EXPECT_EQ(rocket->y, 565);
  EXPECT_EQ(ThinkUntilGone(rocket), 8 + 1);  // to 605, then gone
  EXPECT_TRUE(play.calls.empty());
}

TEST_F(BonusTest, ACaughtRocketCostsALifeAndPutsANewBallOnTheShipWhileTheGameGoesOn) {
  // Both outcomes of losing a life run through the same body, so the recorded calls, effects and
  // sounds are cleared at the start of each round.
  for (bool lastLife : {false, true}) {
    SCOPED_TRACE(lastLife);
    play.Clear();
    effects.made.clear();
    ui.sounds.clear();
    play.loseLifeEndsGame = lastLife;
    // Its tip (0, 35) reaches the front (y 508) at y 473.
    Rocket* rocket = Place<Rocket>("rocket", kShipX, 440);
    const int thinks = ThinkUntilGone(rocket);
    // The first think does not move it, seven falls follow, and one more think is counted. At 470
    // the tip is at 505, still above the front; at 475 it is at 510.
    EXPECT_EQ(thinks, 1 + 7 + 1);  // 440 + 7 * 5 = 475
    std::vector<std::string> want = {"ShowCaption msg93", "ShowPopupText msg93", "AddScore -500", "LoseLife"};
    // The comparison is of the whole list in order, so the ball must come after LoseLife, and a
    // lost game must make no further call at all.
    if (!lastLife) want.push_back("NewBallOnShip");
    EXPECT_EQ(play.calls, want);
    EXPECT_EQ(ui.sounds, (std::vector<std::string>{kFlight, kExplosion}));
    EXPECT_EQ(effects.made, std::vector<std::string>{"Flash 300 505 Data\\Images\\Anim\\rocket_expl"});
    ASSERT_FALSE(map->Effects().Front().empty());
  }
}

TEST_F(BonusTest, ARocketShotOrHitByABallPaysAndBreaksIntoPiecesOnce) {
  // The ball case captures this ball by reference, so it has to live as long as the loop over the
  // cases.
  Ball ball(map.get());
  struct Case {
    const char* what;
    std::function<void(Rocket&)> hit;
    bool explodes;
  };
  // The third case passes a null ball. The rocket must ignore such a contact, staying unqueued and
  // paying nothing, where a real ball or a bullet destroys it.
  for (const Case& c : {Case{"shot", [](Rocket& r) { r.OnBulletHit(); }, true},
                        Case{"ball", [&ball](Rocket& r) { r.OnBallContact(&ball, 0, 0); }, true},
                        Case{"explosion without a ball", [](Rocket& r) { r.OnBallContact(nullptr, 0, 0); }, false}}) {
    SCOPED_TRACE(c.what);
    play.Clear();
    effects.made.clear();
    ui.sounds.clear();
    Rocket* rocket = Place<Rocket>("rocket", 120, 200);
    // One think gets the flight sound out of the way. It is then cleared, so the list checked
    // below can hold the explosion alone.
    rocket->Think();
    ui.sounds.clear();
    c.hit(*rocket);
    c.hit(*rocket);  // a second shot in the same step finds it gone
    if (c.explodes) {
      EXPECT_EQ(play.calls, (std::vector<std::string>{"ShowCaption msg17", "ShowPopupText msg46", "AddScore 500"}));
      EXPECT_EQ(ui.sounds, std::vector<std::string>{kExplosion});
      EXPECT_EQ(effects.made, std::vector<std::string>{"Debris 120 200 Data\\Images\\Anim\\rocket_parts"});
      // The rocket is queued for removal, not deleted on the spot, so the pointer can still be
      // used for the think that follows.
      EXPECT_TRUE(map->IsQueuedForRemoval(rocket));
      rocket->Think();  // nor does it fall on to reach the ship
      EXPECT_TRUE(play.calls.size() == 3u);
    } else {
      EXPECT_TRUE(play.calls.empty());
      EXPECT_FALSE(map->IsQueuedForRemoval(rocket));
    }
  }
}

TEST_F(BonusTest, AHiddenRocketDoesNotThink) {
  Rocket* rocket = Place<Rocket>("rocket", kShipX, 500);
  rocket->visible = false;
  // Five thinks would give a visible rocket its flight sound in the first and falls of 5 pixels in
  // the others. Neither may happen while it is hidden.
  for (int i = 0; i < 5; ++i) rocket->Think();
  EXPECT_TRUE(ui.sounds.empty());
  EXPECT_EQ(rocket->y, 500);
  EXPECT_TRUE(play.calls.empty());
}

// An over-bonus 30 x 20: q = 7, t = 11.
class OverBonusTest : public BonusTest {
 protected:
  // The picture is registered under the kind's own path and bound by hand after placing, so that
  // the contact points come from a known 30 x 20 frame.
  OverBonus* Drop(const std::string& kind, int32_t x, int32_t y) {
    Skin("Data\\Objects\\" + kind + "\\plain", {0}, 1, 30, 20);
    OverBonus* over = Place<OverBonus>(kind, x, y);
    over->anim->Bind("Data\\Objects\\" + kind + "\\plain");
    return over;
  }
  GameMapObject* BlockAt(int32_t x, int32_t y) {
    GameMapObject* block = Place("iron_block", x, y);
    block->anim->Bind("Data\\Objects\\iron_block\\grey");
    return block;
  }
  void SetUp() override {
    BonusTest::SetUp();
    Skin("Data\\Objects\\iron_block\\grey", {0}, 1, 40, 20);  // a block covers y - 10 to y + 9
  }
};

// With q = 7 the points lie at q and 2q on either side of the centre, 7 and 14, all at t = 11, one
// more than half the picture's height of 20.
TEST_F(OverBonusTest, RingWeightAndBombAreOneKindWithPointsAlongTheBottomOfTheirPicture) {
  for (const char* kind : {"ring", "weight", "bomb"}) {
    SCOPED_TRACE(kind);
    OverBonus* over = Drop(kind, 100, 100);
    ASSERT_NE(over, nullptr);
    over->Think();
    EXPECT_EQ(over->contactPoints,
              (std::vector<std::pair<int32_t, int32_t>>{{7, 11}, {-7, 11}, {14, 11}, {-14, 11}}));
  }
}

TEST_F(OverBonusTest, ItRestsOnABlockUntilTheBlockIsGoneThenFallsOn) {
  GameMapObject* block = BlockAt(100, 300);
  OverBonus* over = Drop("weight", 100, 250);
  // Far more thinks than the 30 pixels need, so the check also shows that a resting over-bonus
  // does not creep on.
  for (int i = 0; i < 100; ++i) over->Think();
  // Its points (y + 11) rest on the block's top row (290): the first y of its fall from 279 is 280.
  EXPECT_EQ(over->y, 280);
  map->RecycleObject(block);
  over->Think();
  EXPECT_EQ(over->y, 281);
  EXPECT_TRUE(play.calls.empty());
}

// The falls average 1.5 pixels (48 pixels in 32 falls in the ship test below), so the resting row
// depends on the start: from 200 it stops at 279, its points exactly on row 290, while from 250 it
// stops at 280. On the lower block, 299 + 11 = 310 is again the top row.
TEST_F(OverBonusTest, OnTwoStackedRowsItRestsOnTheUpperAndOnTheLowerOnceTheUpperIsGone) {
  GameMapObject* lower = BlockAt(100, 320);
  GameMapObject* upper = BlockAt(100, 300);
  OverBonus* over = Drop("bomb", 100, 200);
  for (int i = 0; i < 200; ++i) over->Think();
  EXPECT_EQ(over->y, 279);
  map->RecycleObject(upper);
  for (int i = 0; i < 200; ++i) over->Think();
  EXPECT_EQ(over->y, 299);
  map->RecycleObject(lower);
  EXPECT_LT(ThinkUntilGone(over), 1000);  // and on below the field
}

TEST_F(OverBonusTest, AtTheShipItVanishesWithoutAnyEffectAndItStaysPutWhileDragged) {
  OverBonus* over = Drop("ring", kShipX, 450);
  over->Think();
  // The think before this one does not move it either, so y is still 450 after the ten dragged
  // thinks. Once released it falls as if the drag had never been.
  over->dragged = true;
  for (int i = 0; i < 10; ++i) over->Think();
  EXPECT_EQ(over->y, 450);
  over->dragged = false;
  // Gone in the step its points (y + 11) reach the front's top row (508): y 498 after 32 falls.
  EXPECT_EQ(ThinkUntilGone(over), 32 + 1);
  EXPECT_TRUE(play.calls.empty());
  EXPECT_TRUE(ui.sounds.empty());
}

}  // namespace
}  // namespace bonustest
