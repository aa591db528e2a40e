// Map files: exact bytes, round trips, damaged, truncated and lying files.
#include <filesystem>
#include <functional>

#include "EngineChecksum.h"
#include "FrameworkFixture.h"
#include "GameRecordIo.h"
#include "GameVar.h"

namespace {

// Saves maps to files, compares the bytes with hand-written ones, loads them back and feeds the
// loader files it must refuse. A file is a body followed by a four-byte checksum: the object
// counter, the object records, the grid size, the tile paths, the tiles and the properties. The
// tests build maps through gClassRegistry, so SetUp registers the test classes first. The global
// gObjectCounter is part of the file, which is why several tests set it by hand before they
// compare bytes.
class MapFileTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    RegisterTestClasses();
  }

  // A body with a valid trailer, written as a loose file.
  void WriteMapFile(const std::string& name, const MemoryStream& body) {
    std::string bytes = Bytes(body);
    const uint32_t crc = Crc32(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    // The checksum covers the body alone and goes in low byte first: 0x11223344 would be stored as
    // 44 33 22 11. With a matching trailer, a refusal has to come from reading the body and not
    // from the checksum.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(crc >> (8 * i)));
    folder_->Write(name, bytes);
  }

  // Builds a map with three objects of the test classes, properties and a tile grid.
  std::unique_ptr<GameMap> BuildMap() {
    auto map = std::make_unique<GameMap>("", false);
    const char* classes[] = {"red", "blue", "ball"};
    for (int i = 0; i < 3; ++i) {
      GameMapObject* object = gClassRegistry->Create(map.get(), classes[i]);
      object->SetId(10 + i);
      object->x = 100 * (i + 1);
      // y falls as i grows (150, 100, 50), so the draw order is the reverse of the creation order:
      // Objects()[0] is the ball, [1] is blue and [2] is red. The changes by index after the loop
      // rely on this.
      object->y = 50 * (3 - i);
      static_cast<TestBlock*>(object)->hits = 7 * i;
      object->AddToMap();
    }
    map->Objects()[1]->visible = false;
    map->Objects()[2]->selected = true;
    map->Properties().SetProperty("env", "uw");
    map->Properties().SetProperty("onLoad", "SetVar a 1");
    map->gridSize = 2;
    map->tilePaths = {"Data\\Images\\Tiles\\t\\a.rgb", "Data\\Images\\Tiles\\t\\b.rgb"};
    // The index is column * kMaxGrid + row, whatever gridSize is, so these two lines set column 0,
    // row 1 and column 1, row 0.
    map->tiles[0 * GameMap::kMaxGrid + 1] = 1;
    map->tiles[1 * GameMap::kMaxGrid + 0] = 1;
    return map;
  }
};

TEST_F(MapFileTest, AnEmptyMapIs72Bytes) {
  GameMap map("", false);
  ASSERT_TRUE(map.SaveToFile("data\\maps\\empty.map"));
  const std::string bytes = folder_->Read("data/maps/empty.map");
  // The body is 4 (counter) + 4 (object count) + 8 (grid size and path count) + 4 (property count)
  // + 8 + 11 + 10 + 4 + 11 + 4 for the three names and values, which makes 68. The trailer adds 4.
  ASSERT_EQ(bytes.size(), 72u);
  // The lengths are passed explicitly because the literals hold zero bytes, at which a plain
  // conversion to std::string would stop. The counter is 0 here, as no object has been created in
  // this test.
  const std::string body = std::string(4, '\0') + std::string(4, '\0') + std::string(8, '\0') +
                           std::string("\x03\0\0\0", 4) + std::string("\x04\0\0\0name", 8) +
                           std::string("\x07\0\0\0unnamed", 11) + std::string("\x06\0\0\0onload", 10) +
                           std::string(4, '\0') + std::string("\x07\0\0\0onthink", 11) + std::string(4, '\0');
  EXPECT_EQ(bytes.substr(0, 68), body);
  EXPECT_EQ(map.fileName, "data\\maps\\empty.map");
}

