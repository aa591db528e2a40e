// Map and level script functions through console lines: create, save, load, reload, free, convert, levels.
#include "EngineChecksum.h"
#include "EngineErrors.h"
#include "EngineLog.h"
#include "Environment.h"
#include "LoadingClock.h"
#include "MapInputHandler.h"
#include "ModuleGlobals.h"
#include "Screen.h"
#include "ScriptFixture.h"
#include "ScriptFunctions.h"
#include "TestSupport.h"

namespace scripttest {
namespace {

using testsupport::FirstMissingInOrder;

// Each test types console lines with Run, then checks the map, the globals and the log. NewLog
// hands over the lines logged since it was last asked, so a bare NewLog() call throws away what
// the preparation logged and lets the next check compare exact lines.
class MapFunctionsTest : public ScriptTest {
 protected:
  // A small level saved under NAME: two blocks, a mover with a property, a map name.
  void SaveLevel(const std::string& name) {
    Run("MapCreate");
    Run("ObjCreate red 100 120");
    Run("ObjCreate slider 200 150");
    // This has to stand between the creation of the slider and the blue block: the property lands
    // on the slider, which the byte-for-byte test later finds as objects[1] with movedir 3.
    Run("SetVar movedir 3 !(v1)");
    Run("ObjCreate blue 300 180");
    Run("SetVar map.name \"Level one\"");
    Run("SetVar map.env uw");
    Run("MapSave " + name);
    Run("MapFree");
    NewLog();
  }
};

TEST_F(MapFunctionsTest, MapCreateMakesAnEmptyPlayfieldMapWithTheEditingInput) {
  Run("MapCreate");
  EXPECT_EQ(std::vector<std::string>{"New map created, map tiles: 0"},
            std::vector<std::string>{NewLog().back()});
  ASSERT_NE(nullptr, Map());
  EXPECT_EQ("600", Var("v7"));
  EXPECT_EQ("600", Var("v8"));
  EXPECT_EQ(0, Map()->view.left);
  EXPECT_EQ(600, Map()->view.right);
  EXPECT_FALSE(Map()->zOrderOn);
  EXPECT_FALSE(Map()->edgeScrollOn);
  EXPECT_FALSE(Map()->restNoticeOn);
  EXPECT_EQ(&InGameScreen::PaintRail, Map()->drawHook1);
  // The cast proves the kind of handler behind mapInput. The checks after it close the circle: the
  // map names the handler as its listener, and the handler points back at the map.
  auto* handler = dynamic_cast<MapInputHandler*>(gInGameScreen->mapInput.get());
  ASSERT_NE(nullptr, handler);
  EXPECT_EQ(handler, Map()->listener);
  EXPECT_EQ(Map(), handler->Map());

  // One handler serves every map; freeing the map only unbinds it.
  Run("MapCreate");
  EXPECT_EQ(handler, gInGameScreen->mapInput.get());
  EXPECT_EQ(Map(), handler->Map());
  Run("MapFree");
  EXPECT_EQ(handler, gInGameScreen->mapInput.get());
  EXPECT_EQ(nullptr, handler->Map());
}

TEST_F(MapFunctionsTest, MapSaveNeedsANameTheFirstTimeAndKeepsIt) {
  Run("MapSave");
  EXPECT_EQ((std::vector<std::string>{"Saving map..", "No map is available."}), NewLog());
  Run("MapCreate");
  NewLog();
  Run("MapSave");
  EXPECT_EQ((std::vector<std::string>{"Saving map..", "Full path needed to save first time."}), NewLog());
  Run("MapSave mymap.map");
  EXPECT_EQ((std::vector<std::string>{"Saving map..", "Map saved: mymap.map"}), NewLog());
  const std::string first = folder_->Read("mymap.map");
  // Pins the length of an empty map's file, so a change to the format that alters it shows up
  // here. It is also the baseline for the growth check below.
  EXPECT_EQ(72u, first.size());
  Run("ObjCreate red 10 10");
  Run("MapSave");
  EXPECT_EQ("Map saved: mymap.map", NewLog().back());
  // The second save was given no name. That this file grew by the added block proves the
  // remembered name was used.
  EXPECT_GT(folder_->Read("mymap.map").size(), first.size());
  Run("MapSave a b");
  // Index 1, because "Saving map.." is logged before the arguments are counted.
  EXPECT_EQ("Invalid number of arguments, got: 2, expected: 1", NewLog().at(1));
}

TEST_F(MapFunctionsTest, AFailedSaveKeepsTheMapsNameAndAnOutsideNameIsRefused) {
  Run("MapCreate");
  // Writing a file below "taken.map" turns that name into a folder, so opening it as a file must
  // fail.
  folder_->Write("taken.map/inside", "a folder stands where the map would go");
  Run("MapSave taken.map");
  EXPECT_EQ("Error opening file: taken.map", NewLog().back());
  Run("MapSave");
  // The failed save did not leave its name on the map, so a save without a name is still turned
  // down.
  EXPECT_EQ("Full path needed to save first time.", NewLog().back());

  Run("MapSave good.map");
  Run("MapSave taken.map");
  // Same rule for a map that already has a name: the failed attempt does not replace good.map.
  EXPECT_EQ("good.map", Map()->fileName);
  // An absolute path into the test's own folder, so that Exists can look there afterwards for a
  // file written despite the refusal.
  const std::string outside = folder_->Path() + "abs.map";
  for (const std::string& name : {std::string("..\\up.map"), std::string("../up.map"), outside}) {
    NewLog();
    Run("MapSave " + name);
    EXPECT_EQ("Refused file name outside the program folder: " + name, NewLog().back());
  }
  EXPECT_FALSE(folder_->Exists("abs.map"));
  EXPECT_EQ("good.map", Map()->fileName);
}

TEST_F(MapFunctionsTest, MapLoadTriesTheNameThenUnderDataMapsThenWithTheExtension) {
  SaveLevel("data\\maps\\level1.map");
  SetCurrentScreen(gInGameScreen);
  NewLog();
  Run("MapLoad level1");
  const std::vector<std::string> log = NewLog();
  // The result -1 means that no listed line is missing and that they came in this order. The three
  // tries are level1, data\maps\level1 and data\maps\level1.map; the first that can be read wins.
  EXPECT_EQ(-1, FirstMissingInOrder(log, {"Loading map..", "File not extracted: level1",
                                          "File not extracted: data\\maps\\level1",
                                          "Map loaded: data\\maps\\level1.map", "Cached surfaces: 0"}))
      << testing::PrintToString(log);
  ASSERT_NE(nullptr, Map());
  EXPECT_EQ(3u, Map()->Objects().size());
  EXPECT_EQ(kStateWaiting, gInGameScreen->GetState());
  // The map keeps the name that worked, not the one typed, so a later save or reload goes straight
  // to the right file.
  EXPECT_EQ("data\\maps\\level1.map", Map()->fileName);
  EXPECT_EQ(0, Map()->view.left);
  EXPECT_EQ(0, Map()->view.top);
  Run("GetVar map.env");
  EXPECT_EQ(std::vector<std::string>{"map.env is uw"}, NewLog());
  EXPECT_EQ("Level one", Var("map.name"));
  EXPECT_EQ("600", Var("v7"));
}

TEST_F(MapFunctionsTest, AMapThatIsNotThereLeavesTheMapShownAndOnlyLogs) {
  SetCurrentScreen(gInGameScreen);
  Run("MapCreate");
  Run("ObjCreate red 10 10");
  GameMap* edited = Map();
  // Playing differs from the waiting state a successful load sets, so a failed load that touched
  // the state would be noticed below.
  gInGameScreen->SetState(kStatePlaying);
  NewLog();
  Run("MapLoad data\\maps\\x.map");
  const std::vector<std::string> log = NewLog();
  EXPECT_EQ((std::vector<std::string>{"Loading map..", "File not extracted: data\\maps\\x.map",
                                      "File not extracted: data\\maps\\x.map",
                                      "File not extracted: data\\maps\\x.map",
                                      "Failed to load map: data\\maps\\x.map"}),
            log);
  EXPECT_EQ(edited, Map());
  EXPECT_EQ(1u, Map()->Objects().size());
  EXPECT_EQ(kStatePlaying, gInGameScreen->GetState());
  EXPECT_EQ(0, progress_.bestPlayerEntries);
  EXPECT_TRUE(IsCurrentScreen(gInGameScreen));
  // Every start of the loading clock must be matched by a stop, also when the load fails; a count
  // above zero here would mean a clock left running.
  EXPECT_EQ(0, gClockNesting);

  // Reload of a map that was never saved tries the empty name, and the map stays.
  NewLog();
  Run("Reload");
  EXPECT_EQ(-1, FirstMissingInOrder(NewLog(), {"Loading map..", "File not extracted: ",
                                               "File not extracted: data\\maps\\",
                                               "File not extracted: data\\maps\\.map",
                                               "Failed to load map: data\\maps\\.map"}));
  EXPECT_EQ(edited, Map());
  EXPECT_EQ(0, progress_.bestPlayerEntries);

  // Only a level start ends the game over it.
  EXPECT_FALSE(LoadMap("nosuch", true));
  // With true as second argument the same failure goes further: the map is freed and the best
  // player entry is opened, once.
  EXPECT_EQ(1, progress_.bestPlayerEntries);
  EXPECT_EQ(nullptr, Map());
}

// A file that arrives whole and still does not read as a map: the old map is gone by
// then, so the player is sent back to the main menu instead of a black screen.
TEST_F(MapFunctionsTest, AWholeFileThatIsNoMapSendsThePlayerBackToTheMenu) {
  // The test compares only the identity of this screen, so its overrides can stay empty.
  struct Menu : Screen {
    void Create() override {}
    void Arrange() override {}
    void Show() override {}
    void Hide() override {}
    void Think() override {}
  } menu;
  gInGameScreen->menuScreen = &menu;
  const std::string bytes = "this is no map at all";
  // The checksum is made to fit these bytes, so the file passes that test and fails only when it
  // is read as a map. With a wrong checksum the old map would have stayed.
  ASSERT_TRUE(SaveWithChecksum(folder_->Path() + "nomap.map", bytes.data(), bytes.size()));
  SetCurrentScreen(gInGameScreen);
  Run("MapCreate");
  NewLog();
  Run("MapLoad nomap.map");
  // The order matters: the first "Map deleted." is the old map, gone before the contents are found
  // to be bad. The last one follows the failure and clears up after it.
  EXPECT_EQ(-1, FirstMissingInOrder(NewLog(), {"Loading map..", "Map deleted.", "File is corrupted: nomap.map",
                                               "Failed to load map: data\\maps\\nomap.map", "Map deleted."}));
  EXPECT_EQ(nullptr, Map());
  EXPECT_TRUE(IsCurrentScreen(&menu));
  EXPECT_EQ(0, progress_.bestPlayerEntries);
  // The menu is a local object, so the pointer must not outlive this test.
  gInGameScreen->menuScreen = nullptr;
}

TEST_F(MapFunctionsTest, AMapWithoutABackgroundGetsSpace) {
  Run("MapCreate");
  Run("MapSave plain.map");
  Run("MapLoad plain.map");
  NewLog();
  Run("GetVar map.env");
  EXPECT_EQ(std::vector<std::string>{"map.env is space"}, NewLog());
  EXPECT_EQ("space", Map()->Properties().GetValue("env"));
  ASSERT_NE(nullptr, gInGameScreen->environment);
  EXPECT_EQ("space", gInGameScreen->environment->Name());

  // Switched off: no background, but the property is filled in all the same.
  gNoEnv = true;
  Run("MapLoad plain.map");
  // Put back straight after the load, since the flag is global and the next load here needs
  // backgrounds switched on.
  gNoEnv = false;
  EXPECT_EQ(nullptr, gInGameScreen->environment);
  EXPECT_EQ("space", Map()->Properties().GetValue("env"));

  // A name no background has: play goes on without one.
  Run("SetVar map.env nowhere");
  Run("MapSave plain.map");
  Run("MapLoad plain.map");
  // Unlike a missing name, an unknown one is not replaced by space: the property keeps "nowhere"
  // and just the background is absent.
  EXPECT_EQ(nullptr, gInGameScreen->environment);
  EXPECT_EQ("nowhere", Var("map.env"));
  Run("MapFree");
  EXPECT_EQ(nullptr, gInGameScreen->environment);
}

TEST_F(MapFunctionsTest, MapLoadWithoutANameChangesNothing) {
  Run("MapCreate");
  GameMap* before = Map();
  NewLog();
  Run("MapLoad");
  EXPECT_EQ((std::vector<std::string>{"Loading map..", "Invalid number of arguments, got: 0, expected: 1"}), NewLog());
  EXPECT_EQ(before, Map());
  EXPECT_EQ(0, gClockNesting);
}

TEST_F(MapFunctionsTest, ASavedMapLoadsAndSavesAgainByteForByte) {
  SaveLevel("t.map");
  Run("MapLoad t.map");
  ASSERT_NE(nullptr, Map());
  const std::vector<GameMapObject*>& objects = Map()->Objects();
  ASSERT_EQ(3u, objects.size());
  EXPECT_EQ("red", objects[0]->className);
  EXPECT_EQ("slider", objects[1]->className);
  EXPECT_EQ("blue", objects[2]->className);
  EXPECT_EQ(200, objects[1]->x);
  EXPECT_EQ(150, objects[1]->y);
  EXPECT_EQ("3", objects[1]->GetProperties()->GetValue("movedir"));
  // Loading advances the object counter past the saved one by the objects it made;
  // with the counter put back, the writer must give back every byte it read.
  EXPECT_EQ(3u + 3u, gObjectCounter);
  // The counter is stored at the front of the file. Left at 6, it would make t2.map differ from
  // t.map although the objects are the same.
  gObjectCounter = 3;
  Run("MapSave t2.map");
  EXPECT_EQ(folder_->Read("t.map"), folder_->Read("t2.map"));

  // Reload reads the file again: an object added since is gone.
  Run("ObjCreate red 1 1");
  Run("Reload");
  EXPECT_EQ(3u, Map()->Objects().size());
  // Reload follows the name of the last save, so it read t2.map and not the t.map first loaded.
  EXPECT_EQ("t2.map", Map()->fileName);

  std::string bytes = folder_->Read("t.map");
  // Flips a single bit and keeps the length, so it is the checksum that must catch the damage.
  // That happens before the old map is freed, which is why the shown map survives.
  bytes[10] = static_cast<char>(bytes[10] ^ 0x40);
  folder_->Write("t.map", bytes);
  NewLog();
  GameMap* shown = Map();
  Run("MapLoad t.map");
  EXPECT_EQ(-1, FirstMissingInOrder(NewLog(), {"Loading map..", "File is corrupted: t.map",
                                               "Failed to load map: data\\maps\\t.map"}));
  EXPECT_EQ(shown, Map());  // a damaged file leaves the map shown, as a missing one does
}

TEST_F(MapFunctionsTest, MapFreeLeavesNoMapNoMirrorAndAHiddenScreen) {
  Run("MapCreate");
  Run("SetVar map.env uw");
  Run("ObjCreate red 10 10");
  NewLog();
  Run("MapFree");
  EXPECT_EQ(std::vector<std::string>{"Map deleted."}, NewLog());
  EXPECT_EQ(nullptr, Map());
  EXPECT_EQ("", Var("map.env"));
  EXPECT_FALSE(gInGameScreen->UndoPending());
  EXPECT_EQ(kStateIdle, gInGameScreen->GetState());
  Run("MapFree");
  EXPECT_EQ(std::vector<std::string>{"No map is available."}, NewLog());
  // With no map this is silent, whereas a second MapFree logs a line.
  Run("MapTiles 1 2 3");
  EXPECT_TRUE(NewLog().empty());
}

// The clock's thread draws images from the cache that freeing a map empties: the
// clock of a load starts only once the old map and its images are gone.
TEST_F(MapFunctionsTest, TheLoadingClockStartsAfterTheOldMapIsFreed) {
  SaveLevel("c.map");
  Run("MapCreate");
  Run("ObjCreate red 5 5");
  // A value no real nesting can have. The block created above writes the current nesting here when
  // it is deleted: 0 means no clock was running, a positive number that it started too early, and
  // -1 that the block was never deleted.
  TestBlock::clockNestingAtDeletion = -1;
  Run("MapLoad c.map");
  EXPECT_EQ(0, TestBlock::clockNestingAtDeletion);
  EXPECT_EQ(0, gClockNesting);
}

TEST_F(MapFunctionsTest, ConvertSavesEveryListedMapAgainAndOnlyLogsAMissingOne) {
  SaveLevel("data\\maps\\a.map");
  SaveLevel("data\\maps\\b.map");
  const std::string a = folder_->Read("data/maps/a.map"), b = folder_->Read("data/maps/b.map");
  // The list holds one good map, a blank line and a name with no file. a.map is left out on
  // purpose and must keep its bytes.
  folder_->Write("Data\\Text\\maplist.txt", "data\\maps\\b.map\r\n\r\nmissing\r\n");
  SetCurrentScreen(gInGameScreen);

  Run("MapCreate");
  NewLog();
  Run("Convert");
  // Convert loads the listed maps itself, so it refuses to start while a map is open.
  EXPECT_EQ(std::vector<std::string>{"Free current map before this operation."}, NewLog());
  Run("MapFree");
  Run("Convert");
  // Written again: the same body, with the counter advanced by the three objects the load made.
  const std::string converted = folder_->Read("data/maps/b.map");
  // Stops the test on a length mismatch, as the next line cuts both files by the length of the
  // first.
  ASSERT_EQ(b.size(), converted.size());
  // Leaves out the first four bytes, where the counter sits, and the last four. In a file of 72
  // bytes this would compare bytes 4 to 67.
  EXPECT_EQ(b.substr(4, b.size() - 8), converted.substr(4, b.size() - 8));
  // Compares the lowest byte of the counter; the cast lets the sum wrap as a single byte does.
  EXPECT_EQ(static_cast<char>(b[0] + 3), converted[0]);
  EXPECT_EQ(a, folder_->Read("data/maps/a.map"));
  EXPECT_EQ(nullptr, Map());
  EXPECT_EQ(0, progress_.bestPlayerEntries);
  EXPECT_TRUE(IsCurrentScreen(gInGameScreen));
}

TEST_F(MapFunctionsTest, LevelAndNextLevelMoveThroughTheOpenPack) {
  SaveLevel("data\\maps\\p0.map");
  SaveLevel("data\\maps\\p1.map");
  SaveLevel("data\\maps\\p2.map");

  // Outside a pack nothing happens to the map being edited.
  Run("MapCreate");
  GameMap* edited = Map();
  NewLog();
  Run("Level 1");
  Run("NextLevel");
  EXPECT_EQ((std::vector<std::string>{"No level pack is open.", "No level pack is open."}), NewLog());
  EXPECT_EQ(edited, Map());
  EXPECT_TRUE(progress_.saves.empty());

  // Filling the list of maps is what opens the pack. Levels count from 0, so "Level 2" loads p2,
  // the last of the three.
  progress_.maps = {"p0", "p1", "p2"};
  Run("Level 2");
  ASSERT_NE(nullptr, Map());
  EXPECT_EQ("data\\maps\\p2.map", Map()->fileName);
  EXPECT_EQ(2, progress_.level);
  Run("Level");
  EXPECT_EQ("Invalid number of arguments, got: 0, expected: 1", NewLog().back());

  // On the last level only the progress is saved.
  Run("NextLevel");
  // A single entry shows two things: NextLevel on the last level saved once, and the jump made by
  // "Level 2" saved nothing.
  EXPECT_EQ(std::vector<bool>{true}, progress_.saves);
  EXPECT_EQ("data\\maps\\p2.map", Map()->fileName);
  Run("Level 0");
  Run("NextLevel");
  EXPECT_EQ(1, progress_.level);
  EXPECT_EQ("data\\maps\\p1.map", Map()->fileName);
}

}  // namespace
}  // namespace scripttest

