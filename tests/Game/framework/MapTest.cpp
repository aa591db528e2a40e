// The map: draw order, object lifetime across updates, the think pass, notices, effect lists.
#include "FrameworkFixture.h"
#include "GameMapEffect.h"
#include "GameVar.h"

namespace {

// Drives one map through adding, moving, recycling, thinking and mouse input, and checks what its
// object vector, path cells, listener and effect lists show afterwards. Objects join through
// AddToMap and from then on belong to the map, unless a test takes them out again. RecycleObject
// only marks an object; the next Update deletes it before the remaining ones think. Effects record
// their steps in the shared gEffectLog, which has to be cleared before each comparison.
class MapTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    RegisterTestClasses();
    map_ = std::make_unique<GameMap>("", false);
  }
  void TearDown() override {
    // The map goes before the base class drops the engine, because its destruction still removes
    // global properties. Tests that have already reset map_ pass through here without harm.
    map_.reset();
    FrameworkTest::TearDown();
  }
  // Makes the block without the registry, so it has no class name. The map owns the returned
  // object, which is valid only until the map deletes it.
  TestBlock* Add(int32_t x, int32_t y, int32_t layer = 0) {
    auto* block = new TestBlock(map_.get());
    block->x = x;
    block->y = y;
    block->layer = layer;
    block->AddToMap();
    return block;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < map_->Objects().size(); ++i) {
      // Besides collecting the names, each call checks that the stored index of an object equals
      // its place in the vector, as DeleteAt and RemoveAt are called with that index.
      EXPECT_EQ(map_->Objects()[i]->index, static_cast<int32_t>(i));
      names.push_back(map_->Objects()[i]->name);
    }
    return names;
  }
  std::unique_ptr<GameMap> map_;
};

TEST_F(MapTest, NewMapHasItsThreePropertiesMirrored) {
  EXPECT_EQ(map_->Properties().Variables().size(), 3u);
  EXPECT_EQ(GetGlobalProperties().GetValue("map.name"), "unnamed");
  EXPECT_TRUE(GetGlobalProperties().Has("map.onload"));
  map_.reset();
  EXPECT_FALSE(GetGlobalProperties().Has("map.name"));
  EXPECT_FALSE(GetGlobalProperties().Has("map.onthink"));
}

