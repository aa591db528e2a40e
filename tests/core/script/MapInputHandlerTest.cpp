// The map editing input: button flags, selection clears and cursor resets, notice by notice.
#include "MapInputHandler.h"
#include "ScriptFixture.h"

namespace scripttest {
namespace {

// Drives a MapInputHandler with mouse notices and checks its four press flags, the selection and
// the number of cursor resets. Two objects stand on the map, a plain block and a unit of the kind
// a click may select, and both start out selected so that a cleared selection shows. A table sends
// short sequences of notices through one shared handler; two further tests detach the map and go
// through the map that the console creates. Resets are counted as the difference from a value
// taken just before the notices.
const char kDefaultCursor[] = "Data\\Images\\Cursors\\default.rgb";

// The kind a click may select: derived from "GameObject", which no game class is.
class GameObject : public TestBlock {
 public:
  explicit GameObject(GameMap* map) : TestBlock(map) {}
  GAME_MAP_OBJECT_KIND(GameObject, TestBlock)
};
class TestUnit : public GameObject {
 public:
  explicit TestUnit(GameMap* map) : GameObject(map) {}
  GAME_MAP_OBJECT_KIND(TestUnit, GameObject)
};

class MapInputHandlerTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    map_ = std::make_unique<GameMap>("", false);
    block_ = new TestBlock(map_.get());
    unit_ = new TestUnit(map_.get());
    block_->AddToMap();
    unit_->AddToMap();
    // The handler works on the fixture's own map, not the screen's, so tests that call handler_
    // need no MapCreate.
    handler_.SetMap(map_.get());
  }
  // Writes the fields directly, so the start state does not depend on SetSelected.
  void SelectBoth() { block_->selected = unit_->selected = true; }
  int CursorResets() const { return ui_->ui.cursorSets; }

  std::unique_ptr<GameMap> map_;
  TestBlock* block_ = nullptr;
  TestUnit* unit_ = nullptr;
  MapInputHandler handler_;
};

