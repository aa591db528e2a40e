// Recording and playback: what a recording stores, when events play back, and every way a run ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoManager.h"
#include "EngineChecksum.h"
#include "GameScreenText.h"
#include "GameTestSupport.h"
#include "GameStep.h"
#include "InGameFixture.h"
#include "Screen.h"
#include "SidePanel.h"
#include "TestSupport.h"

namespace {

// Demos are written into a temporary program folder, and the manager is then driven by hand, one
// game step at a time. A run takes its demo names from the list file, checks and decodes each
// demo, loads its map and passes due events to the input handlers, which here append a Played
// entry instead of moving the game. Recording goes the other way: events stamped with the step
// counter are collected and written out on stopping. The global step counter ties both together,
// since an event's offset counts from the step its demo or recording began.
struct Played {
  uint32_t step;
  int type;
  int x;
  int y;
  int delta;
  bool operator==(const Played& o) const {
    return step == o.step && type == o.type && x == o.x && y == o.y && delta == o.delta;
  }
};
std::vector<Played> gPlayed;

// Stamps the entry with the current step, which lets a test check when an event played as well as
// its order. For the key handler the last argument carries the key code.
void Note(int type, int x, int y, int delta) { gPlayed.push_back({gStepCounter, type, x, y, delta}); }

// Appends the CRC of the body, low byte first: 0x11223344 goes out as 44 33 22 11. A file whose
// body and trailer disagree is reported as corrupted.
std::string WithTrailer(const std::vector<uint8_t>& body) {
  std::string bytes(body.begin(), body.end());
  const uint32_t crc = Crc32(body.data(), static_cast<int32_t>(body.size()));
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
  return bytes;
}

DemoEvent At(uint32_t offset, int32_t type, int32_t x, int32_t y, int16_t delta = 0, int16_t key = 0) {
  DemoEvent e;
  e.stepOffset = offset;
  e.event.type = type;
  e.event.x = x;
  e.event.y = y;
  e.event.wheelDelta = delta;
  e.event.keyCode = key;
  return e;
}

class DemoManagerTest : public ::testing::Test {
 protected:
  DemoManagerTest() {
    game.screen->menuScreen = &menu;
    game.progress.maps = {"one"};
    game.functions.build = [](GameMap* map) { map->fileName = "data\\maps\\one.map"; };
    gDemoManager = new DemoManager();
    DemoManager& d = *gDemoManager;
    d.inputHandlers.onLButtonDown = [](int x, int y) { Note(kInputLButtonDown, x, y, 0); };
    d.inputHandlers.onLButtonUp = [](int x, int y) { Note(kInputLButtonUp, x, y, 0); };
    d.inputHandlers.onMouseMove = [](int x, int y) { Note(kInputMouseMove, x, y, 0); };
    d.inputHandlers.onMouseWheel = [](int x, int y, int delta) { Note(kInputMouseWheel, x, y, delta); };
    // Keys and the right button get handlers too, so playing one by mistake would show up in
    // gPlayed.
    d.inputHandlers.onKeyDown = [](int key) { Note(kInputKeyDown, 0, 0, key); };
    d.inputHandlers.onRButtonDown = [](int x, int y) { Note(kInputRButtonDown, x, y, 0); };
    gPlayed.clear();
    // Starting above zero tells offsets from absolute steps: offset 2 has to play at step 102.
    gStepCounter = 100;
    ClearCurrentScreen();
    SetCurrentScreen(&menu);
  }
  ~DemoManagerTest() override {
    gDemoManager->recording = false;
    delete gDemoManager;
    gDemoManager = nullptr;
    ClearCurrentScreen();
    gStepCounter = 0;
  }

  void WriteDemo(const std::string& name, const DemoData& demo) {
    folder.Write("Data\\Demo\\" + name, WithTrailer(EncodeDemo(demo)));
  }
  void WriteList(const std::string& text) { folder.Write("Data\\demo\\demolist.txt", text); }

  // One game step as far as the demo player sees it.
  void Step() {
    // The counter moves first, so an event with offset 1 plays in the first Step after the start.
    ++gStepCounter;
    gDemoManager->Update();
  }

  bool Logged(const std::string& line) const {
    for (const std::string& l : game.ui.ui.logged)
      if (l == line) return true;
    return false;
  }

