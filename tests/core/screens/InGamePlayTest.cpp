// The in-game screen with the real ship, balls and blocks: the new ball, the bonus effects, the grid and lifetimes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BonusGrid.h"
#include "Bonus.h"
#include "Breakable.h"
#include "EngineErrors.h"
#include "EngineLog.h"
#include "GameMap.h"
#include "PlayFixture.h"
#include "ScriptFunctions.h"
#include "ShadowBlock.h"

using playtest::PlayFixture;

namespace {

// Adds nothing to PlayFixture; it only gives the tests below a suite name of their own.
class PlayTest : public PlayFixture {};

// Gives null for an object of another class. The protection row test dereferences the result at
// once, so it relies on every object in its row being a Breakable.
Breakable* AsBreakable(GameMapObject* o) { return dynamic_cast<Breakable*>(o); }

}  // namespace

TEST_F(PlayTest, ALevelStartsWithTheShipHoldingANewBall) {
  // The cursor has to be set before the level starts, because the ship takes its first position
  // from it: (250, 520) here becomes the ship's x and y.
  ui.cursor = {250, 520};
  StartLevel([](GameMap*) {});
  Ship* ship = screen->GetShip();
  ASSERT_NE(ship, nullptr);
  ASSERT_NE(ship->HeldBall(), nullptr);
  EXPECT_FALSE(ship->HeldBall()->placing);
  EXPECT_EQ(ship->x, 250);
  EXPECT_EQ(ship->y, 520);
  EXPECT_FALSE(ship->HeldBall()->IsMoving());
  for (int n = 0; n < 10; ++n) EXPECT_FALSE(screen->HasModifier(n));
}

// The ship starts at the cursor's x, so 560 is its centre here, and a ball with a smaller x was
// dropped to its left.
TEST_F(PlayTest, TheNewBallDropsOnTheOtherSideNearTheRightEdge) {
  ui.cursor = {560, 520};
  StartLevel([](GameMap*) {});
  ASSERT_NE(screen->GetShip(), nullptr);
  Ball* ball = screen->GetShip()->HeldBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_LT(ball->x, 560);
}

TEST_F(PlayTest, NewBallOnShipClearsTheModifiersAndKeepsOneActiveBall) {
  StartLevel([](GameMap*) {});
  for (int n : {1, 3, 5, 7}) screen->SetModifier(n);
  Ball* extra = Make<Ball>("ball", 300, 200);
  extra->SetDirection(0, -100);
  Ball* idle = Make<Ball>("ball", 100, 100);
  // Both extra balls belong to the map, and the active flag decides which one NewBallOnShip takes
  // away. It has to be cleared before that call.
  idle->SetActive(false);
  screen->NewBallOnShip();
  for (int n = 0; n < 10; ++n) EXPECT_FALSE(screen->HasModifier(n));
  // Removal is only queued at this point; queued objects leave the map at the start of its next
  // update.
  EXPECT_TRUE(screen->map->IsQueuedForRemoval(extra));
  EXPECT_FALSE(screen->map->IsQueuedForRemoval(idle));  // a generator's ball stays
  ASSERT_NE(screen->GetShip()->HeldBall(), nullptr);
}

TEST_F(PlayTest, AMissingClassIsLoggedAndNothingIsMade) {
  for (const char* missing : {"ship", "ball"}) {
    SCOPED_TRACE(missing);
    delete gClassRegistry;
    // Each pass builds a registry with two of the three classes: ball and plain in the first, ship
    // and plain in the second.
    gClassRegistry = new ClassRegistry();
    for (const char* name : {"ship", "ball", "plain"}) {
      if (std::string(name) == missing) continue;
      // A class name and the factory behind it are separate things: "plain" is made by the
      // "breakable" factory, while "ship" and "ball" use the factories of the same name.
      const std::string kind = std::string(name) == "plain" ? "breakable" : name;
      gClassRegistry->Register(name, std::string("Data\\Objects\\") + name, GetClassFactoryMap()[kind]);
    }
    StartLevel([](GameMap*) {});
    EXPECT_TRUE(LogHas(std::string("Class not found: ") + missing));
    screen->BuildProtectionRow();  // "block5" is not there either
    EXPECT_TRUE(LogHas("Class not found: block5"));
    screen->SetState(kStatePlaying);
    screen->Think();  // no ship or no ball: the rules run on
    screen->ResetGame();
  }
}

