// The ball on a small field: walls, corners, blocks, the ship's rebound and magnet, fragments and the loss.
#include <cmath>

#include "EngineErrors.h"
#include "EngineStream.h"
#include "Breakable.h"
#include "IronBlock.h"
#include "ObjectFixture.h"

namespace objtest {
namespace {

// Puts a ball on a small field, advances it by whole steps and checks its direction, its contacts
// and what it told the fakes: sounds, effects, scores and registrations. The later tests add the
// ship, whose front sends the ball off at an angle that depends on where it was hit, or holds it
// with the magnet. Directions are vectors of length 100 with y growing downwards, so (0, -100) is
// straight up. Objects can be deleted during a step, so tests that need to know watch them through
// LiveHandle or Alive.
constexpr double kPi = 3.14159265359;
// Measures from straight up, positive to the right: (0, -100) gives 0 and (100, -100) gives 45.
// The y is negated because it grows downwards.
double DegreesFromVertical(const Vector2D& d) { return std::atan2(d.x, -d.y) * 180.0 / kPi; }
size_t CountOf(const std::vector<std::string>& list, const std::string& item) {
  size_t n = 0;
  for (const std::string& s : list) n += s == item ? 1 : 0;
  return n;
}
const char kWood1[] = "Data\\Sound\\contact\\wood1.wav";
const char kWood2[] = "Data\\Sound\\contact\\wood2.wav";

class BallTest : public ObjectTest {};

TEST_F(BallTest, StraightUpItComesBackTenDegreesOffDownAndToTheRightAfterOneTouch) {
  Ball* ball = MakeBall(300, 100, 0, -100);
  Step(14);
  EXPECT_EQ(CountOf(ui.sounds, kWood1), 1u) << "the ball slid along the wall";
  // A plain mirror would give (0, 100), a ball bouncing on one line for ever. Turned by ten
  // degrees it becomes 100 * sin 10 = 17.36 and 100 * cos 10 = 98.48, still of length 100.
  EXPECT_NEAR(ball->direction.x, 17.364818, 1e-3);
  EXPECT_NEAR(ball->direction.y, 98.480775, 1e-3);
  EXPECT_EQ(effects->Count("Sparkle"), 1u);
  EXPECT_GT(ball->y, 10);
}

TEST_F(BallTest, LaunchedFromTheFrontsCentreItLeavesTheTopWallSteepNotAlongIt) {
  // The ship's launch direction at the centre of its front leans a hair to the left.
  Ball* ball = MakeBall(300, 100, std::cos(1.570796326795), -std::sin(1.570796326795));
  Step(14);
  EXPECT_EQ(CountOf(ui.sounds, kWood1), 1u);
  // The ball now flies down, so its direction is negated to measure from straight down. Either
  // side is accepted.
  EXPECT_NEAR(std::fabs(DegreesFromVertical(-ball->direction)), 10.0, 1e-6);
  EXPECT_GT(ball->y, 25);  // sliding along the wall it would leave almost level, near y 10
}

TEST_F(BallTest, AtFortyFiveDegreesFromAFractionalStartItLeavesMirrored) {
  Ball* ball = MakeBall(300, 100, -70.710678, -70.710678);
  // Starts between two pixels, so the rounding of the position must not change the angle. Only y
  // is mirrored.
  ball->exactY = 100.37;
  Step(20);
  EXPECT_EQ(CountOf(ui.sounds, kWood1), 1u);
  EXPECT_NEAR(ball->direction.x, -70.710678, 1e-4);
  EXPECT_NEAR(ball->direction.y, 70.710678, 1e-4);
  EXPECT_EQ(effects->Count("Sparkle"), 1u);
}

TEST_F(BallTest, IntoTheTopLeftCornerBothWallsReflectInOnePixelWithOneSound) {
  // x and y start equal and change equally, so the left and the top wall are reached at the same
  // pixel.
  Ball* ball = MakeBall(30, 30, -70.710678, -70.710678);
  bool both = false;
  for (int i = 0; i < 5 && !both; ++i) {
    Step();
    int walls = 0;
    // Any contact that isn't with an object is one with a wall.
    for (const BallContact& c : ball->contacts) walls += c.kind != BallContact::kObject ? 1 : 0;
    both = both || walls == 2;
  }
  Step(2);
  EXPECT_NEAR(ball->direction.x, 70.710678, 1e-4);
  EXPECT_NEAR(ball->direction.y, 70.710678, 1e-4);
  EXPECT_EQ(ui.sounds, std::vector<std::string>{kWood2});  // the left wall's record comes first
}

TEST_F(BallTest, ABlockTouchedForManyPixelsIsCalledEveryOtherPixelAndNotAgainAcrossSteps) {
  // Gives the block a contact sound, so that the calls it gets can be counted.
  images->Text("Data\\Objects\\iron_block\\iron\\iron.txt", {"contact_snd=Data\\Sound\\blocks\\iron.wav"});
  IronBlock* iron = Make<IronBlock>("iron", 300, 300);  // its top edge is y 290
  Ball* ball = MakeBall(279, 280, 100, 0);
  // Two thinks of seven pixels along the edge, the contact handling alone (the
  // rebound would lift a grazing ball off the edge at once).
  for (int think = 0; think < 2; ++think) {
    Ball::Candidates candidates{};
    candidates[0] = iron;
    // Made new for each think, so only the ball's own contacts can carry the touch from one think
    // to the next.
    Ball::Touched touched{};
    for (int pixel = 0; pixel < 7; ++pixel) {
      ball->StepPixel();
      ball->DetectCollisions(candidates, touched);
      ball->ProcessContacts();
    }
  }
  // Pixels 1, 3, 5 and 7 of the first think; the second think's first pixel finds
  // the block still in contact, so only its pixels 3, 5 and 7 call it.
  EXPECT_EQ(CountOf(ui.sounds, "Data\\Sound\\blocks\\iron.wav"), 7u);
  // The ball only grazed the edge: neither the calls nor the contact handling moved it.
  EXPECT_EQ(ball->y, 280);
}

TEST_F(BallTest, ABallWhoseCentreEnteredABlockPassesOutOfItUnreflected) {
  Make<IronBlock>("iron", 300, 300);
  Ball* ball = MakeBall(300, 300, 0, -100);
  ball->speed = 1;
  Step();
  EXPECT_TRUE(ball->contacts.empty());
  EXPECT_NEAR(ball->direction.y, -100, 1e-9);
}

TEST_F(BallTest, AFireBallBreaksBreakablesWithoutTurningButReboundsFromIron) {
  // A handle and not a plain pointer, since the block is deleted during the steps and a pointer
  // couldn't be asked afterwards.
  LiveHandle<Breakable> first = Make<Breakable>("red", 300, 300);
  LiveHandle<Breakable> second = Make<Breakable>("red", 300, 270);
  Make<IronBlock>("iron", 300, 230);
  Ball* ball = MakeBall(300, 340, 0, -100);
  ball->MakeFire();
  ASSERT_TRUE(ball->fire);
  Step(14);
  EXPECT_TRUE(Gone(first));
  EXPECT_TRUE(Gone(second));
  EXPECT_GT(ball->direction.y, 0.0) << "the iron block turned it";
  // The two breakables count, the iron block doesn't.
  EXPECT_EQ(play->blockScores, 2);
}

TEST_F(BallTest, TheFireTrailComesOncePerStepHoweverOftenTheBallIsDrawn) {
  Ball* ball = MakeBall(300, 300, 0, -100);
  ball->MakeFire();
  for (int i = 0; i < 3; ++i) {
    Step();
    // Twelve paints in all against three steps, so a trail tied to drawing would give twelve.
    for (int paint = 0; paint < 4; ++paint) ball->DrawOnScreen();
  }
  EXPECT_EQ(effects->Count("FireTrail"), 3u);
}

TEST_F(BallTest, AnInactiveBallTouchesNothingAndNeverRegistersUntilTheShipWakesIt) {
  Breakable* block = Make<Breakable>("plain", 300, 300);
  Ball* ball = MakeBall(300, 340, 0, -100);
  ball->SetActive(false);
  // Set after SetActive, because a ball made inactive sets off diagonally and would miss the
  // block.
  ball->SetDirection(0, -100);
  Step(6);
  EXPECT_TRUE(block->visible);
  EXPECT_TRUE(ui.sounds.empty());
  EXPECT_TRUE(play->registeredBalls.empty());
  EXPECT_EQ(effects->Count("Sparkle"), 0u);
  EXPECT_DOUBLE_EQ(ball->speed, 4.0);  // half the default speed
}

TEST_F(BallTest, ALostBallIsRecycledAndRegistersNothing) {
  // Five pixels above y 600 and flying down, so one step is enough to lose it.
  Ball* ball = MakeBall(300, 595, 0, 100);
  Step();
  EXPECT_TRUE(ball->lost);
  EXPECT_FALSE(Alive(ball));
  EXPECT_TRUE(play->registeredBalls.empty());
  // A ball with no direction lies still, yet it must register, which a lost one doesn't.
  Ball* held = MakeBall(300, 300, 0, 0);
  Step();
  EXPECT_EQ(play->registeredBalls, std::vector<Ball*>{held});
  EXPECT_EQ(play->maxSteps, 8);
}

TEST_F(BallTest, ABallLostWhilePlacedOnTheShipEndsTheGameWithItsLine) {
  Ball* ball = MakeBall(300, 595, 0, 100);
  ball->placing = true;
  // Turns the fatal exit into an exception that the next line can expect.
  ScopedFatalExitCatcher catcher;
  EXPECT_THROW(Step(), FatalExitSignal);
  EXPECT_TRUE(LogHas("Cannot stick initial ball! Out of bounds.."));
}

TEST_F(BallTest, WithoutAShipOrWithItsShipDeletedTheBallPlaysOn) {
  Ball* ball = MakeBall(300, 300, 0, 100);
  Step();
  Ship* ship = MakeShip(300);
  LiveHandle<Ship> handle(ship);
  map->RecycleObject(ship);
  Step();  // the ship is deleted at the start of this update
  EXPECT_EQ(handle.Get(), nullptr);
  // Taken from the handle, which is null by now. The old pointer would refer to a deleted ship.
  play->ship = handle.Get();
  Step(3);
  EXPECT_TRUE(Alive(ball));
}

TEST_F(BallTest, ASavedBallKeepsOnlyWhetherItIsActiveAndLiesStillWhenLoaded) {
  for (bool active : {true, false}) {
    Ball* ball = MakeBall(123, 234, 0, -100);
    ball->SetActive(active);
    MemoryStream stream;
    ball->Save(stream);
    // Back to the start, since saving left the position at the end of what was written.
    stream.Seek(0, 0);
    // The registry picks the class from the stream, so the cast gives null if anything but a ball
    // came out. The test owns the copy and deletes it below.
    auto* copy = dynamic_cast<Ball*>(gClassRegistry->CreateFromStream(map.get(), stream));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->active, active);
    EXPECT_DOUBLE_EQ(copy->exactX, 123.0);
    EXPECT_DOUBLE_EQ(copy->exactY, 234.0);
    EXPECT_EQ(copy->IsMoving(), !active);  // an inactive ball sets off diagonally
    delete copy;
  }
}

TEST_F(BallTest, OnlyTheFirstTwentyNearObjectsInTheMapsOrderAreCandidates) {
  std::vector<GameMapObject*> near;
  // A cluster of five by five, one pixel apart: number 7 lies at (302, 301). All are near the
  // ball, so only the limit can leave some out.
  for (int i = 0; i < 25; ++i) near.push_back(Make<IronBlock>("iron", 300 + (i % 5), 300 + (i / 5)));
  Make<IronBlock>("iron", 100, 100);  // far away
  Ball* ball = MakeBall(300, 318, 0, -100);
  Ball::Candidates list{};
  ball->GatherCandidates(list, 8);
  for (size_t i = 0; i < Ball::kMaxCandidates; ++i) EXPECT_EQ(list[i], near[i]) << i;
}

// --- The ship ---

TEST_F(BallTest, ReboundDirectionsAtTheCentreAQuarterAndTheEndsOfTheFront) {
  Ship* ship = MakeShip(300);
  const int32_t w = ship->frontAnim->frameWidth;
  ASSERT_EQ(w, 136);
  const struct {
    int32_t d;
    double degrees;
  } cases[] = {{0, 0}, {w / 4, 22.5}, {w / 2, 45}, {-w / 2, -45}, {-w / 4, -22.5}};
  // The angle grows evenly with the distance from the centre: 34 of 136 pixels gives 22.5 degrees,
  // 68 gives 45, and the left side is the same with a minus.
  for (const auto& c : cases) {
    const Vector2D v = ship->ReboundDirection(300 + c.d, 0);
    EXPECT_NEAR(DegreesFromVertical(v), c.degrees, 1e-6) << c.d;
  }
}

TEST_F(BallTest, AFrontWithoutAPictureSendsTheBallStraightUpNotNowhere) {
  Ship* ship = MakeShip(300);
  // Without a picture there is no frame width to measure the offset of 10 against, and a division
  // by zero would make the direction useless.
  ship->frontAnim->Bind("Data\\Objects\\Ship\\missing");
  const Vector2D v = ship->ReboundDirection(310, 0);
  EXPECT_FALSE(std::isnan(v.x));
  EXPECT_NEAR(DegreesFromVertical(v), 0.0, 1e-6);
}

TEST_F(BallTest, ABallFallingOnTheFrontRightOfCentreLeavesToTheRightAndTheShipCounts) {
  Ship* ship = MakeShip(300);
  // The magnet is on by default and would hold the ball instead of letting it rebound.
  ship->magnet = false;
  // 34 pixels right of the centre is a quarter of the front's 136, hence the 22.5 degrees below.
  Ball* ball = MakeBall(334, 470, 0, 100);
  // Stops with the step that turned the ball, so the counters below are read before further steps
  // change them.
  for (int i = 0; i < 10 && ball->direction.y > 0; ++i) Step();
  EXPECT_LT(ball->direction.y, 0.0);
  EXPECT_NEAR(DegreesFromVertical(ball->direction), 22.5, 1e-6);
  EXPECT_EQ(ship->hitCounter, 1u);
  EXPECT_EQ(ship->frontAnim->sequence, 1u);
  EXPECT_EQ(ship->sparkTicks, 5u);
  EXPECT_TRUE(ball->ignoreShip);
  EXPECT_EQ(CountOf(ui.sounds, "Data\\Sound\\contact\\plastik3.wav"), 1u);
}

TEST_F(BallTest, AfterTheReboundOnlyTheTopWallOrAnObjectLetsTheShipBeTouchedAgain) {
  Ship* ship = MakeShip(300);
  ship->magnet = false;
  Ball* ball = MakeBall(580, 300, 100, 0);
  // Set by hand as if the ball had just left the ship. The right wall must leave it up.
  ball->ignoreShip = true;
  Step(3);  // the right wall
  EXPECT_TRUE(ball->ignoreShip);
  Ball* other = MakeBall(300, 20, 0, -100);
  other->ignoreShip = true;
  Step(2);  // the top wall
  EXPECT_FALSE(other->ignoreShip);
}

TEST_F(BallTest, WithTheMagnetOnTheBallStopsOnTheFrontAtOnce) {
  Ship* ship = MakeShip(300);
  ASSERT_TRUE(ship->magnet);
  Ball* ball = MakeBall(300, 470, 0, 100);
  // A count that isn't zero, so the reset on the magnet shows.
  ball->blocksBroken = 4;
  Step(6);
  EXPECT_FALSE(ball->IsMoving());
  EXPECT_EQ(ship->HeldBall(), ball);
  EXPECT_EQ(ball->blocksBroken, 0u);
  const int32_t y = ball->y;
  // Forgets the registrations of the fall, so the three below come from the three steps of the
  // held ball.
  play->Clear();
  Step(3);
  EXPECT_EQ(ball->y, y);
  EXPECT_EQ(play->registeredBalls.size(), 3u);  // a held ball still registers
}

TEST_F(BallTest, AMultiBallReboundingFromTheShipFansOutFiveFragments) {
  Ship* ship = MakeShip(300);
  ship->magnet = false;
  Ball* ball = MakeBall(300, 470, 0, 100);
  ball->MakeMulti();
  ASSERT_TRUE(ball->multi);
  Step(6);
  std::vector<double> angles;
  for (GameMapObject* o : map->Objects())
    if (auto* b = dynamic_cast<Ball*>(o); b && b->fragment) angles.push_back(DegreesFromVertical(b->direction));
  // Must end the test on another count, as the loop below reads five angles.
  ASSERT_EQ(angles.size(), 5u);
  // Eight degrees apart, from -20 to 12, so the fan isn't symmetrical about the vertical. The
  // order is that of the map's objects.
  const double want[] = {-20, -12, -4, 4, 12};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(angles[i], want[i], 1e-6);
}

TEST_F(BallTest, AFragmentSurvivesTheShipButEndsAtItsFirstWall) {
  Ship* ship = MakeShip(300);
  Ball* fragment = MakeBall(300, 470, 0, 100);
  fragment->SetFragment(true);
  Step(6);  // onto the front: not caught by the magnet, rebounded
  EXPECT_TRUE(Alive(fragment));
  EXPECT_TRUE(fragment->IsMoving());
  EXPECT_EQ(ship->HeldBall(), nullptr);
  // The limit of 80 steps keeps a fragment that never ends from hanging the test.
  for (int i = 0; i < 80 && Alive(fragment); ++i) Step();
  EXPECT_FALSE(Alive(fragment));
  EXPECT_EQ(effects->Count("Flash"), 1u);
  // The effect is known by part of its recorded text, and must be the last one, set off at the
  // wall.
  EXPECT_NE(effects->effects.back().find("one_contact"), std::string::npos);
}

}  // namespace
}  // namespace objtest