TEST_F(MapTest, DrawOrderFollowsLayerThenYThenX) {
  struct Item {
    int32_t x, y, layer;
  };
  struct Case {
    const char* what;
    std::vector<Item> items;
    std::vector<int> order;  // indices into items, in draw order
  };
  // Layer 2 comes before the others and is sorted by y within itself: in the fourth case 500 and
  // 600 precede 50 and 100. An object equal in y and x goes behind those already there.
  const std::vector<Case> cases = {
      {"by y", {{0, 300, 0}, {0, 100, 0}, {0, 200, 0}}, {1, 2, 0}},
      {"equal y by x", {{50, 100, 0}, {10, 100, 0}, {30, 100, 0}}, {1, 2, 0}},
      // A top object drawn first stays first until it is moved; later objects with a
      // greater y land behind it.
      {"top layer", {{0, 100, 1}, {0, 300, 0}, {0, 200, 0}}, {0, 2, 1}},
      {"bottom layer first", {{0, 100, 0}, {0, 500, 2}, {0, 50, 0}, {0, 600, 2}}, {1, 3, 2, 0}},
      {"equal y and x after the existing ones", {{20, 100, 0}, {20, 100, 0}, {10, 100, 0}, {20, 100, 0}},
       {2, 0, 1, 3}},
      {"equal y, x between, before a greater y", {{10, 100, 0}, {30, 100, 0}, {0, 200, 0}, {20, 100, 0}},
       {0, 3, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map_->DeleteObjects();
    std::vector<std::string> names;
    for (const Item& item : c.items) names.push_back(Add(item.x, item.y, item.layer)->name);
    std::vector<std::string> expected;
    for (int i : c.order) expected.push_back(names[i]);
    EXPECT_EQ(Order(), expected);
  }

  // Moving reorders; a top-layer object goes to the end whenever it is moved.
  map_->DeleteObjects();
  TestBlock* a = Add(0, 100);
  TestBlock* top = Add(0, 50, 1);
  TestBlock* b = Add(0, 200);
  EXPECT_EQ(Order(), (std::vector<std::string>{a->name, top->name, b->name}));
  // The order a, top, b becomes top, b, a with this move. Moving top then sends it to the end
  // despite its y of 10, which gives b, a, top.
  a->SetPosition(0, 300);
  top->SetPosition(0, 10);
  EXPECT_EQ(Order(), (std::vector<std::string>{b->name, a->name, top->name}));

  // An object that is not in the vector moves without reordering anything.
  TestBlock outside(map_.get());
  outside.SetPosition(0, 0);
  EXPECT_EQ(outside.index, -1);
  EXPECT_EQ(outside.y, 0);
  EXPECT_EQ(Order(), (std::vector<std::string>{b->name, a->name, top->name}));

  map_->DeleteObjects();
  // Without z-ordering, objects stay in the order they were added, even with y 300 before y 100.
  map_->zOrderOn = false;
  TestBlock* first = Add(0, 300);
  TestBlock* second = Add(0, 100);
  EXPECT_EQ(Order(), (std::vector<std::string>{first->name, second->name}));
}

TEST_F(MapTest, RecycledObjectsLeaveAtTheNextUpdate) {
  TestBlock* self = Add(0, 100);
  TestBlock* twice = Add(0, 200);
  TestBlock* stays = Add(0, 300);
  self->recycleOnThink = true;
  // The map keeps plain pointers to these two. Both must be null once the objects are deleted, or
  // later mouse handling would use freed memory.
  map_->hovered = self;
  map_->dragged = twice;

  map_->Update();
  // The recycled object is hidden, loses its class name and is moved away, but stays in the
  // vector, so the running pass doesn't lose its place.
  EXPECT_EQ(map_->Objects().size(), 3u);
  EXPECT_FALSE(self->visible);
  EXPECT_TRUE(self->className.empty());
  EXPECT_EQ(self->x, GameMap::kFarAway);
  map_->RecycleObject(twice);
  map_->RecycleObject(twice);
  EXPECT_EQ(stays->thinks, 1);

  map_->Update();  // both deleted once (the sanitizer build checks), before anyone thinks
  ASSERT_EQ(map_->Objects().size(), 1u);
  EXPECT_EQ(map_->Objects()[0], stays);
  EXPECT_EQ(map_->hovered, nullptr);
  EXPECT_EQ(map_->dragged, nullptr);
  EXPECT_EQ(stays->thinks, 2);

  // An object taken out or deleted after its recycling is not deleted again.
  map_->RecycleObject(stays);
  map_->DeleteAt(stays->index);
  TestBlock* owned = Add(0, 50);
  map_->RecycleObject(owned);
  // RemoveAt gives the object back without deleting it, while DeleteAt above frees it at once. In
  // both cases the next Update must have forgotten the recycling, and here the test does the
  // delete itself.
  map_->RemoveAt(owned->index);
  map_->Update();
  EXPECT_TRUE(map_->Objects().empty());
  delete owned;
}

TEST_F(MapTest, RecycledObjectsThinkNoMoreInTheSamePass) {
  // The first object recycles the one behind it: that one must not think any more.
  class Recycler : public TestBlock {
   public:
    using TestBlock::TestBlock;
    bool Think() override {
      if (victim) map->RecycleObject(victim);
      // Cleared so that the second update doesn't recycle an object that has been deleted by then.
      victim = nullptr;
      return TestBlock::Think();
    }
    TestBlock* victim = nullptr;
  };
  // Keeps the order of adding, so the recycler surely thinks before its victim.
  map_->zOrderOn = false;
  auto* recycler = new Recycler(map_.get());
  recycler->AddToMap();
  TestBlock* victim = Add(0, 0);
  recycler->victim = victim;
  map_->Update();
  // Reading the victim is still allowed here, since it is deleted only in the next update.
  EXPECT_EQ(victim->thinks, 0);
  map_->Update();
  EXPECT_EQ(recycler->thinks, 2);
  EXPECT_EQ(map_->Objects().size(), 1u);
}

TEST_F(MapTest, ObjectsAddedDuringThinkBehindThePassThinkAtOnce) {
  class Spawner : public TestBlock {
   public:
    using TestBlock::TestBlock;
    bool Think() override {
      if (!child) {
        child = new TestBlock(map);
        // The greater y sorts the child behind the spawner, at a place the pass has not reached
        // yet, so it gets its first think in the same update.
        child->y = 1000;
        child->AddToMap();
      }
      return TestBlock::Think();
    }
    TestBlock* child = nullptr;
  };
  auto* spawner = new Spawner(map_.get());
  spawner->y = 0;
  spawner->AddToMap();
  map_->Update();
  ASSERT_NE(spawner->child, nullptr);
  EXPECT_EQ(spawner->child->thinks, 1);
}

TEST_F(MapTest, ObjectNamesCountFromTheGlobalCounter) {
  TestBlock* first = Add(0, 0);
  EXPECT_EQ(first->name, "obj1");
  EXPECT_EQ(map_->FindByName("obj1"), first);
  EXPECT_EQ(map_->FindByName("obj2"), nullptr);
  // Takes the object out and hands it back to the test, which deletes it at the end.
  first->RemoveFromMap();
  EXPECT_EQ(first->index, -1);
  first->RemoveFromMap();  // not in the vector: nothing happens
  delete first;
}

class Listener : public GameMapListener {
 public:
  void OnClick(int32_t x, int32_t y) override { calls.push_back("click"); }
  void OnLButtonDown(int32_t, int32_t) override { calls.push_back("down"); }
  void OnMouseMove(int32_t, int32_t) override { calls.push_back("move"); }
  void OnMouseRest(int32_t, int32_t) override { calls.push_back("rest"); }
  void OnRButtonUp(int32_t, int32_t) override { calls.push_back("rup"); }
  void OnMouseWheel(int32_t, int32_t, int32_t delta) override {
    calls.push_back("wheel" + std::to_string(delta));
  }
  std::vector<std::string> calls;
};

TEST_F(MapTest, MouseNoticesReachTheListener) {
  Listener listener;
  map_->listener = &listener;
  map_->OnLButtonUp(10, 10);  // not armed: ignored
  map_->OnLButtonDown(10, 10);
  // The click needs a button press before it, but not at the same point: pressed at 10, 10 and
  // released at 20, 20 still counts.
  map_->OnLButtonUp(20, 20);
  map_->OnRButtonUp(5, 5);
  map_->OnMouseWheel(5, 5, 120);
  map_->OnLButtonDown(-5000, 10);  // outside the view
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"down", "click", "rup", "wheel120"}));
}