namespace scripttest {
namespace {

// One recorded call of the display set-up. The defaulted comparison covers all five fields, so
// whole lists of calls can be compared at once.
struct SetupCall {
  int32_t width, height, bpp;
  bool windowed, d3d;
  bool operator==(const SetupCall&) const = default;
};
std::vector<SetupCall> gSetups;
int gSetupFailures = 0;  // the next this many set-ups fail

// Stands in for the real display set-up through the screen's displaySetup pointer. The call is
// recorded before the failure is decided, so failed attempts appear in gSetups too. With
// gSetupFailures at 1, the first call returns false and the second true.
bool FakeSetup(int32_t w, int32_t h, int32_t bpp, bool windowed, bool d3d, bool* cameUpWindowed) {
  gSetups.push_back({w, h, bpp, windowed, d3d});
  *cameUpWindowed = windowed;
  if (gSetupFailures > 0) {
    --gSetupFailures;
    return false;
  }
  return true;
}

class CdsTest : public MapFunctionsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, so that the values below are the ones the test starts from.
    MapFunctionsTest::SetUp();
    gInGameScreen->displaySetup = &FakeSetup;
    gSetups.clear();
    gSetupFailures = 0;
    gWindowed = true;
    gUseD3D = true;
    gScreenWidth = 800;
    gScreenHeight = 600;
    gBitsPerPixel = 16;
  }
  void TearDown() override {
    gWindowed = false;
    gBitsPerPixel = 16;
    MapFunctionsTest::TearDown();
  }
};

