// The bonus grid's cells and kinds, and the protection row forgotten with its map.
#include <gtest/gtest.h>

#include "BonusGrid.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "InGameFixture.h"

using ingametest::InGameFixture;

TEST(BonusGridTest, EighteenCellsColumnByColumnFromFiftyFifty) {
  BonusGrid grid;
  grid.Prepare(nullptr);
  ASSERT_EQ(grid.cells.size(), 18u);
  const BonusCell& first = grid.cells[0];
  EXPECT_EQ(first.left, 50);
  EXPECT_EQ(first.top, 50);
  EXPECT_EQ(first.right, 133);
  EXPECT_EQ(first.bottom, 166);
  EXPECT_EQ(grid.cells[1].top, 166);   // the next row of the same column
  EXPECT_EQ(grid.cells[3].left, 133);  // the next column
  EXPECT_EQ(grid.cells[17].right, 50 + 6 * 83);
  EXPECT_EQ(grid.cells[17].bottom, 50 + 3 * 116);
  ASSERT_EQ(grid.kinds.size(), 15u);
  EXPECT_EQ(grid.kinds.front(), "100");
  EXPECT_EQ(grid.kinds.back(), "ball_heavy");
}

TEST(BonusGridTest, PrepareRemovesTheRowStillOnTheMap) {
  GameMap map("", false);
  auto* kept = new GameMapObject(&map);
  auto* row = new GameMapObject(&map);
  map.AddObject(kept);
  map.AddObject(row);
  BonusGrid grid;
  grid.spawned = {row->name, "gone"};
  grid.Prepare(&map);
  EXPECT_TRUE(map.IsQueuedForRemoval(row));
  EXPECT_FALSE(map.IsQueuedForRemoval(kept));
  EXPECT_TRUE(grid.spawned.empty());
}

TEST(BonusGridTest, TheRowIsForgottenWhenTheMapsObjectsGo) {
  InGameFixture f;
  f.progress.maps = {"one"};
  f.screen->StartLevel(kLevelCurrent, 1);
  GetBonusGrid().spawned = {"obj7"};
  f.screen->ResetGame();  // the map goes
  EXPECT_TRUE(GetBonusGrid().spawned.empty());
  // A new map's object of that name is never taken for a protection block.
  f.screen->StartLevel(kLevelCurrent, 1);
  auto* object = new GameMapObject(f.screen->map);
  object->name = "obj7";
  f.screen->map->AddObject(object);
  GetBonusGrid().Prepare(f.screen->map);
  EXPECT_FALSE(f.screen->map->IsQueuedForRemoval(object));
}