TEST_F(PlayTest, ABallThatMissesTheShipEndsTheGameWithItsLine) {
  // A front too narrow to catch a ball dropped 40 pixels beside the ship's centre.
  images->SolidSkin("Data\\Objects\\Ship\\front_normal", {0, 1}, 6, 20, 24, 0xC0C0C0);
  // With the catcher in place, a fatal exit reaches the test as a thrown FatalExitSignal, so the
  // exit code and the log can still be checked. If StartLevel simply returned, ended would stay
  // false.
  ScopedFatalExitCatcher fatal;
  bool ended = false;
  try {
    StartLevel([](GameMap*) {});
  } catch (const FatalExitSignal& signal) {
    ended = signal.exitCode == 1;
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(LogHas("Cannot stick initial ball! Out of bounds.."));
}

TEST_F(PlayTest, SpeedBonusesSetEveryActiveBallFromTheDefaultSpeed) {
  struct Case {
    int32_t level;
    bool fast;
    double want;
  };
  // The default speeds of difficulties 0, 1 and 2 are 6, 8 and 10, and a bonus goes 2 up or down
  // from them. The same ball runs through all cases, so the order matters: after the first case
  // leaves it at 4, the second must give 10 + 2 = 12, not 4 + 2 = 6.
  const Case cases[] = {{0, false, 4.0}, {2, true, 12.0}, {1, true, 10.0}, {1, false, 6.0}};
  StartLevel([](GameMap*) {});
  Ball* moving = Make<Ball>("ball", 300, 200);
  moving->SetDirection(0, -100);
  Ball* idle = Make<Ball>("ball", 100, 100);
  idle->SetActive(false);
  const double idleSpeed = idle->speed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    screen->SetSpeedLevel(c.level);
    // Set again in each pass, so that the zero checked below comes from the bonus call of that
    // pass.
    moving->boost = 3.0;
    c.fast ? screen->SpeedUpBalls() : screen->SlowBalls();
    EXPECT_EQ(moving->speed, c.want);
    EXPECT_EQ(moving->boost, 0.0);
    EXPECT_EQ(idle->speed, idleSpeed);
  }
}

TEST_F(PlayTest, SplitBallsMakesThreeOfEveryMovingBall) {
  StartLevel([](GameMap*) {});
  Ball* held = screen->GetShip()->HeldBall();
  Ball* moving = Make<Ball>("ball", 300, 200);
  moving->SetDirection(0, -100);
  moving->SetHeavy(true);
  moving->speed = 9.0;
  Ball* idle = Make<Ball>("ball", 100, 100);
  // The idle ball and the fragment both get a direction, so standing still can't be the reason
  // they don't split; being inactive and being a fragment are. The held ball covers the case of no
  // motion.
  idle->SetDirection(100, 0);
  idle->SetActive(false);
  Ball* fragment = Make<Ball>("ball", 150, 100);
  fragment->SetDirection(100, 0);
  fragment->SetFragment(true);
  const size_t before = Balls().size();
  screen->SplitBalls();
  const std::vector<Ball*> balls = Balls();
  ASSERT_EQ(balls.size(), before + 2);  // only the moving ball split, and its twins not again
  // Relies on new balls being listed last, so the final two entries are the twins.
  const std::vector<Ball*> twins(balls.end() - 2, balls.end());
  for (Ball* twin : twins) {
    EXPECT_EQ(twin->x, 300);
    EXPECT_EQ(twin->y, 200);
    EXPECT_TRUE(twin->heavy);
    EXPECT_EQ(twin->speed, 9.0);
    // The split ball's direction is (0, -100), hence the factor 100 for its length. A twin heading
    // along (86.6, 50) gives -5000 / (100 * 100) = -0.5, the cosine of 120 degrees. The opposite
    // signs of x checked below show that one twin turned each way.
    const double cosine = twin->direction.Dot(moving->direction) / (twin->direction.Length() * 100.0);
    EXPECT_NEAR(cosine, -0.5, 1e-6);  // 120 degrees from the split ball
  }
  EXPECT_NEAR(twins[0]->direction.x, -twins[1]->direction.x, 1e-6);
  EXPECT_EQ(moving->direction.y, -100);  // the split ball keeps its way
  EXPECT_FALSE(held->IsMoving());
}