TEST_F(CdsTest, ThreeArgumentsChangeTheDepthOnlyAndFourSetUpAnySizeOnce) {
  Run("cds 1024 768 32");
  // The 1024 by 768 typed is ignored: the size comes from the settings, 800 by 600, and the depth
  // alone is taken over and kept.
  EXPECT_EQ((std::vector<SetupCall>{{800, 600, 32, true, true}}), gSetups);
  EXPECT_EQ(32, gBitsPerPixel);
  EXPECT_EQ("800", Var("v9"));
  EXPECT_EQ("600", Var("v10"));

  gSetups.clear();
  Run("cds 640 480 16 1");
  // With a fourth argument the size given is used for this one set-up, while the stored depth and
  // v9 stay as they were.
  EXPECT_EQ((std::vector<SetupCall>{{640, 480, 16, true, true}}), gSetups);
  EXPECT_EQ(32, gBitsPerPixel);  // the settings stay
  EXPECT_EQ("800", Var("v9"));

  gSetups.clear();
  NewLog();
  Run("cds 1 2");
  EXPECT_TRUE(gSetups.empty());
  EXPECT_EQ("Invalid number of arguments, got: 2, expected: 3", NewLog().at(0));
  Run("cds 800 600 288");  // no depth fits: refused, never taken as 32
  // 288 is 256 + 32, so cut down to one byte it would pass for 32. It must arrive as 0 instead.
  EXPECT_EQ(0, gSetups.at(0).bpp);
}

