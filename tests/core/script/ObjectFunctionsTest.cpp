// Script functions on objects through console lines: create, move, select, delete, undo.
#include "ScriptFixture.h"

#include "GameScreenText.h"
#include "TestSupport.h"

namespace scripttest {
namespace {

using testsupport::FirstMissingInOrder;

class ObjectFunctionsTest : public ScriptTest {};

TEST_F(ObjectFunctionsTest, ObjCreateReportsEveryFailureAndLeavesABlankInV1) {
  struct Case {
    const char* line;
    bool withMap;
    std::vector<std::string> log;
    std::string v1;
  };
  const Case cases[] = {
      {"ObjCreate nosuchclass 10 10", true,
       {"Class not found: nosuchclass", "Failed to create instance of class: nosuchclass"}, " "},
      {"ObjCreate red 10", true,
       {"Invalid number of arguments, got: 2, expected: 3", "Param with index 0 is red", "Param with index 1 is 10"},
       " "},
      {"ObjCreate red 10 10", false, {"No map is available."}, " "},
      {"objcreate red 120 340", true, {}, "obj1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    if (c.withMap) Run("MapCreate");
    if (!c.withMap) Run("MapFree");
    gObjectCounter = 0;
    GetGlobalProperties().SetProperty("v1", "before");
    NewLog();
    Run(c.line);
    const std::vector<std::string> log = NewLog();
    EXPECT_EQ(-1, FirstMissingInOrder(log, c.log));
    EXPECT_EQ(c.v1, Var("v1"));
    if (c.v1 != " ") {
      GameMapObject* made = Object(c.v1);
      ASSERT_NE(nullptr, made);
      EXPECT_EQ(120, made->x);
      EXPECT_EQ(340, made->y);
      EXPECT_EQ("red", made->className);
      EXPECT_EQ(made, gInGameScreen->CreatedObject());
    } else {
      EXPECT_FALSE(gInGameScreen->UndoPending());
      if (Map()) { EXPECT_TRUE(Map()->Objects().empty()); }
    }
  }
}

TEST_F(ObjectFunctionsTest, ObjPosMovesTheNamedObjectOrTheOneSelected) {
  Run("MapCreate");
  Run("ObjCreate red 10 10");
  const std::string name = Var("v1");
  Run("ObjPos 300 200 " + name);
  EXPECT_EQ(300, Object(name)->x);
  EXPECT_EQ(200, Object(name)->y);

  NewLog();
  Run("ObjPos " + name + " 10 20");  // the name is the third word: "20" names no object
  EXPECT_EQ(std::vector<std::string>{"Object not found."}, NewLog());
  Run("ObjPos 5 6");
  EXPECT_EQ(std::vector<std::string>{"No selected object."}, NewLog());

  Object(name)->selected = true;  // as a map file can have it
  GetGlobalProperties().SetProperty("v1", "x");
  Run("ObjPos 50 60");
  EXPECT_EQ(50, Object(name)->x);
  EXPECT_EQ(name, Var("v1"));
  Run("ObjPos 1 2 3 4");
  EXPECT_EQ("Invalid number of arguments, got: 4, expected: 3", NewLog().at(0));
}

TEST_F(ObjectFunctionsTest, ObjSelNamesTheOneObjectSelectedAtThePoint) {
  Run("MapCreate");
  Run("ObjCreate red 100 100");
  const std::string name = Var("v1");
  Run("ObjCreate blue 400 400");
  Run("ObjSel 102 99");
  EXPECT_EQ(name, Var("v1"));
  EXPECT_TRUE(Object(name)->selected);
  Run("UnselectAll");
  EXPECT_FALSE(Object(name)->selected);
}

TEST_F(ObjectFunctionsTest, ObjDelDeletesTheNamedOrEverySelectedObjectAndClearsTheUndo) {
  Run("MapCreate");
  for (const char* at : {"10 10", "20 20", "30 30", "40 40"}) Run(std::string("ObjCreate red ") + at);
  NewLog();
  Run("ObjDel");  // nothing selected: the undo record stays
  EXPECT_EQ(std::vector<std::string>{"No selected object(s)."}, NewLog());
  EXPECT_TRUE(gInGameScreen->UndoPending());

  Map()->Objects()[0]->selected = true;
  Map()->Objects()[1]->selected = true;
  Map()->Objects()[3]->selected = true;
  Run("ObjDel");
  ASSERT_EQ(1u, Map()->Objects().size());
  EXPECT_EQ(30, Map()->Objects()[0]->x);
  EXPECT_FALSE(gInGameScreen->UndoPending());

  Run("ObjDel nosuch");
  EXPECT_EQ(std::vector<std::string>{"Object not found."}, NewLog());
  Run("ObjDel " + Map()->Objects()[0]->name);
  EXPECT_TRUE(Map()->Objects().empty());
}

TEST_F(ObjectFunctionsTest, UndoDeletesOnlyTheLastCreationOnce) {
  Run("MapCreate");
  Run("ObjCreate red 10 10");
  Run("ObjCreate blue 20 20");
  const std::string last = Var("v1");
  Run("ObjDel");  // nothing selected: the record survives the failed delete
  NewLog();
  Run("undo");
  EXPECT_EQ(std::vector<std::string>{"Undo: object deleted."}, NewLog());
  EXPECT_EQ(nullptr, Object(last));
  EXPECT_EQ(1u, Map()->Objects().size());
  Run("undo");
  EXPECT_EQ(std::vector<std::string>{"Nothing to undo."}, NewLog());
  EXPECT_EQ(1u, Map()->Objects().size());
  Run("MapFree");
  NewLog();
  Run("undo");
  EXPECT_EQ(std::vector<std::string>{"No map is available."}, NewLog());
}

// The record outlives its object when the map takes the object away: a bullet or a
// bonus made by a game line and recycled when it leaves the field.
TEST_F(ObjectFunctionsTest, UndoNeverTouchesAnObjectTheMapHasDeletedSince) {
  Run("MapCreate");
  Run("ObjCreate red 10 10");
  Run("ObjCreate blue 20 20");
  GameMapObject* made = Object(Var("v1"));
  Map()->RecycleObject(made);
  Map()->Update();  // deletes it
  NewLog();
  Run("undo");
  EXPECT_EQ(std::vector<std::string>{"Nothing to undo."}, NewLog());
  EXPECT_EQ(1u, Map()->Objects().size());

  // Recycled but not yet deleted: undo takes it at once, and the next update
  // does not delete it a second time.
  Run("ObjCreate blue 30 30");
  Map()->RecycleObject(Object(Var("v1")));
  Run("undo");
  EXPECT_EQ(std::vector<std::string>{"Undo: object deleted."}, NewLog());
  Map()->Update();
  EXPECT_EQ(1u, Map()->Objects().size());

  // Deleted by name: the record is cleared with it.
  Run("ObjCreate blue 40 40");
  Run("ObjDel " + Var("v1"));
  NewLog();
  Run("undo");
  EXPECT_EQ(std::vector<std::string>{"Nothing to undo."}, NewLog());
}

TEST_F(ObjectFunctionsTest, TopTextShowsThreeTextsOnTheMap) {
  Run("TopText");
  EXPECT_EQ(std::vector<std::string>{"No map is available."}, NewLog());
  Run("MapCreate");
  NewLog();
  Run("TopText");
  EXPECT_EQ(std::vector<std::string>{"TopText tested. There should be three messages on the screen."}, NewLog());
  size_t texts = 0;
  for (int32_t list = 0; list < 3; ++list) texts += Map()->Texts().List(list).size();
  EXPECT_EQ(3u, texts);
}

}  // namespace
}  // namespace scripttest

#include "Ball.h"
#include "ObjectKinds.h"
#include "Ship.h"

namespace scripttest {
namespace {

// The screen holds the ship and the balls of play; deleting them from the console
// must leave it without them, never with a pointer to freed memory (run under ASan).
TEST_F(ObjectFunctionsTest, DeletingTheShipOrABallLeavesTheScreenWithoutThem) {
  RegisterObjectKinds();
  gClassRegistry->Register("ship", "Data\\Objects\\ship", GetClassFactoryMap()["ship"]);
  gClassRegistry->Register("brick", "Data\\Objects\\breakable\\brick", GetClassFactoryMap()["breakable"]);
  Run("MapCreate");
  Run("ObjCreate brick 300 100");  // a block to play for, so the level does not end
  ui_->ui.mouse = UiPoint{300, 300};  // the ship comes up under the pointer
  gInGameScreen->CreateShip();        // without a ball: these test skins could not hold one
  Ship* ship = gInGameScreen->GetShip();
  ASSERT_NE(nullptr, ship);
  gClassRegistry->Register("ball", "Data\\Objects\\ball", GetClassFactoryMap()["ball"]);
  Run("ObjCreate ball 300 300");
  gInGameScreen->SetState(kStatePlaying);
  gInGameScreen->Think();
  ASSERT_FALSE(gInGameScreen->LiveBalls().empty());
  const std::string ball = gInGameScreen->LiveBalls().front()->name;

  Run("ObjDel " + ball);
  EXPECT_EQ(nullptr, Object(ball));
  EXPECT_TRUE(gInGameScreen->LiveBalls().empty());
  gInGameScreen->Think();

  Run("ObjDel " + ship->name);
  EXPECT_EQ(nullptr, gInGameScreen->GetShip());
  gInGameScreen->Think();
  gInGameScreen->Think();

  // The ship made from the console and taken back by undo.
  Run("ObjCreate ship 300 520");
  Run("undo");
  gInGameScreen->Think();
  EXPECT_EQ(nullptr, gInGameScreen->GetShip());
}

}  // namespace
}  // namespace scripttest