TEST_F(PlayTest, AddedBlocksTakeTheMapsBreakableClassesFromTheEmptiestCell) {
  struct Case {
    const char* name;
    std::vector<const char*> classes;
    std::vector<std::string> want;
  };
  // Five blocks are asked for, and the names are used in turn, starting over when they run out. A
  // block5 that the level itself placed counts as one of the map's classes, unlike the blocks of a
  // protection row.
  const Case cases[] = {
      {"none", {}, {}},
      {"only block5", {"block5"}, {"block5", "block5", "block5", "block5", "block5"}},
      {"two names", {"red", "plain"}, {"red", "plain", "red", "plain", "red"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel([&c](GameMap* map) {
      int x = 80;
      for (const char* name : c.classes) {
        GameMapObject* o = gClassRegistry->Create(map, name);
        map->AddObject(o);
        o->SetPosition(x, 80);  // both in the first cell
        x += 10;
      }
    });
    // The old size serves as the index of the first added block, which holds because new objects
    // go to the end of the list and none is removed in between.
    const size_t before = screen->map->Objects().size();
    screen->AddRandomBlocks(5);
    const auto& objects = screen->map->Objects();
    std::vector<std::string> added;
    for (size_t i = before; i < objects.size(); ++i) added.push_back(objects[i]->className);
    EXPECT_EQ(added, c.want);
    if (!c.want.empty()) {
      // The first cell holds the blocks; the emptiest is the next in grid order.
      const BonusCell& cell = GetBonusGrid().cells[1];
      // Blocks sharing a cell are staggered by 20 across and 10 down: the first lies on the cell's
      // corner, the fifth at left + 80, top + 40.
      for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(objects[before + k]->x, cell.left + 20 * static_cast<int32_t>(k));
        EXPECT_EQ(objects[before + k]->y, cell.top + 10 * static_cast<int32_t>(k));
      }
    }
    screen->ResetGame();
  }
}

TEST_F(PlayTest, TheProtectionRowLiesUnderTheShipAndIsReplacedOrRemoved) {
  StartLevel([](GameMap* map) {
    GameMapObject* o = gClassRegistry->Create(map, "plain");
    map->AddObject(o);
    o->SetPosition(300, 100);
  });
  screen->BuildProtectionRow();
  std::vector<GameMapObject*> row;
  for (GameMapObject* o : screen->map->Objects())
    if (o->className == "block5") row.push_back(o);
  // Nineteen blocks leave 18 gaps, and (610 - 16) / 18 puts them 33 pixels apart.
  ASSERT_EQ(row.size(), 19u);
  EXPECT_EQ(row.front()->x, 16);
  EXPECT_EQ(row.back()->x, 610);
  for (GameMapObject* o : row) {
    EXPECT_EQ(o->y, 555);
    EXPECT_TRUE(AsBreakable(o)->protectionRow);
  }
  EXPECT_EQ(GetBonusGrid().spawned.size(), 19u);

  // Neither counted for the level's end nor moved.
  screen->SetState(kStatePlaying);
  screen->MoveBlocks();
  for (GameMapObject* o : row) EXPECT_FALSE(dynamic_cast<Block*>(o)->mirrorMoving);
  screen->Think();
  // Only the plain block is counted. It also keeps the level alive: with nothing but the row on
  // the map, the step above would have won it.
  EXPECT_EQ(screen->BlockCount(), 1);

  screen->BuildProtectionRow();  // caught again: a new row
  for (GameMapObject* o : row) EXPECT_TRUE(screen->map->IsQueuedForRemoval(o));
  // The 19 are the new row alone, so blocks already queued for removal are not in this count.
  // Later the plain blocks come to 6, the first one and the five added.
  EXPECT_EQ(CountOf("block5"), 19u);
  screen->AddRandomBlocks(5);  // added blocks take the row away, and never its class
  EXPECT_EQ(CountOf("block5"), 0u);
  EXPECT_EQ(CountOf("plain"), 6u);
}

TEST_F(PlayTest, OnlyKeyZeroRevealsTheShadowBlocks) {
  for (int32_t key : {-1, 3, 0}) {
    SCOPED_TRACE(key);
    StartLevel([](GameMap* map) {
      GameMapObject* o = gClassRegistry->Create(map, "shadow");
      map->AddObject(o);
      o->SetPosition(200, 100);
    });
    ShadowBlock* shadow = nullptr;
    // The shadow block is looked up by its type, since the map's list also holds the ship and its
    // ball.
    for (GameMapObject* o : screen->map->Objects())
      if (auto* s = dynamic_cast<ShadowBlock*>(o)) shadow = s;
    ASSERT_NE(shadow, nullptr);
    screen->RevealShadowBlocks(key);
    EXPECT_EQ(shadow->revealed, key == 0);
    screen->ResetGame();
  }
}

TEST_F(PlayTest, WhenTheLastMapsObjectsGoNothingUsesTheShipOrItsBall) {
  folder_->Write("Data\\Text\\final.txt", "The end\r\n");
  StartLevel([](GameMap*) {});
  screen->SetState(kStatePlaying);
  // Aiming has to be under way before the winning step; otherwise the check that the aim is gone
  // afterwards would prove nothing.
  ASSERT_TRUE(screen->BeginAim());
  EXPECT_TRUE(screen->IsAiming());
  screen->Think();  // no counted block: the pack's last level is won
  ASSERT_TRUE(screen->FinalTextScrolling());
  EXPECT_EQ(screen->GetShip(), nullptr);
  EXPECT_FALSE(screen->IsAiming());
  EXPECT_TRUE(screen->LiveBalls().empty());
  screen->UpdateAimPath();  // a mouse move after the level's end
  EXPECT_FALSE(screen->ReleaseOrFire());
  Frame();
}

TEST_F(PlayTest, AShipDeletedFromTheConsoleIsGoneForTheScreenToo) {
  // The block is what makes the lost ball cost a life: in a step without a counted block the level
  // would be won instead.
  StartLevel([](GameMap* map) {
    GameMapObject* o = gClassRegistry->Create(map, "plain");
    map->AddObject(o);
    o->SetPosition(300, 100);
  });
  screen->SetState(kStatePlaying);
  Ship* ship = screen->GetShip();
  ASSERT_NE(ship, nullptr);
  // The ball goes first because its pointer is read from the ship.
  screen->map->RecycleObject(ship->HeldBall());
  screen->map->RecycleObject(ship);
  screen->Think();  // the objects go at the start of the map's update; the ball is lost
  EXPECT_EQ(screen->GetShip(), nullptr);
  EXPECT_EQ(screen->GetLives(), 2);
  screen->Think();
  EXPECT_FALSE(screen->BeginAim());
  EXPECT_FALSE(screen->RotateAim(1));
}

TEST_F(PlayTest, TheLevelEndBonusComesForOneBallFewBlocksAndThreeHits) {
  struct Case {
    int blocks;
    uint32_t hits;
    bool extraBall;
    bool spawns;
  };
  // The first case meets all three conditions, and each other case breaks just one: a fourth
  // block, only two hits, a second ball in play.
  const Case cases[] = {{3, 3, false, true}, {4, 3, false, false}, {3, 2, false, false}, {2, 5, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.blocks) + " " + std::to_string(c.hits));
    StartLevel([&c](GameMap* map) {
      for (int i = 0; i < c.blocks; ++i) {
        GameMapObject* o = gClassRegistry->Create(map, "plain");
        map->AddObject(o);
        o->SetPosition(60 + 50 * i, 60);
      }
    });
    screen->SetState(kStatePlaying);
    if (c.extraBall) Make<Ball>("ball", 300, 300)->SetDirection(0, -100);
    screen->GetShip()->hitCounter = c.hits;
    // The record is shared by all passes, so it is emptied just before the step under test.
    functions->created.clear();
    screen->Think();
    ASSERT_EQ(functions->created.size(), c.spawns ? 1u : 0u);
    if (c.spawns) {
      const auto& args = functions->created[0];
      EXPECT_EQ(args[0], "level_end");
      const int x = std::stoi(args[1]);
      EXPECT_GE(x, 40);
      EXPECT_LE(x, 560);
      EXPECT_EQ(args[2], "20");
    }
    // Spawning the bonus uses up the hits; when none comes, the count stays as it was.
    EXPECT_EQ(screen->GetShip()->hitCounter, c.spawns ? 0u : c.hits);
    screen->ResetGame();
  }
}