TEST_F(MapInputHandlerTest, EachNoticeSetsItsFlagAndResetsOnlyWhereItShould) {
  using Notice = void (*)(MapInputHandler&, GameMapObject* block, GameMapObject* unit);
  struct Case {
    const char* name;
    std::vector<Notice> notices;
    bool unselected;  // the selection was cleared
    int resets;       // cursor resets
    bool leftOnObject, leftOnEmpty, rightOnObject, rightOnEmpty;
    bool unitSelected;
  };
  const Notice rDown = [](MapInputHandler& h, GameMapObject*, GameMapObject*) { h.OnRButtonDown(5, 5); };
  const Notice rUp = [](MapInputHandler& h, GameMapObject*, GameMapObject*) { h.OnRButtonUp(5, 5); };
  const Notice lDown = [](MapInputHandler& h, GameMapObject*, GameMapObject*) { h.OnLButtonDown(5, 5); };
  const Notice click = [](MapInputHandler& h, GameMapObject*, GameMapObject*) { h.OnClick(5, 5); };
  const Notice objRDown = [](MapInputHandler& h, GameMapObject* b, GameMapObject*) { h.OnObjectRButtonDown(b, 5, 5); };
  const Notice objRUp = [](MapInputHandler& h, GameMapObject* b, GameMapObject*) { h.OnObjectRButtonUp(b, 5, 5); };
  const Notice objLDown = [](MapInputHandler& h, GameMapObject* b, GameMapObject*) { h.OnObjectLButtonDown(b, 5, 5); };
  const Notice blockClick = [](MapInputHandler& h, GameMapObject* b, GameMapObject*) { h.OnObjectClick(b, 5, 5); };
  const Notice unitClick = [](MapInputHandler& h, GameMapObject*, GameMapObject* u) { h.OnObjectClick(u, 5, 5); };
  // The block is passed to the object notices, and its selection and all four flags must come out
  // unchanged.
  const Notice idle = [](MapInputHandler& h, GameMapObject* b, GameMapObject*) {
    h.OnDblClick(1, 1);
    h.OnMouseWheel(1, 1, 120);
    h.OnMouseMove(1, 1);
    h.OnMouseRest(1, 1);
    h.OnObjectDblClick(b, 1, 1);
    h.OnObjectMouseWheel(b, 1, 1, 120);
    h.OnObjectMouseMove(b, 1, 1);
    h.OnObjectMouseRest(b, 1, 1);
    h.OnSelected(b);
  };
  // A press sets one flag and the matching release or click takes it back. For a left click on a
  // unit, the press sets leftOnObject, then the click drops the flag, clears the selection,
  // selects the unit again and resets the cursor once. A block is not of the selectable kind, so
  // its click changes nothing and leftOnObject stays set.
  const Case cases[] = {
      {"right press on empty space", {rDown}, true, 1, false, false, false, true, false},
      {"right press and release", {rDown, rUp}, true, 1, false, false, false, false, false},
      {"left press on empty space", {lDown}, false, 0, false, true, false, false, true},
      {"left click on empty space", {lDown, click}, false, 1, false, false, false, false, true},
      {"a click with no press before it", {click}, false, 0, false, false, false, false, true},
      {"right press on an object", {objRDown}, true, 1, false, false, true, false, false},
      {"right press and release on an object", {objRDown, objRUp}, true, 1, false, false, false, false, false},
      {"left click on a block", {objLDown, blockClick}, false, 0, true, false, false, false, true},
      {"a click on a unit without a press", {unitClick}, false, 0, false, false, false, false, true},
      {"left click on a unit", {objLDown, unitClick}, true, 1, false, false, false, false, true},
      {"what the editor ignores", {idle}, false, 0, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one handler, so flags left by one would leak into the next: the block click
    // leaves leftOnObject set, and the unit click after it would then count as a full click.
    handler_.leftOnObject = handler_.leftOnEmpty = handler_.rightOnObject = handler_.rightOnEmpty = false;
    SelectBoth();
    const int before = CursorResets();
    for (Notice notice : c.notices) notice(handler_, block_, unit_);
    // The block stands for the whole selection, since no case selects it again; the unit needs its
    // own column because a click can clear it and then select it.
    EXPECT_EQ(c.unselected, !block_->selected);
    EXPECT_EQ(c.unitSelected, unit_->selected);
    EXPECT_EQ(c.resets, CursorResets() - before);
    // Without a reset the file name says nothing about this case, as it may stem from an earlier
    // one.
    if (c.resets) { EXPECT_EQ(kDefaultCursor, ui_->ui.cursorFile); }
    EXPECT_EQ(c.leftOnObject, handler_.leftOnObject);
    EXPECT_EQ(c.leftOnEmpty, handler_.leftOnEmpty);
    EXPECT_EQ(c.rightOnObject, handler_.rightOnObject);
    EXPECT_EQ(c.rightOnEmpty, handler_.rightOnEmpty);
  }
}

TEST_F(MapInputHandlerTest, WithoutAMapTheHandlerStillResetsTheCursor) {
  handler_.SetMap(nullptr);
  SelectBoth();
  const int before = CursorResets();
  handler_.OnRButtonDown(1, 1);
  handler_.OnObjectLButtonDown(unit_, 1, 1);
  handler_.OnObjectClick(unit_, 1, 1);
  // One reset comes from the right press and one from the click on the unit; the left press
  // between them only prepares that click.
  EXPECT_EQ(2, CursorResets() - before);
  // With a map the right press would have cleared this selection; without one the handler has no
  // objects to reach.
  EXPECT_TRUE(block_->selected);
}

// The map passes a right press in its view to the handler that MapCreate put on it.
TEST_F(MapInputHandlerTest, TheMapOfMapCreateAnswersTheMouse) {
  Run("MapCreate");
  Run("ObjCreate red 300 300");
  // ObjCreate leaves the new object's name in v1. This block is on the screen's map, not on map_.
  GameMapObject* block = Object(Var("v1"));
  block->selected = true;
  const int before = CursorResets();
  Map()->OnRButtonDown(10, 10);
  EXPECT_FALSE(block->selected);
  EXPECT_EQ(1, CursorResets() - before);
  EXPECT_EQ(kDefaultCursor, ui_->ui.cursorFile);
}

}  // namespace
}  // namespace scripttest