// The body written byte by byte from the file layout, not by our writer: objects of two kinds,
// a 3 x 3 tile grid whose pattern is not symmetric (so rows and columns can't be swapped), tile
// paths and properties. Saving the same map gives exactly these bytes, and they load back.
TEST_F(MapFileTest, AGoldenBodyPinsTheLayout) {
  std::string g;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) g.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto str = [&](const std::string& v) {
    u32(static_cast<uint32_t>(v.size()));
    g += v;
  };
  auto byte = [&](uint8_t v) { g.push_back(static_cast<char>(v)); };
  u32(42);  // object counter
  u32(2);   // objects
  // class, id, selected, x, y, visible, name, sequence, frame, then the kind's field (hits)
  str("red"), u32(7), byte(0), u32(120), u32(35), byte(1), str("obj40"), u32(0), u32(0), u32(5);
  // 0xFFFFFFF6 is -10 in two's complement, so this record also pins how a negative coordinate is
  // stored.
  str("ball"), u32(8), byte(1), u32(0xFFFFFFF6), u32(410), byte(0), str("obj41"), u32(0), u32(0), u32(9);
  u32(3);  // grid
  u32(2), str("Data\\Images\\Tiles\\t\\a.rgb"), str("Data\\Images\\Tiles\\t\\b.rgb");
  const int32_t tiles[3][3] = {{0, 1, 0}, {0, 0, 0}, {1, 1, 0}};  // [column][row]
  for (auto& column : tiles)
    for (int32_t t : column) u32(static_cast<uint32_t>(t));
  // Four properties in name order: env is set by the test, the other three come with a new map. An
  // empty string is just its zero length, four bytes.
  u32(4), str("env"), str("uw"), str("name"), str("unnamed"), str("onload"), str(""), str("onthink"), str("");

  GameMap map("", false);
  const char* classes[] = {"red", "ball"};
  const int32_t ids[] = {7, 8}, xs[] = {120, -10}, ys[] = {35, 410}, hits[] = {5, 9};
  // Create raises the counter before it makes the name, so starting from 39 gives obj40 and obj41,
  // the names written in the records above.
  gObjectCounter = 39;
  for (int i = 0; i < 2; ++i) {
    GameMapObject* o = gClassRegistry->Create(&map, classes[i]);
    o->SetId(ids[i]);
    o->x = xs[i];
    o->y = ys[i];
    static_cast<TestBlock*>(o)->hits = hits[i];
    o->AddToMap();
  }
  // The red block has y 35 and the ball y 410, so index 1 is the ball, the record with selected 1
  // and visible 0.
  map.Objects()[1]->selected = true;
  map.Objects()[1]->visible = false;
  map.Properties().SetProperty("env", "uw");
  map.gridSize = 3;
  map.tilePaths = {"Data\\Images\\Tiles\\t\\a.rgb", "Data\\Images\\Tiles\\t\\b.rgb"};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) map.tiles[c * GameMap::kMaxGrid + r] = tiles[c][r];
  // The two names left the counter at 41. Setting 42 matches the first word of the body and shows
  // that the counter itself is saved, not a number taken from the last name.
  gObjectCounter = 42;
  ASSERT_TRUE(map.SaveToFile("golden.map"));
  const std::string saved = folder_->Read("golden.map");
  ASSERT_EQ(saved.size(), g.size() + 4);
  EXPECT_EQ(saved.substr(0, g.size()), g);

  // The loader gets the hand-written bytes, not the saved file, so an error made alike in saving
  // and loading can't hide.
  MemoryStream body;
  body.Write(g.data(), static_cast<uint32_t>(g.size()));
  WriteMapFile("handmade.map", body);
  GameMap loaded("", false);
  ASSERT_TRUE(loaded.LoadFromFile("handmade.map"));
  ASSERT_EQ(loaded.Objects().size(), 2u);
  EXPECT_EQ(loaded.Objects()[0]->x, 120);
  EXPECT_EQ(loaded.Objects()[0]->y, 35);
  EXPECT_EQ(loaded.Objects()[1]->x, -10);
  EXPECT_EQ(loaded.Objects()[1]->y, 410);
  EXPECT_EQ(loaded.Objects()[1]->id, 8);
  EXPECT_TRUE(loaded.Objects()[1]->selected);
  EXPECT_FALSE(loaded.Objects()[1]->visible);
  EXPECT_EQ(static_cast<TestBlock*>(loaded.Objects()[1])->hits, 9);
  EXPECT_EQ(loaded.GetGridSize(), 3);
  EXPECT_EQ(loaded.tiles[2 * GameMap::kMaxGrid + 0], 1);  // column 2, row 0
  // The mirrored cell of the one above, which holds 1. A loader that swapped columns and rows
  // would find 1 here.
  EXPECT_EQ(loaded.tiles[0 * GameMap::kMaxGrid + 2], 0);  // column 0, row 2
  EXPECT_EQ(loaded.tiles[0 * GameMap::kMaxGrid + 1], 1);
  EXPECT_EQ(loaded.Properties().GetValue("env"), "uw");
}