TEST_F(MapTest, RestNoticeComesOnceInThe49thUpdateAfterAMove) {
  Listener listener;
  map_->listener = &listener;
  map_->OnMouseMove(100, 100);
  // Drops the notice of the move itself, so that only what the updates send is counted.
  listener.calls.clear();
  for (int i = 0; i < 48; ++i) map_->Update();
  EXPECT_TRUE(listener.calls.empty());
  map_->Update();
  EXPECT_EQ(listener.calls, std::vector<std::string>{"rest"});
  for (int i = 0; i < 100; ++i) map_->Update();
  EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(MapTest, AMapWithoutTilesIsItsViewAndDoesNotScroll) {
  map_->SetViewSize(600, 600);
  map_->InitView();
  EXPECT_EQ(map_->GetWidth(), 600);
  // The map is exactly as large as its view, so there is nowhere to scroll: the left edge stays 0
  // and map and screen coordinates agree.
  EXPECT_FALSE(map_->Scroll(10, 10));
  EXPECT_EQ(map_->view.left, 0);
  EXPECT_EQ(map_->MapToScreenX(100), 100);
}

TEST_F(MapTest, PathMapCountsCoveredCells) {
  GameMap map("", true);
  EXPECT_EQ(map.PathColumns(), 800 / 24);
  auto* a = new TestBlock(&map);
  a->x = 50;
  a->y = 50;
  a->AddToMap();
  auto* b = new TestBlock(&map);
  b->x = 60;
  b->y = 60;
  b->AddToMap();
  // SetUp makes a cell 24 wide, so 50 / 24 and 60 / 24 both give 2 and the two blocks share the
  // cell. At x = 100 the column is 4.
  EXPECT_EQ(map.PathCell(2, 2), 2);
  a->SetPosition(100, 50);
  EXPECT_EQ(map.PathCell(2, 2), 1);
  EXPECT_EQ(map.PathCell(4, 2), 1);
  map.RecycleObject(b);
  // Recycling takes the block out of the count at once, without waiting for its deletion.
  EXPECT_EQ(map.PathCell(2, 2), 0);
  map.Update();
  EXPECT_EQ(map.PathCell(4, 2), 1);
}

// --- Effects ---------------------------------------------------------------

std::vector<std::string> gEffectLog;

class TestEffect : public GameMapEffect {
 public:
  TestEffect(const std::string& name, int life, bool front) : GameMapEffect(0), name(name), life(life) {
    // The parameter hides the member of the same name, hence this->.
    this->front = front;
  }
  ~TestEffect() override { gEffectLog.push_back("free " + name); }
  void Think() override {
    gEffectLog.push_back("think " + name);
    // With a life of 1 the effect finishes in its first think; with 2 it survives that one.
    if (--life <= 0) finished = true;
  }
  void Draw(GameMap*) override { gEffectLog.push_back("draw " + name); }
  std::string name;
  int life;
};

void Finished(uintptr_t) { gEffectLog.push_back("finished"); }
// An effect with a deleter is handed over to it, so the function must delete the effect itself.
// The same holds for Release of the pool below.
void Deleter(GameMapEffect* e) {
  gEffectLog.push_back("deleter");
  delete e;
}
class Pool : public GameMapEffectPool {
 public:
  void Release(GameMapEffect* e) override {
    gEffectLog.push_back("pool");
    delete e;
  }
};

TEST_F(MapTest, EffectListsThinkFreeAndDrawBackBeforeFront) {
  gEffectLog.clear();
  GameMapEffectLists lists;
  auto* a = new TestEffect("a", 1, true);
  a->onFinish = &Finished;
  auto* b = new TestEffect("b", 1, true);
  b->deleter = &Deleter;
  Pool pool;
  auto* c = new TestEffect("c", 1, true);
  c->pool = &pool;
  lists.Add(a);
  lists.Add(b);
  lists.Add(c);
  lists.Add(new TestEffect("back", 2, false));
  lists.Think();
  // The back list thinks first although its effect was added last. Each finished effect is freed
  // before the next one thinks: a by the list after its onFinish, b through its deleter, c through
  // its pool.
  EXPECT_EQ(gEffectLog, (std::vector<std::string>{"think back", "think a", "finished", "free a",
                                                  "think b", "deleter", "free b", "think c", "pool",
                                                  "free c"}));
  EXPECT_TRUE(lists.Front().empty());
  lists.Add(new TestEffect("front", 5, true));
  gEffectLog.clear();
  lists.Draw(map_.get());
  EXPECT_EQ(gEffectLog, (std::vector<std::string>{"draw back", "draw front"}));
  gEffectLog.clear();
  auto* last = new TestEffect("last", 5, true);
  last->onFinish = &Finished;
  map_->Effects().Add(last);
  map_.reset();  // frees without any onFinish
  // The local lists still hold back and front at this point, so only the effect of the map is in
  // the log.
  EXPECT_EQ(gEffectLog, std::vector<std::string>{"free last"});
}

}  // namespace