TEST_F(PlayTest, EachCaughtBonusLeavesItsModifierFlags) {
  struct Case {
    const char* kind;
    std::vector<int> off;
    std::vector<int> on;
  };
  // The ball kinds touch only flags 0 to 4 and the ship kinds only 5 to 9. Within those, 0 and 1,
  // 6 and 7, the group 2, 3, 4 and the group 5, 8, 9 exclude one another: ball_fire keeps 2 and
  // clears 3 and 4.
  const Case cases[] = {
      {"ship_magnet", {5, 9}, {8}},        {"ship_default", {5, 6, 7, 8, 9}, {}},
      {"ship_big", {6}, {7}},              {"ship_small", {7}, {6}},
      {"ship_gun", {8, 9}, {5}},           {"blaster", {5, 8}, {9}},
      {"ball_default", {0, 1, 2, 3, 4}, {}}, {"ball_fast", {0}, {1}},
      {"ball_slow", {1}, {0}},             {"ball_fire", {3, 4}, {2}},
      {"ball_multi", {2, 4}, {3}},         {"ball_heavy", {2, 3}, {4}},
  };
  StartLevel([](GameMap*) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    gClassRegistry->Register(c.kind, std::string("Data\\Objects\\") + c.kind, GetClassFactoryMap()[c.kind]);
    auto* bonus = Make<Bonus>(c.kind, 300, 300);
    ASSERT_NE(bonus, nullptr);
    // All ten flags are on before each catch, so whatever is off afterwards was cleared by this
    // bonus, and flags outside its list must survive.
    for (int n = 0; n < 10; ++n) screen->SetModifier(n);
    bonus->OnCaught(screen->GetShip());
    for (int n = 0; n < 10; ++n) {
      const bool off = std::find(c.off.begin(), c.off.end(), n) != c.off.end();
      EXPECT_EQ(screen->HasModifier(n), !off) << n;
    }
    for (int n : c.on) EXPECT_TRUE(screen->HasModifier(n)) << n;
  }
}

