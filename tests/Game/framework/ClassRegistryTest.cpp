// User classes: the class lists read at start-up, creation by name, the kind test, records.
#include "FrameworkFixture.h"
#include "GameInit.h"
#include "GameRecordIo.h"
#include "GameSkin.h"
#include "SettingsFile.h"

namespace {

// Never set back to 0, so the 1 expected below counts each start-up of the whole test process that
// was given ProjectStartUp.
int gProjectInits = 0;
GameMapObject* MakeBlock(GameMap* map) { return new TestBlock(map); }
GameMapObject* MakeBall(GameMap* map) { return new TestBall(map); }

// The hook handed to GameInit::Run. Each key it adds is a kind, and the kind names the list that
// is then read: "ball" leads to Data\Text\ball.txt.
void ProjectStartUp() {
  ++gProjectInits;
  GetClassFactoryMap()["block"] = &MakeBlock;
  GetClassFactoryMap()["ball"] = &MakeBall;
  // No test here writes a list for this kind, so it covers the missing file: the path is logged as
  // looked for, but no "Processing AI" line follows.
  GetClassFactoryMap()["empty"] = &MakeBlock;
}

// Reads the "speed" of its class properties.
class PropertyBlock : public TestBlock {
 public:
  using TestBlock::TestBlock;
  // The fallback equals the initial value of speed, so an object without class properties shows -1
  // whether or not this override ran.
  void LoadProperties(SettingsFile& file) override { speed = file.GetInt("speed", -1); }
  int speed = -1;
};
GameMapObject* MakePropertyBlock(GameMap* map) { return new PropertyBlock(map); }

class ClassRegistryTest : public FrameworkTest {};

TEST_F(ClassRegistryTest, ClassListsBecomeUserClasses) {
  // One line for each form an entry can take: a name with capitals, a name without a value, a
  // comment, and a name that ball.txt claims too.
  folder_->Write("Data\\Text\\block.txt", "Red=brick_red\r\nplain=\r\n#comment\r\nshared=from_block\r\n");
  folder_->Write("Data\\Text\\ball.txt", "shared=from_ball\r\n=nothing\r\n");
  GameInit::Run(&ProjectStartUp);
  EXPECT_EQ(gProjectInits, 1);

  // Listed as "Red" but stored in lower case. Lookup does not fold case, which is why Create with
  // "Red" fails further down.
  const auto* red = gClassRegistry->Find("red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->definition, "Data\\Objects\\block\\brick_red");
  ASSERT_NE(gClassRegistry->Find("plain"), nullptr);
  // An empty value adds no subfolder: the class uses the folder of its kind.
  EXPECT_EQ(gClassRegistry->Find("plain")->definition, "Data\\Objects\\block");
  // Kinds are visited in byte order: ball before block, so block's entry wins.
  EXPECT_EQ(gClassRegistry->Find("shared")->definition, "Data\\Objects\\block\\from_block");
  EXPECT_TRUE(LogHas("Class is already registered: shared"));
  // Six lines were listed and three names remain: red, plain and shared. The comment and the
  // nameless "=nothing" add no record, and the second shared replaces the first.
  EXPECT_EQ(gClassRegistry->Records().size(), 3u);

  for (const char* line : {"Game Init...", "Looking for user classes definition: Data\\Text\\ball.txt",
                           "Processing AI..... ball", ".....Done.",
                           "Looking for user classes definition: Data\\Text\\empty.txt", "Done."})
    EXPECT_TRUE(LogHas(line)) << line;
  EXPECT_FALSE(LogHas("Processing AI..... empty"));

  GameMap map("", false);
  EXPECT_EQ(gClassRegistry->Create(&map, "Red"), nullptr);
  // A kind is not a class. "block" has a maker in the factory map, but no list line registers that
  // name.
  EXPECT_EQ(gClassRegistry->Create(&map, "block"), nullptr);
  EXPECT_TRUE(LogHas("Class not found: block"));
  std::unique_ptr<GameMapObject> made(gClassRegistry->Create(&map, "red"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->className, "red");
  EXPECT_EQ(made->skinPath, "Data\\Objects\\block\\brick_red");
  // Create builds the object without putting it on the map, so it has no index yet and the test
  // must own it.
  EXPECT_EQ(made->index, -1);
  EXPECT_TRUE(map.Objects().empty());
}

TEST_F(ClassRegistryTest, CreationBindsTheSkinAndReadsTheClassProperties) {
  WriteSkin("Data\\Objects\\block\\fast", {}, 2);
  // The properties file lies in the skin folder and bears the name of the class, not of the kind.
  folder_->Write("Data\\Objects\\block\\fast\\quick.txt", "speed=12\r\n");
  gClassRegistry->Register("quick", "Data\\Objects\\block\\fast", &MakePropertyBlock);
  // Nothing is written to this folder, yet creation still has to give an object, with speed left
  // at -1.
  gClassRegistry->Register("slow", "Data\\Objects\\block\\none", &MakePropertyBlock);
  GameMap map("", false);
  std::unique_ptr<GameMapObject> quick(gClassRegistry->Create(&map, "quick"));
  std::unique_ptr<GameMapObject> slow(gClassRegistry->Create(&map, "slow"));
  EXPECT_EQ(static_cast<PropertyBlock*>(quick.get())->speed, 12);
  EXPECT_EQ(static_cast<PropertyBlock*>(slow.get())->speed, -1);
  EXPECT_EQ(quick->GetAnim()->GetFrameCount(), 2u);
  // Reading the class properties never rewrites the data file.
  EXPECT_EQ(folder_->Read("Data/Objects/block/fast/quick.txt"), "speed=12\r\n");
}

TEST_F(ClassRegistryTest, KindTestCoversTheClassAndItsAncestors) {
  GameMap map("", false);
  TestBall ball(&map);
  EXPECT_TRUE(ball.IsKind("TestBall"));
  EXPECT_TRUE(ball.IsKind("TestBlock"));
  EXPECT_TRUE(ball.IsKind("GameMapObject"));
  // IsDerivedFrom asks about the ancestors alone, while IsKind also accepts the class itself.
  EXPECT_FALSE(ball.IsDerivedFrom("TestBall"));
  EXPECT_FALSE(ball.IsKind("Other"));
  TestBlock block(&map);
  EXPECT_FALSE(block.IsKind("TestBall"));
  // Names are numbered in the order of construction, so swapping the two declarations would swap
  // these names.
  EXPECT_EQ(ball.name, "obj1");
  EXPECT_EQ(block.name, "obj2");
  EXPECT_EQ(block.x, 400);
  EXPECT_EQ(block.y, 300);
}

TEST_F(ClassRegistryTest, RecordsRoundTripAndShortRecordsLeaveZeros) {
  RegisterTestClasses();
  GameMap map("", false);
  std::unique_ptr<GameMapObject> a(gClassRegistry->Create(&map, "red"));
  a->SetId(42);
  a->x = -5;
  a->y = 77;
  a->visible = false;
  MemoryStream s;
  a->Save(s);
  // A second stream over the same bytes reads from their start, wherever the writing left s.
  MemoryStream in(s.Data(), s.Size());
  std::unique_ptr<GameMapObject> b(gClassRegistry->CreateFromStream(&map, in));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->id, 42);
  EXPECT_EQ(b->x, -5);
  EXPECT_EQ(b->y, 77);
  EXPECT_FALSE(b->visible);
  EXPECT_EQ(b->name, a->name);

  // 12 bytes: a 4-byte length, the 3 letters of "red", a 4-byte id and 1 byte for selected. The
  // record ends before the position, and the result must be null, not a half-filled object.
  MemoryStream cut(s.Data(), 4 + 3 + 4 + 1);  // class name, id, selected
  std::unique_ptr<GameMapObject> c(gClassRegistry->CreateFromStream(&map, cut));
  EXPECT_EQ(c, nullptr);

  TestBlock zeros(&map);
  zeros.x = zeros.y = 9;
  MemoryStream idOnly;
  WriteI32(idOnly, 3);
  MemoryStream shortIn(idOnly.Data(), idOnly.Size());
  // Load expects the id first, because the class name in front of it belongs to CreateFromStream.
  // The 4 bytes give id 3; every later field checked here is emptied instead of keeping its old
  // value, such as the 9 in x.
  EXPECT_FALSE(zeros.Load(shortIn));
  EXPECT_EQ(zeros.id, 3);
  EXPECT_EQ(zeros.x, 0);
  EXPECT_EQ(zeros.y, 0);
  EXPECT_EQ(zeros.name, "");
}

}  // namespace
