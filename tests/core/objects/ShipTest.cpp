// The ship's counters, front tests, held ball and pointer, and the kinematics of bullets and blasts.
#include "Blast.h"
#include "Breakable.h"
#include "Bullet.h"
#include "IronBlock.h"
#include "ObjectFixture.h"

namespace objtest {
namespace {

// Drives a real ship, and bullets and blasts placed straight on the map, through the fixture's
// synthetic skins. Some tests call the ship's methods directly; others advance the whole map with
// Step, so that movement, animation and removal happen as in play. Results are read from the
// objects' public fields and from the recorders: play for captions, modifiers and console
// commands, ui for sounds and pointer warps, effects for dust. A held ball is seated by hand
// rather than caught in flight. Objects can vanish during a Step, so shots are checked with Alive
// and blocks through a LiveHandle.
class ShipTest : public ObjectTest {
 protected:
  // A ball held on the ship's front, its lowest point at the front's attach point I.
  Ball* HoldBall(Ship* ship, size_t i) {
    Ball* ball = MakeBall(0, 0, 0, 0);
    const auto& p = ship->AttachPoints()[i];
    const int32_t w = ship->frontAnim->frameWidth, h = ship->frontAnim->frameHeight;
    // Attach points count from the front's top-left corner, while x and y of ship and ball are
    // centres. The 10 lifts the ball's centre so that its lowest point touches the front. On the
    // normal front of a ship at x 100, point 0 gives 100 - 68 + 2 = 34.
    ball->SetPosition(ship->x - w / 2 + p.first, ship->y - h / 2 + p.second - 10);
    ship->heldBall.Set(ball);
    return ball;
  }
};

TEST_F(ShipTest, MagnetCatchesCountDownWithTheirCaptionAndEndTheModifier) {
  Ship* ship = MakeShip(300);
  // With no launch pending, the releases below count as catches and not as the first launch.
  ship->launchPending = false;
  ship->magnet = false;
  ship->SetMagnet(true);
  ship->SetMagnet(true);  // caught twice: six catches
  EXPECT_EQ(ship->catchesTotal, 6u);
  // Set by hand because SetMagnet is called directly here; the last release must be seen to clear
  // it.
  play->modifiers[8] = true;
  for (int i = 1; i <= 6; ++i) {
    // Each release empties the front, so every round needs a new ball.
    HoldBall(ship, 12);
    ship->ReleaseBall();
    // The recorder answers message 86 as "msg86" and the count follows without a space, so the
    // first caption reads "msg861/6".
    EXPECT_TRUE(play->Called("ShowCaption msg86" + std::to_string(i) + "/6")) << i;
  }
  EXPECT_FALSE(ship->magnet);
  EXPECT_FALSE(play->modifiers[8]);
  EXPECT_TRUE(play->Called("ClearModifier 8"));
}

TEST_F(ShipTest, TheFirstLaunchTurnsTheMagnetOffUnlessItsModifierIsOn) {
  Ship* ship = MakeShip(300);
  // The ball is made with no direction, so the upward direction of length 100 checked below can
  // only come from the release. Modifier 8 is off, as the recorder starts with all modifiers
  // cleared.
  Ball* ball = HoldBall(ship, 12);
  ship->hitCounter = 3;
  ship->ReleaseBall();
  EXPECT_FALSE(ship->launchPending);
  EXPECT_FALSE(ship->magnet);
  EXPECT_EQ(ship->HeldBall(), nullptr);
  EXPECT_EQ(ship->hitCounter, 0u);
  EXPECT_NEAR(ball->direction.Length(), 100.0, 1e-9);
  EXPECT_LT(ball->direction.y, 0.0);
}

TEST_F(ShipTest, GunsFireTenShotsAndTheTenthDisarmsThem) {
  Ship* ship = MakeShip(300);
  ship->SetGuns(true);
  EXPECT_EQ(ui.sounds.back(), "Data\\Sound\\Misc\\gun_reload.wav");
  EXPECT_EQ(ship->shotsLeft, 10u);
  for (int i = 1; i <= 9; ++i) ship->Fire();
  EXPECT_TRUE(ship->guns);
  // Message 30 followed by "9/10": the caption counts shots fired, not shots left.
  EXPECT_EQ(play->calls.back(), "ShowCaption msg309/10");
  // One Fire sends two bullets, 20 to each side of the ship's x and 30 above its line.
  EXPECT_TRUE(play->Called("ExecCommand objcreate bullet 280 490"));
  EXPECT_TRUE(play->Called("ExecCommand objcreate bullet 320 490"));
  ship->Fire();
  EXPECT_FALSE(ship->guns);
  EXPECT_TRUE(play->Called("ClearModifier 5"));
  EXPECT_TRUE(play->Called("ClearModifier 9"));
  // Comparing the number of recorded calls catches any caption, command or modifier change from an
  // unarmed Fire.
  const size_t calls = play->calls.size();
  ship->Fire();  // nothing armed: nothing fired, nothing counted
  EXPECT_EQ(play->calls.size(), calls);
}

TEST_F(ShipTest, CatchingTheGunsAgainAddsTenAndTheBlasterGivesFive) {
  Ship* ship = MakeShip(300);
  ship->SetGuns(true);
  ship->Fire();
  ship->SetGuns(true);
  // The nine shots left over are kept: 10 - 1 + 10 = 19, while the total used in the caption grows
  // to 20.
  EXPECT_EQ(ship->shotsLeft, 19u);
  EXPECT_EQ(ship->shotsTotal, 20u);
  ship->SetGuns(false);
  ship->SetBlaster(true);
  EXPECT_EQ(ship->shotsLeft, 5u);
  ship->Fire();
  EXPECT_TRUE(play->Called("ExecCommand objcreate blast 280 490"));
  EXPECT_EQ(play->calls.back(), "ShowCaption msg301/5");
}

TEST_F(ShipTest, IsOnFrontTable) {
  Ship* ship = MakeShip(300);  // front 136 x 24: left edge x 232, top edge y 508
  // Each front is probed on both sides of its limits. The normal front accepts dx 2 to 133 and
  // starts at dy 21; the rows that test dx use dy 30, well past that limit, so only dx decides.
  Ball* ball = MakeBall(0, 0, 0, 0);
  const struct {
    int32_t front;
    int32_t dx, dy;  // from the front's top-left corner
    bool on;
  } cases[] = {
      {Ship::kNormalFront, 68, 20, false}, {Ship::kNormalFront, 68, 21, true},   {Ship::kNormalFront, 1, 30, false},
      {Ship::kNormalFront, 2, 30, true},   {Ship::kNormalFront, 133, 30, true},  {Ship::kNormalFront, 134, 30, false},
      {Ship::kSmallFront, 18, 30, false},  {Ship::kSmallFront, 19, 30, true},    {Ship::kSmallFront, 117, 30, false},
      {Ship::kBigFront, 11, 30, false},    {Ship::kBigFront, 12, 30, true},      {Ship::kBigFront, 168, 30, false},
  };
  for (const auto& c : cases) {
    ship->SetFrontSize(c.front);
    // The size is read again after each SetFrontSize, because the fronts differ in width and the
    // left edge moves with it.
    const int32_t w = ship->frontAnim->frameWidth, h = ship->frontAnim->frameHeight;
    ball->SetPosition(ship->x - w / 2 + c.dx, ship->y - h / 2 + c.dy);
    EXPECT_EQ(ship->IsOnFront(ball), c.on) << c.front << " " << c.dx << " " << c.dy;
  }
}

TEST_F(ShipTest, AHeldBallAtTheLeftWallStopsTheShipAndThePointerIsPutBack) {
  Ship* ship = MakeShip(100);
  Ball* ball = HoldBall(ship, 0);  // x 34
  // A move of 60 to the left would take the ball from 34 to -26. It stops at x 10, having moved
  // 24, and the ship stops with it at 100 - 24 = 76.
  ship->SetPosition(40, 520);
  EXPECT_EQ(ball->x, 10);
  EXPECT_EQ(ship->x, 76);
  ASSERT_EQ(ui.warps.size(), 1u);
  EXPECT_EQ(ui.warps[0].x, 76);
  EXPECT_EQ(ui.warps[0].y, 520);
  ship->SetPosition(200, 520);  // free to the right
  EXPECT_EQ(ship->x, 200);
  // Still one warp: the pointer is put back only when the ship was held short of the requested
  // place.
  EXPECT_EQ(ui.warps.size(), 1u);
}

TEST_F(ShipTest, MoveStuckBallSnapsToTheNearestAttachPointStepsAndStopsAtTheEdge) {
  Ship* ship = MakeShip(300);
  Ball* ball = HoldBall(ship, 12);
  ball->SetPosition(ball->x + 2, ball->y + 3);  // off the curve
  // A step of 0 only reseats the ball. It lies 67 from the front's left edge, between the points
  // at 65 and 71, and goes to the nearer one, 65.
  ship->MoveStuckBall(0);
  EXPECT_EQ(ball->x, 232 + 65);
  EXPECT_EQ(ball->y, 508 + 4 - 10);
  ship->MoveStuckBall(1);
  EXPECT_EQ(ball->x, 232 + 71);
  ship->MoveStuckBall(-1);
  ship->MoveStuckBall(-1);
  EXPECT_EQ(ball->x, 232 + 59);
  // A front change seats the ball on the new front's nearest point.
  ship->SetFrontSize(Ship::kBigFront);
  // The ball was at x 291, which is 81 from the big front's left edge at 210; the nearest point
  // there is 78.
  EXPECT_EQ(ball->x, 210 + 78);
  EXPECT_EQ(ball->y, 508 + 4 - 10);
  // At the field's edge the ball does not move further.
  Ship* edge = MakeShip(60);
  // This front's left edge is at 60 - 68 = -8, so a step down to point 0 would put the ball at x
  // -6, outside the field.
  Ball* left = HoldBall(edge, 1);
  const int32_t x = left->x;
  edge->MoveStuckBall(-1);
  EXPECT_EQ(left->x, x);
}

TEST_F(ShipTest, AHeldBallRidesTheFrontsReboundAndEndsWhereItStarted) {
  Ship* ship = MakeShip(300);
  Ball* ball = HoldBall(ship, 12);
  const int32_t y = ball->y;
  ship->OnBallHit();
  std::vector<int32_t> path;
  for (int i = 0; i < 40; ++i) {
    Step();
    path.push_back(ball->y);
  }
  EXPECT_EQ(ship->frontAnim->sequence, 0u);
  EXPECT_EQ(ball->y, y);
  // Screen y grows downwards, so the ball sinks two pixels at most. Without this check a ball that
  // never moved would pass too.
  EXPECT_EQ(*std::max_element(path.begin(), path.end()), y + 2);
}

TEST_F(ShipTest, TheShipFollowsThePointerOnItsLineWithDust) {
  Ship* ship = MakeShip(300);
  ship->launchPending = false;
  play->shipFollows = true;
  ui.cursor = UiPoint{350, 100};
  Step();
  EXPECT_EQ(ship->x, 350);
  // Only the pointer's x is followed; its y of 100 leaves the ship on its line.
  EXPECT_EQ(ship->y, 520);
  EXPECT_EQ(ship->anim->sequence, 0u);
  EXPECT_EQ(effects->effects.back(), "Dust 283 538");
  ui.cursor = UiPoint{200, 0};
  Step();
  // Sequence 0 goes with a move to the right, sequence 1 with one to the left.
  EXPECT_EQ(ship->anim->sequence, 1u);
  play->state = 4;  // the pause menu: it stays
  ui.cursor = UiPoint{100, 0};
  Step();
  EXPECT_EQ(ship->x, 200);
}

TEST_F(ShipTest, AHeldBallDeletedFromTheConsoleIsForgottenByTheShip) {
  Ship* ship = MakeShip(300);
  Ball* ball = HoldBall(ship, 12);
  map->DeleteAt(ball->index);
  // The ship must see null here, not a stale pointer; the calls that follow all run without a
  // ball, and the direction falls back to zero length.
  EXPECT_EQ(ship->HeldBall(), nullptr);
  ship->ReleaseBall();
  ship->SetPosition(320, 520);
  ship->MoveStuckBall(1);
  ship->SetFrontSize(Ship::kSmallFront);
  EXPECT_EQ(ship->x, 320);
  EXPECT_EQ(ship->StuckBallDirection().Length(), 0.0);
}

TEST_F(ShipTest, GunsWhoseSkinHasNoFiringSequenceStillFire) {
  // Replaces the left gun's skin with a single frame and no sequence starts, before the ship is
  // made.
  images->SolidSkin("Data\\Images\\Anim\\left_gun", {}, 1, 8, 16, 0xD0D000);
  Ship* ship = MakeShip(300);
  ship->SetGuns(true);
  ship->Fire();
  EXPECT_EQ(ship->rightGunAnim->sequence, 1u);
  Step(12);
  EXPECT_EQ(ship->rightGunAnim->sequence, 1u) << "the firing sequence plays through once";
  Step(6);
  EXPECT_EQ(ship->leftGunAnim->sequence, 0u);
  EXPECT_EQ(ship->rightGunAnim->sequence, 0u);
  // One Fire costs one shot although both guns fire.
  EXPECT_EQ(ship->shotsLeft, 9u);
}

TEST_F(ShipTest, AStillShipPuffsDustEverySeventhStepCountedFromItsMaking) {
  for (int round = 0; round < 2; ++round) {
    map->DeleteObjects();
    effects->effects.clear();
    Ship* ship = MakeShip(300);
    ship->launchPending = false;
    play->shipFollows = true;
    ui.cursor = UiPoint{300, 0};
    // Were the count shared between ships, the three steps of the first round would bring the
    // second ship's dust in its fourth step.
    Step(round == 0 ? 3 : 6);  // the first ship stops part way through a count
    if (round == 1) {
      EXPECT_EQ(effects->Count("Dust"), 0u);
      Step();
      EXPECT_EQ(effects->Count("Dust"), 2u);  // both puffs on the seventh step
    }
  }
}

// --- Shots ---

TEST_F(ShipTest, ABulletFromTheMuzzleRisesThreePixelsThenThirteenAStepAndLeavesInItsThirtyNinthStep) {
  // Fired from the guns' muzzle line: three pixels, then the top speed of 12.05 a
  // step, which the truncation to whole pixels makes 13.
  auto* bullet = Make<Bullet>("bullet", 300, 490);
  std::vector<int32_t> ys;
  for (int i = 0; i < 100 && Alive(bullet); ++i) {
    Step();
    // The step may have removed the bullet, so y is read only while it is still alive.
    if (Alive(bullet)) ys.push_back(bullet->y);
  }
  ASSERT_EQ(ys.size(), 38u);  // gone in the 39th step, above the field's top
  EXPECT_EQ(ys[0], 487);
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_EQ(ys[i - 1] - ys[i], 13) << "step " << i + 1;
  // The truncated position is the start of the next step: 487 - 12.05 = 474.95 becomes 474. After
  // 37 such steps y is 487 - 37 * 13 = 6, and the next would be -7.
  EXPECT_EQ(ys.back(), 6);
  EXPECT_FALSE(Alive(bullet));
}

TEST_F(ShipTest, ABulletBreaksTheFirstBlockItMeetsAndIsGone) {
  LiveHandle<Breakable> block = Make<Breakable>("red", 300, 400);
  auto* bullet = Make<Bullet>("bullet", 300, 450);
  for (int i = 0; i < 20 && Alive(bullet); ++i) Step();
  EXPECT_TRUE(Gone(block));
  EXPECT_FALSE(Alive(bullet));
  EXPECT_TRUE(play->Called("AddScore 50"));
}

TEST_F(ShipTest, ABlastBreaksAColumnOfThreeOnePerStep) {
  LiveHandle<Breakable> column[] = {Make<Breakable>("red", 300, 440), Make<Breakable>("red", 300, 420),
                                    Make<Breakable>("red", 300, 400)};
  auto* blast = Make<Blast>("blast", 300, 445);
  Step();
  EXPECT_TRUE(Gone(column[0]));
  // One hit per step: the second block must outlast the first step even though the blast goes on
  // to break it.
  EXPECT_FALSE(Gone(column[1]));
  for (int i = 0; i < 10 && Alive(blast); ++i) Step();
  EXPECT_TRUE(Gone(column[1]));
  EXPECT_TRUE(Gone(column[2]));
  EXPECT_FALSE(Alive(blast));
}

TEST_F(ShipTest, ABlastAgainstIronHitsItThreeStepsInPlaceAndVanishes) {
  // Written before the block is made, so that its class definition has the sound by then.
  images->Text("Data\\Objects\\iron_block\\iron\\iron.txt", {"bullet_snd=Data\\Sound\\blocks\\clang.wav"});
  Make<IronBlock>("iron", 300, 400);
  auto* blast = Make<Blast>("blast", 300, 405);
  Step(2);
  EXPECT_EQ(blast->y, 405);
  EXPECT_EQ(blast->blastHits, 2u);
  Step();
  // The blast can still be read after its third hit because removals wait for the start of the
  // next map update; another Step before this line would leave the pointer dangling.
  EXPECT_EQ(blast->blastHits, 3u);
  EXPECT_FALSE(Alive(blast));
  EXPECT_EQ(ui.sounds, std::vector<std::string>(3, "Data\\Sound\\blocks\\clang.wav"));
}

TEST_F(ShipTest, ABlastWithNothingAheadRisesSixPixelsAStep) {
  auto* blast = Make<Blast>("blast", 300, 100);
  Step(3);
  // Three steps of six: 100 - 18 = 82. Fourteen more reach -2, above the field's top, where the
  // blast is removed.
  EXPECT_EQ(blast->y, 82);
  Step(14);
  EXPECT_FALSE(Alive(blast));
}

}  // namespace
}  // namespace objtest