TEST_F(PlayTest, ABallThatBreaksTheLastBlockWinsTheLevelAndTheNextMapWaits) {
  progress.maps = {"first", "second"};
  ui.cursor = {300, 520};
  functions->build = [](GameMap*) {};
  SetCurrentScreen(screen);
  screen->StartLevel(kLevelCurrent, 1);
  Ship* ship = screen->GetShip();
  ASSERT_NE(ship, nullptr);
  Ball* ball = ship->HeldBall();
  ASSERT_NE(ball, nullptr);
  // One block straight on the ball's way out.
  const Vector2D d = ship->StuckBallDirection().Scaled(150);
  // Placed relative to the ball, so it is in the way whichever side the ball landed on. It must be
  // there before the first step, which would otherwise find nothing to count and win the level.
  Make<GameMapObject>("plain", ball->x + static_cast<int32_t>(d.x), ball->y + static_cast<int32_t>(d.y));
  screen->Think();
  ASSERT_EQ(screen->GetState(), kStatePlaying);
  ASSERT_TRUE(screen->BeginAim());
  ASSERT_TRUE(screen->ReleaseOrFire());
  int steps = 0;
  // The step limit turns a ball that misses the block into a failed check below rather than an
  // endless loop.
  while (functions->loaded.size() < 2 && steps < 200) {
    screen->Think();
    ++steps;
  }
  ASSERT_EQ(functions->loaded, (std::vector<std::string>{"first", "second"}));
  ASSERT_EQ(progress.saves.size(), 1u);
  EXPECT_EQ(progress.saves[0].score, 10);  // the first block of a run
  EXPECT_TRUE(progress.saves[0].unlock);
  EXPECT_EQ(screen->GetState(), kStateWaiting);
  // The save above holds 10 while the screen shows 0: the score is stored before the next level's
  // start resets it.
  EXPECT_EQ(screen->GetScore(), 0);
  ASSERT_NE(screen->GetShip(), nullptr);
  EXPECT_NE(screen->GetShip()->HeldBall(), nullptr);
}