TEST_F(MapFileTest, SaveLoadSaveGivesTheSameBytes) {
  // Sequence 0 starts at frame 0 and sequence 1 at frame 2. The skin is written before the map is
  // built so that the red block has an animation to set; after the load, frame 2 shows that its
  // state came from the record.
  WriteSkin("Data\\Objects\\block\\red", {0, 2}, 4);
  auto map = BuildMap();
  GameMapObject* red = map->FindByName("obj1");
  ASSERT_EQ(red->className, "red");
  red->GetAnim()->SetSequence(1);
  ASSERT_TRUE(map->SaveToFile("first.map"));
  const uint32_t savedCounter = gObjectCounter;

  GameMap loaded("", false);
  ASSERT_TRUE(loaded.LoadFromFile("first.map"));
  // Loading creates three objects and each takes a number, although the saved names then replace
  // the fresh ones: the counter goes from 3 to 6.
  EXPECT_EQ(gObjectCounter, savedCounter + 3);
  ASSERT_EQ(loaded.Objects().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const GameMapObject* a = map->Objects()[i];
    const GameMapObject* b = loaded.Objects()[i];
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->className, b->className);
    EXPECT_EQ(a->id, b->id);
    EXPECT_EQ(a->x, b->x);
    EXPECT_EQ(a->y, b->y);
    EXPECT_EQ(a->visible, b->visible);
    EXPECT_EQ(a->selected, b->selected);
    EXPECT_EQ(static_cast<const TestBlock*>(a)->hits, static_cast<const TestBlock*>(b)->hits);
  }
  EXPECT_EQ(loaded.FindByName("obj1")->GetAnim()->frame, 2u);
  EXPECT_EQ(loaded.Properties().GetValue("env"), "uw");
  EXPECT_EQ(GetGlobalProperties().GetValue("map.onload"), "SetVar a 1");
  EXPECT_EQ(loaded.tiles[1], 1);
  EXPECT_EQ(loaded.fileName, "first.map");
  EXPECT_TRUE(loaded.Objects()[2]->IsKind("TestBlock"));

  // The counter is the first word of the file. Left at 6 it would make the second file differ from
  // the first, which was saved with 3.
  gObjectCounter = savedCounter;
  ASSERT_TRUE(loaded.SaveToFile("second.map"));
  EXPECT_EQ(folder_->Read("first.map"), folder_->Read("second.map"));

  // Names created after a load continue beyond the counter.
  GameMapObject* next = gClassRegistry->Create(&loaded, "red");
  EXPECT_EQ(next->name, "obj" + std::to_string(savedCounter + 1));
  // This object was not added to the map, so the test has to delete it.
  delete next;
}

