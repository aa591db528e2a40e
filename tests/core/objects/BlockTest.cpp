// Blocks: the kinds, damage states, breaking and scoring, explosions, held bonuses, movers, shadows and generators.
#include <cstdlib>

#include "AccBlock.h"
#include "BallGen.h"
#include "BrakeBlock.h"
#include "Breakable.h"
#include "ButtonBlock.h"
#include "ButtonLockBlock.h"
#include "DefaultBallBlock.h"
#include "EngineStream.h"
#include "Explosive.h"
#include "GameVar.h"
#include "HeavyBallBlock.h"
#include "IronBlock.h"
#include "MultiBallBlock.h"
#include "ObjectFixture.h"
#include "ShadowBlock.h"
#include "UMBlock.h"

namespace objtest {
namespace {

// Puts single blocks on a test map, acts on them with ball contacts, bullet hits, explosions or
// plain steps, and compares their fields with what the play, UI and effects objects recorded. Make
// creates an object from its user class and Step lets the map's objects think, so timed behaviour
// is checked by counting steps. Contacts and hits act at once, without a step. RoundTrip covers
// saving and loading, and the generator tests at the end build on the same fixture.
class BlockTest : public ObjectTest {
 protected:
  // Saves OBJECT into a memory stream and reads it back as a new object of its class.
  GameMapObject* RoundTrip(GameMapObject* object) {
    MemoryStream stream;
    object->Save(stream);
    // Saving leaves the stream at its end, so it must go back to the start before reading.
    stream.Seek(0, 0);
    // The new object is not yet in the map's list: the caller deletes it or hands it over with
    // AddObject.
    return gClassRegistry->CreateFromStream(map.get(), stream);
  }
};

TEST_F(BlockTest, KindTable) {
  const struct {
    const char* userClass;
    bool counts;
    bool mirrors;
    double speedAfterContact;  // 0: no change from 8
  } kinds[] = {
      {"red", true, true, 0},      {"bomb_block", true, true, 0}, {"multi", true, true, 0},
      {"default", true, true, 0},  {"heavy", true, true, 0},      {"mover", false, false, 0},
      {"acc", false, false, 9.0},  {"brake", false, false, 7.0},  {"shadow", false, true, 0},
      {"lock", false, true, 0},    {"iron", false, false, 0},     {"gen", false, true, 0},
      {"button", false, true, 0},
  };
  for (const auto& k : kinds) {
    // Objects and records of the kind before are dropped, so the count below belongs to this block
    // alone.
    map->DeleteObjects();
    play->Clear();
    auto* block = Make<Block>(k.userClass, 100, 100);
    ASSERT_NE(block, nullptr) << k.userClass;
    Step(3);
    // A block that counts reports itself once per step, so three steps give 3 and not 1.
    EXPECT_EQ(play->blocksCounted, k.counts ? 3 : 0) << k.userClass;
    block->StartMirrorMove();
    EXPECT_EQ(block->mirrorMoving, k.mirrors) << k.userClass;
    if (k.mirrors) {
      // The target is the position mirrored in a field 600 wide: 600 - 100 = 500.
      EXPECT_EQ(block->mirrorX, 500) << k.userClass;
    }
    if (k.speedAfterContact > 0) {
      Ball* ball = MakeBall(300, 300, 0, -100);
      block->OnBallContact(ball, 0, 0);
      EXPECT_DOUBLE_EQ(ball->speed, k.speedAfterContact) << k.userClass;
      ball->SetActive(false);
      block->OnBallContact(ball, 0, 0);
      // Going inactive has put the speed at 4, whatever the contact before made of it. A change
      // applied now would show as 5 for "acc" or 3 for "brake".
      EXPECT_DOUBLE_EQ(ball->speed, 4.0) << "an inactive ball keeps its speed: " << k.userClass;
    }
  }
}

TEST_F(BlockTest, AMirrorMoveTakesOnePixelAStepAndEndsOverItsTarget) {
  auto* block = Make<Breakable>("red", 280, 100);
  block->StartMirrorMove();
  EXPECT_EQ(block->mirrorX, 320);
  // The way from 280 to 320 is 40 steps long. After 38 the block is still under way; 5 more make
  // 43, which is past the end.
  Step(38);
  EXPECT_TRUE(block->mirrorMoving);
  Step(5);
  EXPECT_FALSE(block->mirrorMoving);
  EXPECT_LE(std::abs(block->x - 320), 2);  // a jiggle may stand it a pixel off
}

TEST_F(BlockTest, ABreakableOfThreeStatesShowsTwoDamagesAndBreaksAtTheThirdHit) {
  auto* block = Make<Breakable>("red", 100, 100);
  Ball* ball = MakeBall(300, 300, 0, -100);
  // A hit that does not break moves the picture on by one sequence: 0 is whole, 1 and 2 are the
  // damages. The third hit finds no further state and breaks the block.
  block->OnBallContact(ball, 100, 110);
  EXPECT_EQ(block->anim->sequence, 1u);
  block->OnBallContact(ball, 100, 110);
  EXPECT_EQ(block->anim->sequence, 2u);
  EXPECT_TRUE(block->visible);
  EXPECT_EQ(ui.sounds, (std::vector<std::string>{"Data\\Sound\\blocks\\tick.wav", "Data\\Sound\\blocks\\tick.wav"}));
  block->OnBallContact(ball, 100, 110);
  // Breaking hides the block and leaves the object in place for now, so its fields can still be
  // read here.
  EXPECT_FALSE(block->visible);
  EXPECT_EQ(ball->blocksBroken, 1u);
  // Three hits were made but one score is recorded: damage alone scores nothing.
  EXPECT_EQ(play->blockScores, 1);
  EXPECT_EQ(ui.sounds.back(), "Data\\Sound\\blocks\\break.wav");
  EXPECT_EQ(effects->effects.back(), "Debris 100 100 Data\\Images\\Anim\\red_parts");
}

TEST_F(BlockTest, FireAndHeavyBallsBreakAtTheFirstHitAndAShotBreaksAtOnceForFifty) {
  for (const char* kind : {"fire", "heavy"}) {
    // An ordinary ball needs three hits for this class, so being gone after one is due to the
    // ball's kind.
    auto* block = Make<Breakable>("red", 100, 100);
    Ball* ball = MakeBall(300, 300, 0, -100);
    if (std::string(kind) == "fire") ball->MakeFire();
    else ball->MakeHeavy();
    block->OnBallContact(ball, 100, 110);
    EXPECT_FALSE(block->visible) << kind;
  }
  auto* shot = Make<Breakable>("red", 200, 100);
  // Forgets the scores of the two blocks above, so that the exact list below holds the shot's own
  // call and no other.
  play->Clear();
  shot->OnBulletHit();
  EXPECT_FALSE(shot->visible);
  EXPECT_EQ(play->calls, std::vector<std::string>{"AddScore 50"});
  EXPECT_EQ(ui.sounds.back(), "Data\\Sound\\blocks\\shot.wav");
}

TEST_F(BlockTest, ABlockOfTheProtectionRowScoresNothingAndDoesNotCount) {
  auto* block = Make<Breakable>("plain", 100, 580);
  block->protectionRow = true;
  Step(2);
  EXPECT_EQ(play->blocksCounted, 0);
  // The flag takes away the score and the count, but the block still breaks.
  block->OnBulletHit();
  EXPECT_FALSE(block->visible);
  EXPECT_TRUE(play->CallsStartingWith("AddScore").empty());
}

TEST_F(BlockTest, BallKindBlocksChangeTheBreakingBallAndBreakUnderShotsWithoutOne) {
  Ball* ball = MakeBall(300, 300, 0, -100);
  // The order of the three contacts matters, as each starts from the ball the last one left: multi
  // is set, heavy replaces it, and default removes heavy.
  Make<MultiBallBlock>("multi", 100, 100)->OnBallContact(ball, 0, 0);
  EXPECT_TRUE(ball->multi);
  Make<HeavyBallBlock>("heavy", 100, 100)->OnBallContact(ball, 0, 0);
  EXPECT_TRUE(ball->heavy);
  EXPECT_FALSE(ball->multi);
  // Set away from the normal 8, so that the return to it can be seen.
  ball->speed = 3;
  Make<DefaultBallBlock>("default", 100, 100)->OnBallContact(ball, 0, 0);
  EXPECT_FALSE(ball->heavy);
  EXPECT_DOUBLE_EQ(ball->speed, 8.0);
  for (const char* c : {"multi", "default", "heavy"}) {
    auto* block = Make<Breakable>(c, 200, 200);
    block->OnBulletHit();  // no ball to change
    EXPECT_FALSE(block->visible) << c;
  }
}

TEST_F(BlockTest, AHeldBonusIsFreedThroughTheConsoleAndARocketIsNotHitByItsBall) {
  auto* block = Make<Breakable>("plain", 120, 40);
  block->heldBonus = "rocket";
  Ball* ball = MakeBall(300, 300, 0, -100);
  block->OnBallContact(ball, 120, 50);
  // The bonus appears at the block's own position, 120 40, and not at the contact point 120 50.
  EXPECT_TRUE(play->Called("ExecCommand objcreate rocket 120 40"));
  // The rocket comes into being right where the ball has just hit, so the ball is told to pass
  // over rockets.
  EXPECT_TRUE(ball->ignoreRockets);
  auto* other = Make<Breakable>("plain", 300, 60);
  other->heldBonus = "ball_fast";
  // The same release has to work for a bullet, where there is no ball to mark.
  other->OnBulletHit();
  EXPECT_TRUE(play->Called("ExecCommand objcreate ball_fast 300 60"));
}

TEST_F(BlockTest, ABlockHoldingABonusGlintsEveryEleventhStep) {
  auto* block = Make<Breakable>("plain", 120, 40);
  block->heldBonus = "spy";
  Step(22);
  // Flashes come at steps 11 and 22, so 22 steps give two.
  EXPECT_EQ(effects->Count("Flash"), 2u);
}

TEST_F(BlockTest, AnExplosionReachesWhatStandsNearerThanSixtyInBothDirections) {
  // The limit is tested on each axis by itself: 59 away is reached and 60 is not. The corner block
  // is 59 off both ways, about 83 in a straight line, and is still reached, so the area is a
  // square and not a circle.
  auto* bomb = Make<Explosive>("bomb_block", 300, 300);
  auto* near = Make<Explosive>("bomb_block", 359, 300);
  auto* far = Make<Explosive>("bomb_block", 360, 300);
  auto* corner = Make<Explosive>("bomb_block", 241, 241);
  auto* two = Make<Breakable>("two", 300, 359);
  auto* beyond = Make<Breakable>("two", 300, 360);
  bomb->Break(nullptr);
  EXPECT_FALSE(bomb->visible);
  // Delays in the map's order; the bomb itself takes the first.
  EXPECT_EQ(bomb->fuseDelay, 6u);
  EXPECT_EQ(near->fuseDelay, 12u);
  EXPECT_EQ(far->fuseDelay, 0u);
  EXPECT_EQ(corner->fuseDelay, 18u);
  EXPECT_TRUE(near->armed);
  EXPECT_FALSE(far->armed);
  EXPECT_TRUE(two->visible);
  // An ordinary block in reach takes one hit at once, without a delay. This class has a damaged
  // state, so one hit does not remove it.
  EXPECT_EQ(two->anim->sequence, 1u);
  EXPECT_EQ(two->hits, 1);
  EXPECT_EQ(beyond->hits, 0);
  EXPECT_TRUE(play->Called("AddScore 50"));
  EXPECT_EQ(effects->effects.front(), "Flash 300 300 Data\\Images\\Anim\\block_expl");
}

TEST_F(BlockTest, AnArmedExplosiveGoesOffInItsThinkAfterTheDelayAndTheChainEnds) {
  auto* bomb = Make<Explosive>("bomb_block", 100, 100);
  auto* next = Make<Explosive>("bomb_block", 140, 100);
  // Held by a handle because the object leaves the map during the steps below, after which a plain
  // pointer could not be asked about it. At 80 pixels from the first bomb it is out of that blast
  // and can be set off only by the second.
  LiveHandle<Explosive> last = Make<Explosive>("bomb_block", 180, 100);
  bomb->Break(nullptr);
  ASSERT_EQ(next->fuseDelay, 12u);
  int thinks = 0;
  // The limit of 50 keeps a fuse that does not burn down from hanging the test.
  while (next->visible && thinks < 50) {
    Step();
    ++thinks;
  }
  // Twelve thinks use up the delay of 12 and the thirteenth sets it off.
  EXPECT_EQ(thinks, 13);
  // The second set the third off with a fresh series: its first delay.
  EXPECT_EQ(last.Get()->fuseDelay, 6u);
  // By the same count a delay of 6 goes off at the seventh step, so eight are enough for the block
  // to be gone as well.
  Step(8);
  EXPECT_TRUE(Gone(last));
  EXPECT_EQ(play->CallsStartingWith("AddScore").size(), 3u);
}

TEST_F(BlockTest, AnExplosionVisitsOnlyWhatStoodWhenItWentOff) {
  // The neighbour frees a bonus inside the blast; the new object is not hit by it.
  auto* bomb = Make<Explosive>("bomb_block", 100, 100);
  auto* neighbour = Make<Breakable>("plain", 120, 100);
  // The bonus is itself a breakable block, so a blast that reached it would leave a mark in its
  // hits.
  neighbour->heldBonus = "plain";
  const size_t before = map->Objects().size();
  bomb->Break(nullptr);
  // The two broken blocks are still in the list at this point, so the growth by one is the freed
  // object. It was added at the end, where it is picked up below.
  ASSERT_EQ(map->Objects().size(), before + 1);
  auto* freed = dynamic_cast<Breakable*>(map->Objects().back());
  ASSERT_NE(freed, nullptr);
  EXPECT_TRUE(freed->visible);
  // It stands 20 pixels from the bomb, well within reach, so 0 hits means that the blast did not
  // go on to objects added while it ran.
  EXPECT_EQ(freed->hits, 0);
}

TEST_F(BlockTest, AVerticalMoverStaysBetweenZeroAnd350AndItsDirectionShowsAsAVariable) {
  auto* mover = Make<UMBlock>("mover", 200, 340);
  // The block's properties also appear among the global ones, under its owner name, a dot and the
  // property name in lower case.
  const std::string var = mover->properties->Owner() + ".movedir";
  EXPECT_EQ(GetGlobalProperties().GetValue(var), "1");
  int32_t lowest = mover->y, highest = mover->y;
  // At one pixel a step, 10 steps lead down to 350, 350 up to 0 and 350 down again. That is 710,
  // so 800 steps touch both ends.
  for (int i = 0; i < 800; ++i) {
    Step();
    lowest = std::min(lowest, mover->y);
    highest = std::max(highest, mover->y);
    // This is after 21 steps: the turn at 350 came after about 10, so the direction already reads
    // 0, upwards.
    if (i == 20) { EXPECT_EQ(GetGlobalProperties().GetValue(var), "0"); }
  }
  EXPECT_EQ(highest, 350);
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(mover->x, 200);
}

TEST_F(BlockTest, AMoverPlacedOutsideItsBandHeadsBackIntoItInsteadOfShaking) {
  // The band is x 0..600 and y 0..350, whichever way the block travels.
  const struct {
    const char* name;
    bool vertical;
    int32_t x, y;
    int32_t x10, y10;  // after 10 steps
    int32_t x80, y80;  // after 80 steps
    const char* dirAfter;
  } cases[] = {
      // Below the band on its own axis: it turns up and comes back in.
      {"vertical, below", true, 200, 420, 200, 410, 200, 340, "0"},
      // Below the band across its axis: it rises into the band, then travels on.
      {"horizontal, below", false, 200, 420, 200, 410, 200 + 10, 350, "1"},
      // Right of the field across its axis: it comes back in, then travels on.
      {"vertical, right of the field", true, 650, 100, 640, 100, 600, 100 + 30, "1"},
      // Right of the field on its own axis: it turns left.
      {"horizontal, right of the field", false, 650, 100, 640, 100, 570, 100, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    map->DeleteObjects();
    auto* mover = Make<UMBlock>("mover", 0, 0);
    // Set on the living object, so the axis must be taken from the property while the block moves
    // and not be fixed when it is made.
    mover->properties->SetProperty("VerticalMove", c.vertical ? "1" : "0");
    mover->x = c.x;  // placed by a script, where loading would not put it
    mover->y = c.y;
    Step(10);
    EXPECT_EQ(mover->x, c.x10);
    EXPECT_EQ(mover->y, c.y10);
    Step(70);
    EXPECT_EQ(mover->x, c.x80);
    EXPECT_EQ(mover->y, c.y80);
    EXPECT_EQ(mover->properties->GetValue("MoveDir"), c.dirAfter);
  }
}

TEST_F(BlockTest, AMoverThatMovesOnContactTravelsItsDistanceAfterEachTouch) {
  auto* mover = Make<UMBlock>("touchmover", 200, 100);
  Step(5);
  EXPECT_EQ(mover->x, 200);
  mover->OnBallContact(nullptr, 0, 0);
  // One touch is worth 20 pixels. Thirty steps are more than that takes, so 220 also shows that
  // the block stops by itself and waits for the next touch.
  Step(30);
  EXPECT_EQ(mover->x, 220);
  mover->OnBallContact(nullptr, 0, 0);
  Step(30);
  EXPECT_EQ(mover->x, 240);
}

TEST_F(BlockTest, AMoversVariablesLeaveWithIt) {
  auto* mover = Make<UMBlock>("mover", 200, 100);
  // The name is copied out first, because the mover no longer exists once the objects are deleted.
  const std::string var = mover->properties->Owner() + ".verticalmove";
  EXPECT_EQ(GetGlobalProperties().GetValue(var), "1");
  map->DeleteObjects();
  EXPECT_FALSE(GetGlobalProperties().Has(var));
}

TEST_F(BlockTest, ARevealedShadowFadesOutAndIsGoneElevenStepsLater) {
  auto* shadow = Make<ShadowBlock>("shadow", 100, 100);
  // A touch by a ball does not open a shadow; it gives a caption and a dull sound. The lock below
  // answers in the same way with a caption of its own.
  shadow->OnBallContact(nullptr, 0, 0);
  EXPECT_EQ(play->calls, std::vector<std::string>{"ShowCaption msg1"});
  EXPECT_EQ(ui.sounds, std::vector<std::string>{"Data\\Sound\\blocks\\dull.wav"});
  Make<ButtonLockBlock>("lock", 200, 100)->OnBallContact(nullptr, 0, 0);
  EXPECT_TRUE(play->Called("ShowCaption msg87"));
  // Set directly, since the fade depends on this flag alone and not on who raised it.
  shadow->revealed = true;
  Step(10);
  EXPECT_TRUE(shadow->visible);
  // After ten steps the block is nearly transparent but still there. The eleventh step takes it
  // away.
  EXPECT_EQ(shadow->anim->alpha, 5);
  EXPECT_TRUE(shadow->anim->useAlpha);
  Step();
  EXPECT_FALSE(shadow->visible);
}

TEST_F(BlockTest, ALoadedBlockOutsideTheFieldStandsOnItsNearestEdgeAndKeepsItsRecord) {
  auto* block = Make<Breakable>("red", -50, 700);
  block->hits = 1;
  block->heldBonus = "plain";
  auto* copy = dynamic_cast<Breakable*>(RoundTrip(block));
  ASSERT_NE(copy, nullptr);
  // Loading clamps each coordinate to 0..600, so -50 becomes 0 and 700 becomes 600. The original
  // keeps its position, as only reading does this.
  EXPECT_EQ(copy->x, 0);
  EXPECT_EQ(copy->y, 600);
  EXPECT_EQ(copy->hits, 1);
  EXPECT_EQ(copy->heldBonus, "plain");
  // The picture's path is worked out from the bonus name while loading; the test did not set it on
  // the original.
  EXPECT_EQ(copy->bonusImage, "data\\objects\\breakable\\plain\\00000.rgb");
  delete copy;

  auto* bomb = Make<Explosive>("bomb_block", 100, 100);
  bomb->explosionAnim = "Data\\Images\\Anim\\other";
  auto* bombCopy = dynamic_cast<Explosive*>(RoundTrip(bomb));
  ASSERT_NE(bombCopy, nullptr);
  // The animation changed above is not part of the saved record, so the copy has the one of its
  // class again.
  EXPECT_EQ(bombCopy->explosionAnim, "Data\\Images\\Anim\\block_expl");
  delete bombCopy;

  auto* mover = Make<UMBlock>("mover", 100, 100);
  mover->properties->SetProperty("MoveDist", "7");
  auto* moverCopy = dynamic_cast<UMBlock*>(RoundTrip(mover));
  ASSERT_NE(moverCopy, nullptr);
  // Properties are saved, unlike that field, and the lookup ignores case: the value was set as
  // "MoveDist".
  EXPECT_EQ(moverCopy->properties->GetValue("movedist"), "7");
  EXPECT_EQ(moverCopy->properties->GetValue("verticalmove"), "1");
  delete moverCopy;
}

TEST_F(BlockTest, WhileTheSpyBlinksABlockShowsTheBonusItHolds) {
  auto* block = Make<Breakable>("red", -10, 100);
  block->heldBonus = "plain";
  auto* copy = dynamic_cast<Breakable*>(RoundTrip(block));  // the picture is cached on loading
  ASSERT_NE(copy, nullptr);
  // From here the map holds the copy, so there is no delete at the end of this test.
  map->AddObject(copy);
  ui.drawn.clear();
  copy->DrawOnScreen();
  EXPECT_EQ(ui.drawn.size(), 1u);  // the block alone
  play->spyBlink = true;
  ui.drawn.clear();
  copy->DrawOnScreen();
  ASSERT_EQ(ui.drawn.size(), 2u);
  // Loading moved the block from -10 to 0, and the picture is drawn 20 to the left and 10 above
  // its position: 0 - 20 = -20 and 100 - 10 = 90.
  EXPECT_EQ(ui.drawn[1], "data\\objects\\breakable\\plain\\00000.rgb -20 90");
}

// --- Ball generators ---

class BallGenTest : public BlockTest {
 protected:
  size_t Balls(bool inactive) const {
    size_t n = 0;
    for (GameMapObject* o : map->Objects())
      if (auto* b = dynamic_cast<Ball*>(o); b && Alive(b)) n += (!b->active) == inactive ? 1 : 0;
    return n;
  }
};

TEST_F(BallGenTest, EachReleaseBringsExactlyOneInactiveBallWhateverTheSkinsLayout) {
  for (const char* layout : {"gen", "gen2", "gen3"}) {
    map->DeleteObjects();
    auto* gen = Make<BallGen>(layout, 300, 100);
    int spawned = 0, releases = 0;
    uint32_t sequence = 0;
    // Each new ball is taken off the field at once, so a release is always due.
    for (int i = 0; i < 400; ++i) {
      Step();
      // A release is counted when the sequence goes from 0 to 1, not at each step it stays there.
      // That is why the value of the step before is kept.
      if (gen->anim->sequence == 1 && sequence == 0) ++releases;
      sequence = gen->anim->sequence;
      for (GameMapObject* o : map->Objects())
        if (auto* b = dynamic_cast<Ball*>(o); b && Alive(b)) {
          EXPECT_FALSE(b->active);
          EXPECT_LE(std::abs(b->x - gen->x), 4);  // it may have taken its first step
          // A ball that has been recycled no longer passes the Alive check, so it is counted once.
          ++spawned;
          map->RecycleObject(b);
        }
    }
    // Without a lower limit the two comparisons below would also hold for a generator that does
    // nothing.
    EXPECT_GE(releases, 3) << layout;
    EXPECT_GE(spawned, releases - 1) << layout;  // the last release may still run
    EXPECT_LE(spawned, releases) << layout;
  }
}

TEST_F(BallGenTest, NoReleaseWhileAsManyBallsWaitAsThereAreGeneratorsOrMoreThanFivePlay) {
  auto* gen = Make<BallGen>("gen", 300, 100);
  Ball* waiting = MakeBall(100, 300, 0, 0);
  // An inactive ball is one that waits. With one generator on the map, one waiting ball is already
  // enough to hold back the next.
  waiting->SetActive(false);
  // With no direction the ball stays where it is while it waits.
  waiting->SetDirection(0, 0);
  gen->ReleaseCheck();
  EXPECT_EQ(gen->anim->sequence, 0u);
  map->RecycleObject(waiting);
  Step();
  // Six balls in play is the first number above five. None of them waits, so this limit is tested
  // apart from the other.
  for (int i = 0; i < 6; ++i) MakeBall(100 + 50 * i, 300, 0, 0);
  gen->ReleaseCheck();
  EXPECT_EQ(gen->anim->sequence, 0u);
  // The last object in the list is the ball made last. Without it five are left, which is allowed,
  // and the next check starts a release.
  map->RecycleObject(map->Objects().back());
  Step();
  gen->ReleaseCheck();
  EXPECT_EQ(gen->anim->sequence, 1u);
  EXPECT_TRUE(gen->releasing);
}

}  // namespace
}  // namespace objtest
