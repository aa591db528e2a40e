// Aiming: when the path may show, where it ends, and how it is drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "Block.h"
#include "GameMap.h"
#include "PlayFixture.h"

using playtest::PlayFixture;

namespace {

class AimTest : public PlayFixture {
 protected:
  // A level with the ship at 300 holding its ball, in play.
  void Play(const std::function<void(GameMap*)>& build = [](GameMap*) {}) {
    ui.cursor = {300, 520};
    StartLevel(build);
    screen->SetState(kStatePlaying);
    ship = screen->GetShip();
    ASSERT_NE(ship, nullptr);
    ball = ship->HeldBall();
    ASSERT_NE(ball, nullptr);
    direction = ship->StuckBallDirection();
  }
  // The point DISTANCE pixels from the held ball along the launch direction.
  POINT Along(double distance) const {
    const Vector2D d = direction.Scaled(distance);
    return AddVector(POINT{ball->x, ball->y}, d.x, d.y);
  }
  bool EndFits(const Vector2D& v) const {
    const POINT e = AddVector(POINT{ball->x, ball->y}, v.x, v.y);
    return e.x - 8 > 0 && e.x + 8 < 600 && e.y - 8 > 0 && e.y + 8 < 600;
  }
  double EndLength() {
    EXPECT_TRUE(screen->BeginAim());
    return screen->Aim().End().Length();
  }
  // The length the edge walk gives: the last 30-pixel step whose end image still fits.
  double WalkLength() const {
    double length = 25;
    while (EndFits(direction.Scaled(length + 30))) length += 30;
    return length;
  }
  Ship* ship = nullptr;
  Ball* ball = nullptr;
  Vector2D direction;
};

GameMapObject* Put(GameMap* map, const char* name, POINT p) {
  GameMapObject* o = gClassRegistry->Create(map, name);
  map->AddObject(o);
  o->SetPosition(p.x, p.y);
  return o;
}

}  // namespace

TEST_F(AimTest, WithoutABlockThePathWalksToTheFieldsEdge) {
  Play();
  const double length = EndLength();
  EXPECT_NEAR(length, WalkLength(), 1.0);
  EXPECT_TRUE(EndFits(screen->Aim().End()));
  EXPECT_FALSE(EndFits(direction.Scaled(length + 30)));
}

TEST_F(AimTest, ThePathEndsAtTheFirstBlockOnTheLine) {
  struct Case {
    const char* name;
    double first;   // where blocks stand along the line (negative: below the ball)
    double second;
    double offLine;  // sideways from the line
    double want;     // -1: the edge walk's length
  };
  const Case cases[] = {
      {"a block on the line", 200, 0, 0, 200},
      {"the nearer of two", 300, 150, 0, 150},
      {"a block 30 pixels off the line is near enough", 200, 0, 30, 200},
      {"a block 60 pixels off the line is not", 200, 0, 60, -1},
      {"a block closer than the shortest path", 12, 0, 0, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play([&](GameMap*) {});
    const Vector2D side = Vector2D(-direction.y, direction.x).Scaled(c.offLine);
    auto at = [&](double along) {
      POINT p = Along(along);
      return POINT{p.x + static_cast<int32_t>(side.x), p.y + static_cast<int32_t>(side.y)};
    };
    Put(screen->map, "iron", at(c.first));
    if (c.second > 0) Put(screen->map, "iron", at(c.second));
    const double length = EndLength();
    if (c.want < 0)
      EXPECT_NEAR(length, WalkLength(), 1.0);
    else
      EXPECT_NEAR(length, c.want, 2.0);
    screen->ResetGame();
  }
}

TEST_F(AimTest, BlocksBelowTheBallAndAFootAtTheEdgeLeaveItToTheWalk) {
  Play();
  const double walk = WalkLength();
  // Below the ball: never in the way.
  Put(screen->map, "iron", POINT{ball->x, ball->y + 30});
  EXPECT_NEAR(EndLength(), walk, 1.0);
  screen->ResetGame();

  Play();
  // Where the line leaves the field the end image cannot stand: the walk decides,
  // even with another block on the line behind it.
  double t = 0;
  while (Along(t).y > 4) t += 1;
  Put(screen->map, "iron", Along(t));
  EXPECT_NEAR(EndLength(), walk, 1.0);
}

TEST_F(AimTest, AimingActsOnlyInPlayWithTheConsoleAwayAndABallHeld) {
  struct Case {
    const char* name;
    int32_t state;
    bool consoleOpen;
    bool held;
    bool guns;
    bool begin, release;
  };
  const Case cases[] = {
      {"in play", kStatePlaying, false, true, false, true, true},
      {"waiting", kStateWaiting, false, true, false, false, false},
      {"paused", kStatePauseMenu, false, true, false, false, false},
      {"console open", kStatePlaying, true, true, false, false, false},
      {"no ball, no guns", kStatePlaying, false, false, false, false, false},
      {"no ball, guns", kStatePlaying, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play();
    if (!c.held) ship->ReleaseBall();
    ship->guns = c.guns;
    if (c.consoleOpen) {
      screen->ToggleConsole();
      for (int i = 0; i < 7; ++i) screen->Think();
    }
    screen->SetState(c.state);
    EXPECT_EQ(screen->BeginAim(), c.begin);
    EXPECT_EQ(screen->RotateAim(1), c.begin);
    EXPECT_EQ(screen->IsAiming(), c.begin);
    EXPECT_EQ(screen->ReleaseOrFire(), c.release);
    if (c.begin) {
      EXPECT_FALSE(screen->IsAiming());  // the release hides the path
      EXPECT_EQ(ship->HeldBall(), nullptr);
    }
    if (c.consoleOpen) {
      screen->ToggleConsole();
      for (int i = 0; i < 7; ++i) screen->Think();
    }
    screen->ResetGame();
  }
}

TEST_F(AimTest, ThePathIsDrawnAsDotsEveryTwentyPixelsAndTheEndImage) {
  Play();
  ASSERT_TRUE(screen->BeginAim());
  ui.sprites.clear();
  screen->PaintPlayfield();  // skins name their frames in lower case
  const double length = screen->Aim().End().Length();
  int dots = 0;
  for (const auto& s : ui.sprites) dots += s.file.find("ballpath\\") != std::string::npos;
  int want = 0;
  for (int t = 0; t < static_cast<int>(length) - 20; t += 20) ++want;
  EXPECT_EQ(dots, want);
  ASSERT_FALSE(ui.sprites.empty());
  EXPECT_NE(ui.sprites.back().file.find("ballpathend"), std::string::npos);
  const POINT end = AddVector(POINT{ball->x, ball->y}, screen->Aim().End().x, screen->Aim().End().y);
  EXPECT_EQ(ui.sprites.back().x, end.x - 8);
  EXPECT_EQ(ui.sprites.back().y, end.y - 8);
}

TEST_F(AimTest, AMouseMoveWithoutAHeldBallEndsTheAimingInsteadOfWalkingForEver) {
  Play();
  ASSERT_TRUE(screen->BeginAim());
  ship->heldBall.Reset();  // the ball left the ship some other way
  screen->UpdateAimPath();
  EXPECT_FALSE(screen->IsAiming());
}