TEST_F(MapFileTest, OnlyObjectsThatCanBeReadBackAreSaved) {
  // A block broken in this step waits, nameless, for the next update; a save made
  // before that must still load.
  auto map = BuildMap();
  GameMapObject* broken = map->Objects()[1];
  // The names are copied while the indices are still known, since recycling moves an object far
  // away and the vector also gains another one below.
  const std::string brokenName = broken->name;
  const std::string firstName = map->Objects()[0]->name, lastName = map->Objects()[2]->name;
  map->RecycleObject(broken);
  // Nor is an object made without the registry: it has no class to be read back by.
  auto* loose = new TestBlock(map.get());
  loose->y = 1000;
  loose->AddToMap();
  ASSERT_TRUE(map->SaveToFile("during.map"));
  EXPECT_EQ(map->Objects().size(), 4u);  // the recycled one stays until the next update

  GameMap loaded("", false);
  ASSERT_TRUE(loaded.LoadFromFile("during.map"));
  // The count in the file has to be 2, the records really written, and not the 4 objects in the
  // vector. Otherwise the loader would go on to read the grid size as the start of another record.
  ASSERT_EQ(loaded.Objects().size(), 2u);
  EXPECT_EQ(loaded.FindByName(brokenName), nullptr);
  EXPECT_EQ(loaded.FindByName(loose->name), nullptr);
  EXPECT_EQ(loaded.Objects()[0]->name, firstName);
  EXPECT_EQ(loaded.Objects()[1]->name, lastName);
}

TEST_F(MapFileTest, DamagedAndTruncatedFilesAreRefusedAndLeaveTheMapAlone) {
  auto map = BuildMap();
  ASSERT_TRUE(map->SaveToFile("good.map"));
  const std::string good = folder_->Read("good.map");

  GameMap target("", false);
  // An object already in the target shows whether a refused load touched the map before it found
  // the error.
  GameMapObject* keep = gClassRegistry->Create(&target, "red");
  keep->AddToMap();
  const uint32_t counter = gObjectCounter;
  // Steps through the body and leaves out the four trailer bytes. Writing i + 4 on the left avoids
  // an unsigned wrap for a short file. The XOR value is not zero, so the chosen byte does change.
  for (size_t i = 0; i + 4 < good.size(); i += 7) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0x5A);
    folder_->Write("bad.map", bad);
    EXPECT_FALSE(target.LoadFromFile("bad.map")) << i;
  }
  // 0 and 3 bytes can't hold a trailer, 4 leaves no body, 40 ends inside the body, and one byte
  // less than the full size makes the loader take the wrong four bytes for the trailer.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, size_t{40}, good.size() - 1}) {
    folder_->Write("short.map", good.substr(0, cut));
    EXPECT_FALSE(target.LoadFromFile("short.map")) << cut;
  }
  EXPECT_TRUE(LogHas("File is corrupted: bad.map"));
  EXPECT_TRUE(LogHas("File is corrupted: short.map"));
  EXPECT_FALSE(target.LoadFromFile("missing.map"));
  EXPECT_TRUE(LogHas("File not extracted: missing.map"));
  ASSERT_EQ(target.Objects().size(), 1u);
  // The pointer is compared, not the contents: the old object must stay in place, not be rebuilt.
  EXPECT_EQ(target.Objects()[0], keep);
  EXPECT_EQ(gObjectCounter, counter);
}