TEST_F(PlayTest, ABallThatNeitherLandsNorFallsEndsTheGameInsteadOfHangingIt) {
  // New balls without speed: the dropped ball stays where it was put.
  class StillScreen : public InGameScreen {
   public:
    double DefaultBallSpeed() override { return 0.0; }
  };
  // The fixture's screen is swapped before any level starts. The global pointer has to follow,
  // since the map functions find the screen through it, and Create comes before Arrange as in the
  // normal set-up.
  delete screen;
  screen = new StillScreen();
  gInGameScreen = screen;
  screen->Create();
  screen->Arrange();
  ScopedFatalExitCatcher fatal;
  bool ended = false;
  try {
    StartLevel([](GameMap*) {});
  } catch (const FatalExitSignal& signal) {
    ended = signal.exitCode == 1;
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(LogHas("Cannot stick initial ball! Out of bounds.."));
}

// Another ball made from the console and taken back, by undo or by ObjDel, takes only
// itself away: the ship keeps its ball, and the click launches it.
TEST_F(PlayTest, ABallTakenBackFromTheConsoleLeavesTheShipItsBallToLaunch) {
  StartLevel([](GameMap* map) {
    GameMapObject* block = gClassRegistry->Create(map, "plain");
    map->AddObject(block);
    block->SetPosition(300, 100);
  });
  screen->Think();
  ASSERT_EQ(screen->GetState(), kStatePlaying);
  Ship* ship = screen->GetShip();
  ASSERT_NE(ship, nullptr);
  Ball* held = ship->HeldBall();
  ASSERT_NE(held, nullptr);
  for (const bool undo : {true, false}) {
    SCOPED_TRACE(undo ? "undo" : "ObjDel");
    std::vector<std::string> create{"ball", "300", "300"};
    ScriptObjCreate(&create);
    screen->Think();  // the new ball reports in
    ASSERT_EQ(screen->LiveBalls().size(), 2u);
    if (undo) {
      ScriptUndo(nullptr);
    } else {
      // ScriptObjDel takes an object's name, which the test reads here from the global property
      // v1.
      std::vector<std::string> name{GetGlobalProperties().GetValue("v1")};
      ScriptObjDel(&name);
    }
    // Checked before the next step, so the ball must leave the list at the moment it is taken
    // back, not when the balls report in again.
    EXPECT_EQ(screen->LiveBalls(), std::vector<Ball*>{held});
    screen->Think();
    EXPECT_EQ(screen->GetShip(), ship);
    EXPECT_EQ(ship->HeldBall(), held);
  }
  EXPECT_TRUE(screen->ReleaseOrFire());
  EXPECT_EQ(ship->HeldBall(), nullptr);
  EXPECT_TRUE(held->IsMoving());
}