  // Members are destroyed in reverse order, so the folder outlives the game and the menu. The
  // destructor body has deleted the manager before any of them goes.
  testsupport::TempProgramFolder folder;
  ingametest::InGameFixture game;
  testsupport::StandInScreen menu;  // the main menu
};

DemoData OneClick(const std::string& map = "data\\maps\\one.map") {
  DemoData demo;
  demo.mapName = map;
  demo.events = {At(2, kInputLButtonUp, 10, 20)};
  demo.startX = 300;
  demo.startY = 400;
  return demo;
}

}  // namespace

TEST_F(DemoManagerTest, EveryFailureEndsTheRunOnTheMenuWithNothingWritten) {
  struct Case {
    const char* name;
    const char* list;
    bool writeDemo;
    bool corrupt;
    bool noEvents;
    bool mapFails;
    const char* logged;
  };
  const Case cases[] = {
      {"a listed demo is missing", "a.dem\r\n", false, false, false, false, "File not extracted: Data\\Demo\\a.dem"},
      {"a flipped byte", "a.dem\r\n", true, true, false, false, "File is corrupted: Data\\Demo\\a.dem"},
      {"no events", "a.dem\r\n", true, false, true, false, nullptr},
      {"its map does not load", "a.dem\r\n", true, false, false, true, nullptr},
      {"an empty first line", "\r\na.dem\r\n", true, false, false, false, nullptr},
      {"no list at all", nullptr, false, false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share the folder; without this the last row would find the list and demo of the row
    // before it.
    testsupport::RemoveTree(folder.Path() + "Data");
    if (c.list) WriteList(c.list);
    if (c.writeDemo) {
      DemoData demo = OneClick();
      if (c.noEvents) demo.events.clear();
      std::string bytes = WithTrailer(EncodeDemo(demo));
      // Byte 5 is the second letter of the map name, behind the four-byte length, so 'a' becomes
      // 'A'. The body still has a valid layout, and only the checksum gives the change away.
      if (c.corrupt) bytes[5] ^= 0x20;
      folder.Write("Data\\Demo\\a.dem", bytes);
    }
    game.functions.failLoads = c.mapFails;
    game.progress.bestPlayerEntries = 0;
    game.ui.ui.logged.clear();
    SetCurrentScreen(&menu);
    gDemoManager->StartDemos();
    // Long enough for the click at offset 2 to play if a run had started after all.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_FALSE(gDemoManager->Playing());
    EXPECT_TRUE(IsCurrentScreen(&menu));
    EXPECT_EQ(0, game.progress.bestPlayerEntries);
    EXPECT_TRUE(game.progress.saves.empty());
    EXPECT_TRUE(gPlayed.empty());
    if (c.logged) { EXPECT_TRUE(Logged(c.logged)); }
  }
}

TEST_F(DemoManagerTest, PlaybackResetsTheGameLoadsTheMapAndPutsCursorAndPointerAtTheStart) {
  WriteList("a.dem\r\n");
  WriteDemo("a.dem", OneClick());
  // Both values differ from what a demo starts with, so the checks below fail if the reset is
  // skipped.
  game.screen->SetSpeedLevel(2);
  game.screen->AddScore(700);
  gDemoManager->StartDemos();
  EXPECT_TRUE(gDemoManager->Playing());
  EXPECT_TRUE(IsCurrentScreen(game.screen));
  EXPECT_EQ(1, game.screen->GetDifficulty());
  EXPECT_EQ(0, game.screen->GetScore());
  EXPECT_EQ(3, game.screen->GetLives());
  ASSERT_FALSE(game.functions.loaded.empty());
  EXPECT_EQ("data\\maps\\one.map", game.functions.loaded.back());
  EXPECT_EQ(300, game.ui.ui.CursorPos().x);
  EXPECT_EQ(400, game.ui.ui.CursorPos().y);
  EXPECT_EQ(300, game.ui.ui.mouse.x);
  EXPECT_EQ(400, game.ui.ui.mouse.y);
}

TEST_F(DemoManagerTest, EventsPlayAtTheirStepsAndTheNextDemoStartsInTheStepOfTheLast) {
  DemoData first;
  first.mapName = "data\\maps\\one.map";
  first.events = {At(1, kInputMouseMove, 5, 6),     At(3, kInputLButtonDown, 7, 8),
                  At(3, kInputLButtonUp, 7, 8),     At(3, kInputKeyDown, 0, 0, 0, 0x20),
                  At(4, kInputRButtonDown, 1, 1),   At(5, kInputMouseWheel, 9, 9, -1)};
  DemoData second;
  second.mapName = "data\\maps\\two.map";
  second.events = {At(2, kInputMouseMove, 1, 2)};
  WriteDemo("first.dem", first);
  WriteDemo("second.dem", second);
  WriteList("first.dem\r\nsecond.dem\r\n");
  gDemoManager->StartDemos();
  const uint32_t start = gStepCounter;
  // The first demo ends at offset 5 and the second begins in that same step, so its event at
  // offset 2 plays at 5 + 2 = 7; the eighth Step leaves room for anything extra to show.
  for (int i = 0; i < 8; ++i) Step();
  // Two events of one step both play in it, in their order; keys and the right
  // button are kept in the file but not played.
  const std::vector<Played> want = {
      {start + 1, kInputMouseMove, 5, 6, 0},    {start + 3, kInputLButtonDown, 7, 8, 0},
      {start + 3, kInputLButtonUp, 7, 8, 0},    {start + 5, kInputMouseWheel, 9, 9, -1},
      {start + 7, kInputMouseMove, 1, 2, 0},
  };
  EXPECT_EQ(want, gPlayed);
  // The second demo began in step start + 5 and its map was loaded then.
  EXPECT_EQ((std::vector<std::string>{"data\\maps\\one.map", "data\\maps\\two.map"}), game.functions.loaded);
  EXPECT_TRUE(IsCurrentScreen(&menu));  // and ended at its last event
}

TEST_F(DemoManagerTest, AnEmptySecondLineEndsTheRunAfterTheFirstDemo) {
  WriteDemo("a.dem", OneClick());
  WriteDemo("c.dem", OneClick("data\\maps\\three.map"));
  WriteList("a.dem\r\n\r\nc.dem\r\n");
  gDemoManager->StartDemos();
  // Enough steps for c.dem as well: its click would come at 2 + 2 = 4.
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_EQ(1u, gPlayed.size());
  EXPECT_EQ(1u, game.functions.loaded.size());
  EXPECT_TRUE(IsCurrentScreen(&menu));
  EXPECT_FALSE(gDemoManager->Playing());
}

TEST_F(DemoManagerTest, ARecordingStoresTheMapTheEventsAndTheStartAndRunsAtTheMiddleSpeed) {
  SetCurrentScreen(game.screen);
  // Speed 2 is set so that the drop to 1 on recording is visible; playback starts at 1 too.
  game.screen->StartLevel(kLevelCurrent, 2);
  ASSERT_NE(nullptr, game.screen->map);
  game.ui.ui.SetCursorPos(123, 456);
  gDemoManager->StartRecording(kNewRecordingFile);
  ASSERT_TRUE(gDemoManager->Recording());
  EXPECT_EQ(1, game.screen->GetDifficulty());
  const uint32_t start = gStepCounter;
  // Jumping the counter stands in for played steps, as RecordEvent stores the distance from the
  // start: 4 here, 9 below.
  gStepCounter = start + 4;
  gDemoManager->RecordEvent(MakePointerEvent(kInputMouseMove, 50, 60));
  gStepCounter = start + 9;
  gDemoManager->RecordEvent(MakeKeyEvent(kInputKeyDown, 0x41));
  gDemoManager->StopRecording();
  EXPECT_FALSE(gDemoManager->Recording());

  DemoData want;
  want.mapName = "data\\maps\\one.map";
  want.events = {At(4, kInputMouseMove, 50, 60), At(9, kInputKeyDown, 0, 0, 0, 0x41)};
  want.startX = 123;
  want.startY = 456;
  // Compares the whole file, trailer included, so the recorder must write just the format that
  // WriteDemo builds for playback.
  EXPECT_EQ(WithTrailer(EncodeDemo(want)), folder.Read("Data/Demo/noname.dem"));
  // Said, because it was saved.
  ASSERT_TRUE(game.screen->Side().HasCaption());
  EXPECT_EQ("msg80", game.screen->Side().Caption()->text);
}

TEST_F(DemoManagerTest, ARecordingThatCantBeWrittenIsNotCalledSaved) {
  SetCurrentScreen(game.screen);
  game.screen->StartLevel(kLevelCurrent, 1);
  folder.Write("Data\\Demo\\noname.dem\\in the way", "");  // a folder where the file would go
  gDemoManager->StartRecording(kNewRecordingFile);
  ASSERT_TRUE(gDemoManager->Recording());
  // A caption already up would blur the result, since the test asks only whether one is there
  // after the stop.
  game.screen->Side().ClearCaption();
  gDemoManager->StopRecording();
  EXPECT_FALSE(gDemoManager->Recording());
  EXPECT_TRUE(Logged("Error opening file: Data\\Demo\\noname.dem"));
  EXPECT_FALSE(game.screen->Side().HasCaption());
}

TEST_F(DemoManagerTest, NothingRecordsWithoutAMapFromAFileAndNothingPlaysUnderARecording) {
  SetCurrentScreen(game.screen);
  gDemoManager->StartRecording(kNewRecordingFile);  // no map at all
  EXPECT_FALSE(gDemoManager->Recording());

  game.functions.build = nullptr;  // a map made in the console, never saved
  game.screen->StartLevel(kLevelCurrent, 1);
  ASSERT_NE(nullptr, game.screen->map);
  gDemoManager->StartRecording(kNewRecordingFile);
  EXPECT_FALSE(gDemoManager->Recording());

  game.functions.build = [](GameMap* map) { map->fileName = std::string(300, 'm'); };
  game.screen->StartLevel(kLevelCurrent, 1);
  gDemoManager->StartRecording(kNewRecordingFile);  // a name the file's reader would cut
  EXPECT_FALSE(gDemoManager->Recording());

  game.functions.build = [](GameMap* map) { map->fileName = "data\\maps\\one.map"; };
  game.screen->StartLevel(kLevelCurrent, 1);
  gDemoManager->StartRecording(kNewRecordingFile);
  // The same call with a short file name records, which shows that the refusals above came from
  // the map.
  ASSERT_TRUE(gDemoManager->Recording());
  WriteList("a.dem\r\n");
  WriteDemo("a.dem", OneClick());
  // The list and the demo are valid, so it is the running recording that holds playback back, and
  // it carries on.
  gDemoManager->StartDemos();
  EXPECT_FALSE(gDemoManager->Playing());
  EXPECT_TRUE(gDemoManager->Recording());
}

TEST_F(DemoManagerTest, AFailedLoadDuringPlaybackWritesNoBestPlayers) {
  // The map load itself goes back to the menu; the game it ends was a demo's.
  WriteList("a.dem\r\n");
  WriteDemo("a.dem", OneClick());
  game.functions.failLoads = true;
  gDemoManager->StartDemos();
  // No Step is needed: the load fails inside StartDemos, and the run is over when it returns.
  EXPECT_EQ(0, game.progress.bestPlayerEntries);
  EXPECT_FALSE(gDemoManager->Playing());
}

TEST_F(DemoManagerTest, ARecordingStartedOverTheHelpOrTheGameMenuClosesThemFirst) {
  for (int panel = 0; panel < 2; ++panel) {
    SCOPED_TRACE(panel ? "game menu" : "help");
    SetCurrentScreen(game.screen);
    game.screen->StartLevel(kLevelCurrent, 1);
    // Playing is set first so that the waiting state, checked at the end of the pass, has to be
    // reached by a change.
    game.screen->SetState(kStatePlaying);
    if (panel)
      game.screen->ShowPauseMenu(true);
    else
      game.screen->ToggleHelp(true);
    ASSERT_TRUE(panel ? game.screen->IsGameMenuShown() : game.screen->IsHelpShown());
    gDemoManager->StartRecording(kNewRecordingFile);
    ASSERT_TRUE(gDemoManager->Recording());
    EXPECT_FALSE(game.screen->IsHelpShown());
    EXPECT_FALSE(game.screen->IsGameMenuShown());
    EXPECT_EQ(kStateWaiting, game.screen->GetState());
    // Dropping the flag ends the recording without going through StopRecording, and lets the next
    // pass start one of its own.
    gDemoManager->recording = false;
  }
}