TEST_F(CdsTest, TheDepthKeptIsTheOneSetUpSoTheDisplaySwitchNeverCutsIt) {
  // Cut to one byte these would become 232, 248 and 32, numbers that look like a depth but were
  // never asked for.
  for (const char* depth : {"1000", "-8", "288"}) {
    SCOPED_TRACE(depth);
    gSetups.clear();
    // Each round leaves 0 behind, so the depth is reset; otherwise the check below could pass on
    // the value of the round before.
    gBitsPerPixel = 16;
    Run(std::string("cds 800 600 ") + depth);
    ASSERT_EQ(1u, gSetups.size());
    EXPECT_EQ(0, gSetups.back().bpp);
    EXPECT_EQ(gSetups.back().bpp, gBitsPerPixel);
    // Windowed now: the switch goes full screen with the depth kept.
    ui_->ui.windowed = true;
    gInGameScreen->ToggleDisplayMode();
    ASSERT_EQ(2u, gSetups.size());
    EXPECT_FALSE(gSetups.back().windowed);
    // The switch builds its set-up from the stored depth, so the 0 must come through unchanged.
    EXPECT_EQ(0, gSetups.back().bpp);
  }
}

TEST_F(CdsTest, AFailedSetUpFallsBackToFullScreenAndASecondFailureEndsTheGame) {
  Run("MapCreate");
  gSetupFailures = 1;
  Run("cds 800 600 7");
  // The request itself goes out first, with depth 7. After its failure comes one fallback: full
  // screen, 16 bits, no 3D, at the size in the settings. The fallback's depth is the one kept, not
  // the 7.
  EXPECT_EQ((std::vector<SetupCall>{{800, 600, 7, true, true}, {800, 600, 16, false, false}}), gSetups);
  EXPECT_EQ(16, gBitsPerPixel);
  EXPECT_FALSE(gWindowed);  // full screen came up, and that is what is written back
  EXPECT_EQ(0, Map()->view.left);

  // Must exist before the command runs: it turns the fatal exit into a FatalExitSignal the test
  // can catch.
  ScopedFatalExitCatcher catcher;
  // Two failures use up both the request and the fallback, and there is no third attempt.
  gSetupFailures = 2;
  NewLog();
  EXPECT_THROW(Run("cds 800 600 32"), FatalExitSignal);
  EXPECT_EQ("Unable to init ddraw.", NewLog().at(0));
}

}  // namespace
}  // namespace scripttest