TEST_F(MapFileTest, BodiesThatLieAreRefusedQuickly) {
  // Writes one complete object record in the order of the golden body, so that a case fails only
  // for the error it adds.
  auto record = [](MemoryStream& s, const std::string& cls) {
    WriteString(s, cls);
    WriteI32(s, 1);
    WriteFlag(s, false);
    WriteI32(s, 10);
    WriteI32(s, 20);
    WriteFlag(s, true);
    WriteString(s, "objx");
    WriteU32(s, 0);
    WriteU32(s, 0);
    WriteI32(s, 0);  // the test block's hits
  };
  // Writes the three counts without any contents behind them. That is a valid ending only when
  // they are zero; any other value promises data that is missing.
  auto tail = [](MemoryStream& s, uint32_t grid, uint32_t paths, uint32_t props) {
    WriteU32(s, grid);
    WriteU32(s, paths);
    WriteU32(s, props);
  };
  struct Case {
    const char* what;
    std::function<void(MemoryStream&)> build;
    bool loads;
  };
  // A count of 0xFFFFFFFF must fail when the data runs out, not lead to a huge allocation or a
  // long loop. A grid of 101 is one above the limit. A grid of 100 is allowed but needs 100 * 100
  // * 4 = 40000 bytes of tiles, and only the four bytes of the property count are left.
  const std::vector<Case> cases = {
      {"valid", [&](MemoryStream& s) { WriteU32(s, 5); WriteU32(s, 1); record(s, "red"); tail(s, 0, 0, 0); }, true},
      {"unknown class in record 2 of 3",
       [&](MemoryStream& s) {
         WriteU32(s, 5);
         WriteU32(s, 3);
         // The first record is good, so a block may already exist when the second one fails. The
         // check for an empty map below proves that it isn't left behind.
         record(s, "red");
         record(s, "nosuch");
         record(s, "red");
         tail(s, 0, 0, 0);
       },
       false},
      {"object count lies", [&](MemoryStream& s) { WriteU32(s, 5); WriteU32(s, 0xFFFFFFFF); record(s, "red"); }, false},
      {"grid above 100", [&](MemoryStream& s) { WriteU32(s, 5); WriteU32(s, 0); tail(s, 101, 0, 0); }, false},
      {"tile paths lie", [&](MemoryStream& s) { WriteU32(s, 5); WriteU32(s, 0); tail(s, 0, 0xFFFFFFFF, 0); }, false},
      {"properties lie", [&](MemoryStream& s) { WriteU32(s, 5); WriteU32(s, 0); tail(s, 0, 0, 0xFFFFFFFF); }, false},
      {"tiles missing", [&](MemoryStream& s) { WriteU32(s, 5); WriteU32(s, 0); tail(s, 100, 0, 0); }, false},
      {"record cut short", [&](MemoryStream& s) { WriteU32(s, 5); WriteU32(s, 1); WriteString(s, "red"); WriteI32(s, 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStream body;
    c.build(body);
    WriteMapFile("lie.map", body);
    GameMap map("", false);
    // Taken anew for each case, because the valid one moves the counter. A refused file must not
    // pass on the 5 in its first word.
    const uint32_t counter = gObjectCounter;
    EXPECT_EQ(map.LoadFromFile("lie.map"), c.loads);
    if (!c.loads) {
      EXPECT_TRUE(map.Objects().empty());
      EXPECT_EQ(gObjectCounter, counter);
    }
    for (const GameMapObject* object : map.Objects()) EXPECT_NE(object, nullptr);
  }
  EXPECT_TRUE(LogHas("Unknown object class -> cannot create instance of nosuch"));
  EXPECT_TRUE(LogHas("Class not found: nosuch"));
}

TEST_F(MapFileTest, ATileSetGivesAFullGridThatRoundTrips) {
  // The keys are out of order on purpose: the paths are expected by key, a before b, not in the
  // order of the lines.
  folder_->Write("Data\\Images\\Tiles\\grass\\tiles.txt", "b=dark.rgb\r\na=light.rgb\r\n");
  GameMap map("grass", false);
  EXPECT_EQ(map.GetGridSize(), 100);
  EXPECT_EQ(map.tilePaths, (std::vector<std::string>{"Data\\Images\\Tiles\\grass\\light.rgb",
                                                     "Data\\Images\\Tiles\\grass\\dark.rgb"}));
  // Only the range is checked: a tile is an index into the two paths.
  for (int32_t tile : map.tiles) EXPECT_TRUE(tile == 0 || tile == 1);
  // Without tile images the tiles have no size: the map stays as large as its view.
  EXPECT_EQ(map.GetWidth(), map.viewWidth);
  EXPECT_EQ(map.PointToTile(5000, 5000), std::make_pair(0, 0));
  // Nothing is compared here; drawing just has to get through without tile images.
  map.Draw();
  ASSERT_TRUE(map.SaveToFile("tiles.map"));
  GameMap loaded("", false);
  ASSERT_TRUE(loaded.LoadFromFile("tiles.map"));
  EXPECT_EQ(loaded.tiles, map.tiles);
  EXPECT_EQ(loaded.tilePaths, map.tilePaths);
  // The first file was saved with the counter at 0, since no object had been created, and the
  // second must begin with the same word.
  gObjectCounter = 0;
  ASSERT_TRUE(loaded.SaveToFile("tiles2.map"));
  EXPECT_EQ(folder_->Read("tiles.map"), folder_->Read("tiles2.map"));
}

// An object that owns global state under its name, as a moving block owns its mirrored
// properties: it sets "<name>.hits" when read and erases it when it goes.
class NamedState : public TestBlock {
 public:
  explicit NamedState(GameMap* map) : TestBlock(map) {}
  // An empty value removes an entry that exists but adds an empty one when there is none, as for
  // an object that was not read from a file.
  ~NamedState() override { GetGlobalProperties().SetProperty(name + ".hits", ""); }
  bool Load(EngineStream& stream) override {
    const bool ok = TestBlock::Load(stream);
    // Has to follow the base Load, which brings the saved name and hits; before it the object
    // still has the name given at creation.
    GetGlobalProperties().SetProperty(name + ".hits", std::to_string(hits));
    return ok;
  }
};

TEST_F(MapFileTest, LoadingOverAMapDeletesItsObjectsBeforeMakingTheNewOnes) {
  gClassRegistry->Register("named", "Data\\Objects\\block\\named",
                           [](GameMap* map) -> GameMapObject* { return new NamedState(map); });
  GameMap map("", false);
  for (int i = 0; i < 2; ++i) gClassRegistry->Create(&map, "named")->AddToMap();
  static_cast<TestBlock*>(map.Objects()[1])->hits = 9;
  // With the counter at 0 the loaded objects are numbered obj1 and obj2 again, the names of the
  // two still in the map.
  gObjectCounter = 0;
  ASSERT_TRUE(map.SaveToFile("named.map"));
  // If the old objects were deleted after the new ones had been read, their destructors would
  // erase the fresh obj2.hits, and the 9 checked below would be gone.
  ASSERT_TRUE(map.LoadFromFile("named.map"));  // the same names again, over the live objects
  ASSERT_EQ(map.Objects().size(), 2u);
  EXPECT_EQ(GetGlobalProperties().GetValue(map.Objects()[1]->name + ".hits"), "9");
}

TEST_F(MapFileTest, ASaveNeverLeavesTheProgramFolder) {
  GameMap map("", false);
  // The path ends in a separator, so parent_path only strips that and filename then gives the
  // folder's own name. Used in the outside file's name, it ties that file to this test's folder.
  const std::string leaf = std::filesystem::path(folder_->Path()).parent_path().filename().string();
  const std::string above = "..\\" + leaf + "-outside.map";
  const std::string absolute = folder_->Path() + "absolute.map";
  // Four ways out: one step up, a full path (refused even though it points into the folder), a
  // drive letter, and steps up hidden behind a folder name. The last goes into data, back to the
  // root and then above it.
  for (const std::string& name : {above, absolute, std::string("C:\\outside.map"), std::string("data\\..\\..\\x.map")}) {
    EXPECT_FALSE(map.SaveToFile(name)) << name;
    EXPECT_TRUE(LogHas("Error opening file: " + name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_->Path() + "../" + leaf + "-outside.map"));
  EXPECT_FALSE(std::filesystem::exists(absolute));
  // The counter-check: the same map saves under a plain relative name, so the refusals above were
  // due to the names.
  EXPECT_TRUE(map.SaveToFile("data\\maps\\inside.map"));
}

TEST_F(MapFileTest, ASaveThatCannotBeWrittenReportsIt) {
  // A file has the name the save needs for a folder, so the folder can't be made.
  folder_->Write("blocked", "a file where a folder should be");
  GameMap map("", false);
  EXPECT_FALSE(map.SaveToFile("blocked\\x.map"));
  EXPECT_TRUE(LogHas("Error opening file: blocked\\x.map"));
  // The map takes the new file name even when the save fails.
  EXPECT_EQ(map.fileName, "blocked\\x.map");
}

}  // namespace
