// Start-up and shutdown: the log lines in order, the first-start question, "game.cfg", a second shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EngineDSound.h"
#include "Environment.h"
#include "GameConsole.h"
#include "EngineDdraw.h"
#include "EngineErrors.h"
#include "EngineGameres.h"
#include "EngineLog.h"
#include "EngineMp3.h"
#include "EngineStrings.h"
#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameInit.h"
#include "GameStep.h"
#include "GameUiButton.h"
#include "ModuleInput.h"
#include "platform/clock.h"
#include "GameMapObject.h"
#include "GameSkin.h"
#include "GameVar.h"
#include "SurfaceManager.h"
#include "platform/display.h"
#include "ModuleGlobals.h"
#include "DemoManager.h"
#include "EngineChecksum.h"
#include "InGameScreen.h"
#include "Screen.h"
#include "ModuleLifecycle.h"
#include "SettingsFile.h"
#include "TestSupport.h"
#include "platform/headless.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace {

// Starts and stops the whole game core on a headless platform, inside a temporary program folder,
// and checks what that leaves in the globals, the log and "game.cfg". The fixture makes a window,
// a test passes its id to ModuleStartUp, and the results are read back from the folder or from the
// shared global pointers. Those globals belong to the process, so a start-up has to be matched by
// ModuleShutDown before the next one. Config files and message box answers must be in place before
// ModuleStartUp, because the files are read and the question is asked inside it.
int32_t Proc(uint32_t, uint32_t, uint32_t, int32_t) { return 0; }

using testsupport::FirstMissingInOrder;

class ModuleLifecycleTest : public ::testing::Test {
 protected:
  // Some tests also call this by hand in mid-test to get a new window for a second start. That
  // works because it first lets go of the window it made before, and it leaves folder_ and its
  // files untouched.
  void SetUp() override {
    windowHolder_.reset();  // before the reset: window ids start again after it
    platform::ResetHeadless();
    windowHolder_ = std::make_unique<testsupport::HeadlessWindow>(105, 30, &Proc);
    window_ = windowHolder_->Id();
    ASSERT_NE(0u, window_);
  }
  // An ASSERT that fails leaves the test body early with the core still running. The flag check
  // closes it here, so the next test does not start on top of live singletons.
  void TearDown() override {
    if (gModuleInitialized) ModuleShutDown();
    platform::ResetHeadless();
    platform::ResetHeadlessDisplay();
  }

  // Reads the file again at each call, so it also works after shutdown, when gLog is null. A
  // missing file gives no lines, which is why a test asserts that the list is not empty before
  // taking its last line.
  std::vector<std::string> Log() const { return testsupport::SplitLines(folder_.Exists("log.txt") ? folder_.Read("log.txt") : ""); }

  // Declared before the window holder, so it is destroyed after it: the folder outlives the
  // window.
  testsupport::TempProgramFolder folder_;
  std::unique_ptr<testsupport::HeadlessWindow> windowHolder_;
  uint32_t window_ = 0;
};

TEST_F(ModuleLifecycleTest, FirstStartAsksAndAnswerNoPlaysWindowed) {
  // The answer is queued first because the question comes up inside ModuleStartUp, which returns
  // only after it has been answered.
  platform::PushMessageBoxAnswer(platform::answer::No);
  ModuleStartUp(window_);
  EXPECT_TRUE(gModuleInitialized);
  EXPECT_TRUE(gWindowed);
  EXPECT_EQ(window_, gMainWindow);

  // With no "game.cfg" in the new folder the question is due. Exactly one box must appear, owned
  // by the main window.
  const std::vector<platform::ShownMessageBox> boxes = platform::HeadlessMessageBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(window_, boxes[0].owner);
  EXPECT_EQ("Plinkar 2", boxes[0].caption);
  EXPECT_EQ("Would you like to play in the FULLSCREEN mode?\n(You can always change the mode in the \"SETTINGS\" menu)",
            boxes[0].text);
  // Compared for equality, so an additional flag fails as well as a missing one.
  EXPECT_EQ(platform::mb::YesNo | platform::mb::IconQuestion, boxes[0].flags);
}

TEST_F(ModuleLifecycleTest, AnswerYesPlaysFullScreen) {
  platform::PushMessageBoxAnswer(platform::answer::Yes);
  ModuleStartUp(window_);
  EXPECT_FALSE(gWindowed);
}

TEST_F(ModuleLifecycleTest, LogLinesOfStartUpAndShutDownInOrder) {
  ModuleStartUp(window_);
  ModuleShutDown();
  const std::vector<std::string> want = {
      "======= ENGINE INIT =======",
      "EngineResManager initialization...",
      "Failed to load config: game.cfg",
      "Creating global objects..",
      "DirectSound initialization...",
      "DirectDraw initialization...",
      "DirectDraw initialized successful.",
      "Surface manager initialized.",
      "GameAreaManager initialization...",
      "Skin manager initialized.",
      "======= END =======",
      "Init game stuff...",
      "Game Init...",
      "Done.",
      "Done.",
      // Released in their fixed order, the log last.
      "DirectDraw finalization done.",
      "DirectSound finalization done.",
      "Mp3 finalized successful.",
      "Surface manager finished.",
      "EngineResManager finalization done.",
      "GameAreaManager finalization done.",
      "Skin manager finalization done.",
  };
  // Read after the shutdown, so the closing lines of the singletons are in the file too.
  const std::vector<std::string> log = Log();
  // Gives the index in want of the first line not found in its place, or -1 when the whole
  // sequence is there. The missing "game.cfg" is part of the sequence: it is logged and the
  // start-up goes on.
  const int missing = FirstMissingInOrder(log, want);
  EXPECT_EQ(-1, missing) << (missing >= 0 ? want[missing] : "");
  // The order check alone would accept lines written ahead of the banner; this one does not.
  EXPECT_EQ("======= ENGINE INIT =======", log.front());
  // The pointers must be null and not merely freed, since a later start-up or shutdown in the same
  // process looks at these same globals.
  EXPECT_EQ(nullptr, gLog);
  EXPECT_EQ(nullptr, gConfig);
  EXPECT_EQ(nullptr, gResManager);
  EXPECT_EQ(nullptr, gSound);
  EXPECT_EQ(nullptr, gDdraw);
  EXPECT_EQ(nullptr, gMp3);
  EXPECT_EQ(nullptr, gSurfaceManager);
  EXPECT_EQ(nullptr, gStrings);
  EXPECT_EQ(nullptr, gAreaManager);
  EXPECT_EQ(nullptr, gSkinManager);
  EXPECT_EQ(nullptr, gClassRegistry);
  EXPECT_FALSE(gModuleInitialized);
}

TEST_F(ModuleLifecycleTest, GlobalPropertiesAfterStartUp) {
  ModuleStartUp(window_);
  const PropertySet& globals = GetGlobalProperties();
  EXPECT_EQ("Game", globals.GetString("ProgramMode", ""));
  EXPECT_EQ("800", globals.GetString("v9", ""));
  EXPECT_EQ("600", globals.GetString("v10", ""));
  // The fallback "unset" tells a property that is missing from one that is present with the value
  // "0".
  for (const char* name : {"ShowWayRects", "ShowSpatialRadius", "ShowSelection", "ShowSpatial", "ShowIndex", "ShowInfo"})
    EXPECT_EQ("0", globals.GetString(name, "unset")) << name;
  EXPECT_NE(nullptr, gAreaManager);
  EXPECT_NE(nullptr, gSkinManager);
  EXPECT_NE(nullptr, gClassRegistry);
}

TEST_F(ModuleLifecycleTest, QueuedInputReachesTheUiAtTheNextStep) {
  platform::UseVirtualClock(true);
  ModuleStartUp(window_);
  // A lambda without captures can reach a static local. The separate assignment below is needed
  // because the initializer runs once per process, and a repeated test would otherwise keep the
  // old count.
  static int sActivated = 0;
  sActivated = 0;
  auto* button = new GameButton();
  // The events below use the point 150,120, which lies inside this rectangle.
  button->SetRect(100, 100, 200, 150);
  gAreaManager->Register(button);
  button->Show();
  button->onActivate = [](GameArea*) { ++sActivated; };

  InputMouseMove(150, 120);
  InputLButtonDown(150, 120);
  InputLButtonUp(150, 120);
  EXPECT_EQ(0, sActivated);  // the entry points only queue
  const uint32_t steps = gStepCounter;
  // ThinkModule works with the clock latched by the call before it, so an advance of 20 ms may
  // take effect one round later. The loop ends at the first step and gives up after five rounds.
  for (int i = 0; i < 5 && gStepCounter == steps; ++i) {
    platform::AdvanceVirtualClock(20);
    ThinkModule();
  }
  // One step has to deliver the move, the press and the release together, giving a single
  // activation.
  EXPECT_EQ(steps + 1, gStepCounter);
  EXPECT_EQ(1, sActivated);
  EXPECT_EQ(150, gDdraw->cursor.position.x);
  EXPECT_EQ(120, gDdraw->cursor.pointer.y);
}

TEST_F(ModuleLifecycleTest, LosingTheWindowMutesAndGettingItBackUnmutes) {
  ActivateModule();  // before start-up: nothing to touch
  DeactivateModule();
  ModuleStartUp(window_);
  ASSERT_NE(nullptr, gSound);
  DeactivateModule();
  EXPECT_TRUE(gSound->Muted());
  ActivateModule();
  EXPECT_FALSE(gSound->Muted());
}

TEST_F(ModuleLifecycleTest, ADisplayThatCannotBeSetUpEndsTheGame) {
  // Turns the fatal exit into a FatalExitSignal exception, so that the test process lives on to
  // look at the result.
  ScopedFatalExitCatcher catcher;
  platform::InjectDisplayFailure(platform::DisplayOp::CreateDisplay, platform::DisplayResult::Generic, 0, 100);
  // Starts at 0, so the 1 expected below can come only from the caught signal.
  int exitCode = 0;
  try {
    ModuleStartUp(window_);
  } catch (const FatalExitSignal& signal) {
    exitCode = signal.exitCode;
  }
  // Cleared before the checks, so an ASSERT that fails cannot leave the failure armed for the next
  // test.
  platform::ClearDisplayFailures();
  EXPECT_EQ(1, exitCode);
  // The flag stays false when start-up is cut short, so TearDown will not shut down a half-built
  // core. That leaves the freeing to this test.
  EXPECT_FALSE(gModuleInitialized);
  const std::vector<std::string> log = Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ("Exit with error.", log.back());
  EXPECT_EQ(log.end(), std::find(log.begin(), log.end(), "======= END ======="));
  // The real process ends here and leaves its singletons to the system; the test goes on in this
  // process, so it frees what the start-up made before it stopped.
  delete gDdraw;
  gDdraw = nullptr;
  delete gSound;
  gSound = nullptr;
  delete gConfig;
  gConfig = nullptr;
  delete gResManager;
  gResManager = nullptr;
  // The log goes last, as in the ordinary shutdown.
  delete gLog;
  gLog = nullptr;
}

TEST_F(ModuleLifecycleTest, ASecondShutDownDoesNothing) {
  ModuleStartUp(window_);
  ModuleShutDown();
  // The whole text is compared, so a single additional line from the second call would fail the
  // test.
  const std::string before = folder_.Read("log.txt");
  ModuleShutDown();
  EXPECT_EQ(before, folder_.Read("log.txt"));
  EXPECT_EQ(nullptr, gLog);
}

// A shutdown before start-up finished (the loader caught an exception from it) only
// says so, and leaves the log and everything else where it is.
TEST_F(ModuleLifecycleTest, AShutDownBeforeStartUpFinishedOnlySaysSo) {
  // Only the log is made by hand; gModuleInitialized is still false, which is the state of a
  // start-up that broke off.
  gLog = new EngineLog("log.txt");
  ModuleShutDown();
  ASSERT_NE(nullptr, gLog);
  const std::vector<std::string> log = Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ("Game core already destroyed.", log.back());
  // No settings are written either, so a broken start does not create a config file that the next
  // start would take for a real one.
  EXPECT_FALSE(folder_.Exists("game.cfg"));
  delete gLog;
  gLog = nullptr;
}

TEST_F(ModuleLifecycleTest, FirstStartWritesTheAnswerAndShutDownTheMode) {
  // The answer No shows up as windowed_mode 1 at shutdown. The key ask_fullscreen 0 does not hold
  // the answer; it says that the question is settled.
  platform::PushMessageBoxAnswer(platform::answer::No);
  ModuleStartUp(window_);
  // Saved at once, so a crash later never asks again.
  EXPECT_EQ("ask_fullscreen 0\r\n", folder_.Read("game.cfg"));
  ModuleShutDown();
  // The file made by the question now gets the profile too, so the next start opens it.
  EXPECT_EQ("ask_fullscreen 0\r\nprofile Player\r\nwindowed_mode 1\r\n", folder_.Read("game.cfg"));

  // The second start asks nothing and plays as it was left.
  platform::ResetHeadless();
  // Gives the second start a new window while folder_ stays the same, so it finds the "game.cfg"
  // written above.
  SetUp();
  ModuleStartUp(window_);
  EXPECT_TRUE(platform::HeadlessMessageBoxes().empty());
  EXPECT_TRUE(gWindowed);
  const std::vector<std::string> log = Log();
  EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "Reading config file.."));
}

TEST_F(ModuleLifecycleTest, ConfigKeysAndDefaults) {
  struct Case {
    const char* name;
    const char* file;  // null: no "game.cfg"
    int bpp;
    // In the rows with a file, windowed comes from the file or its default; in the row without one
    // it comes from the answer No. The last field says whether the question must appear.
    bool windowed, noEnv, showFps, allowConsole, useD3D, msgLocation, asked;
  };
  const Case cases[] = {
      {"no file: defaults, and the question", nullptr, 16, true, false, false, false, true, false, true},
      {"every key, any case",
       "Ask_Fullscreen 0\r\nBits_Per_Pixel 32\r\nSHOW_FPS 1\r\nno_env 1\r\nallow_console 1\r\n"
       "Use_d3d 0\r\nwindowed_mode 1\r\nMsg_Location 1\r\n",
       32, true, true, true, true, false, true, false},
      {"comments, and '=' is no separator",
       "# settings\r\nask_fullscreen 0\r\nShow_Fps=1\r\nwindowed_mode 0\r\nno_env 7\r\n",
       16, false, true, false, false, true, false, false},
      {"a later line wins", "ask_fullscreen 0\r\nbits_per_pixel 32\r\nbits_per_pixel 16\r\n",
       16, false, false, false, false, true, false, false},
  };
  // In the third row "Show_Fps=1" is read as one unknown word, so showFps stays false, while
  // "no_env 7" shows that a value other than 1 also switches a flag on. The fourth row has no
  // windowed_mode key and no question, which gives full screen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per row, because the shutdown at the end of a row writes a "game.cfg" that the next
    // row must not find.
    testsupport::TempProgramFolder folder;
    platform::ResetHeadless();
    SetUp();
    if (c.file) folder.Write("game.cfg", c.file);
    // Pushed for each row, though only the row without a file is expected to ask.
    platform::PushMessageBoxAnswer(platform::answer::No);
    ModuleStartUp(window_);
    EXPECT_EQ(c.bpp, gBitsPerPixel);
    EXPECT_EQ(c.windowed, gWindowed);
    EXPECT_EQ(c.noEnv, gNoEnv);
    EXPECT_EQ(c.showFps, gShowFps);
    EXPECT_EQ(c.allowConsole, gAllowConsole);
    EXPECT_EQ(c.useD3D, gUseD3D);
    // Read through gLog, so it has to come before the shutdown, which sets that pointer to null.
    EXPECT_EQ(c.msgLocation, gLog->MsgLocation());
    EXPECT_EQ(c.asked ? 1u : 0u, platform::HeadlessMessageBoxes().size());
    EXPECT_EQ(800, gScreenWidth);
    EXPECT_EQ(600, gScreenHeight);
    ModuleShutDown();
  }
}

}  // namespace

namespace {

TEST_F(ModuleLifecycleTest, ARecordingRunningAtShutDownIsSavedBeforeTheScreensGo) {
  ModuleStartUp(window_);
  // The manager is made by start-up. The recording is set up by hand in its fields, with one key
  // event at step 3, so no play is needed.
  DemoManager& demo = *gDemoManager;
  demo.recording = true;
  demo.demoFileName = kNewRecordingFile;
  demo.mapName = "data\\maps\\test.map";
  demo.events = {DemoEvent{3, MakeKeyEvent(kInputKeyDown, 65)}};
  // Saved with the in-game screen current: the notice still finds its screen.
  SetCurrentScreen(gInGameScreen);
  ModuleShutDown();
  ASSERT_TRUE(folder_.Exists("Data/Demo/noname.dem"));
  const std::string bytes = folder_.Read("Data/Demo/noname.dem");
  // Checked before decoding, so a damaged file stops the test here. The checksum takes the last 4
  // bytes, which is why DecodeDemo below is given the size less 4.
  ASSERT_TRUE(VerifyBufferChecksum(bytes.data(), static_cast<uint32_t>(bytes.size())));
  DemoData read;
  ASSERT_TRUE(DecodeDemo(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size() - 4), &read));
  EXPECT_EQ("data\\maps\\test.map", read.mapName);
  ASSERT_EQ(1u, read.events.size());
  EXPECT_EQ(3u, read.events[0].stepOffset);

  // Not recording: nothing is written.
  testsupport::RemoveTree(folder_.Path() + "Data");
  ModuleStartUp(window_);
  ModuleShutDown();
  EXPECT_FALSE(folder_.Exists("Data/Demo/noname.dem"));
}

// The mode changed during play is what the next start finds; the other keys stay,
// comments go, keys come out lower case in key order; the current profile is always there.
TEST_F(ModuleLifecycleTest, ShutDownWritesTheModeOfTheMomentAndKeepsTheOtherKeys) {
  struct Case {
    const char* name;
    const char* before;
    bool windowedAtQuit;
    const char* after;
  };
  const Case cases[] = {
      {"switched to full screen", "# mine\r\nAsk_Fullscreen 0\r\nWindowed_Mode 1\r\nProfile Anna\r\n", false,
       "ask_fullscreen 0\r\nprofile Anna\r\nwindowed_mode 0\r\n"},
      {"switched to a window", "ask_fullscreen 0\r\nwindowed_mode 0\r\nshow_fps 1\r\n", true,
       "ask_fullscreen 0\r\nprofile Anna\r\nshow_fps 1\r\nwindowed_mode 1\r\n"},
      {"no key yet", "ask_fullscreen 0\r\n", true, "ask_fullscreen 0\r\nprofile Anna\r\nwindowed_mode 1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempProgramFolder folder;
    platform::ResetHeadless();
    SetUp();
    // Both files are written after SetUp and before the start that reads them. The second row has
    // no profile key, yet "profile Anna" is expected in its result, taken from the list.
    folder.Write("game.cfg", c.before);
    // The main menu keeps the profile only when the profile list holds it.
    folder.Write("Profiles/list.cfg", "Anna\r\n");
    ModuleStartUp(window_);
    EXPECT_TRUE(platform::HeadlessMessageBoxes().empty());
    // Set after the file was read, so the value saved must come from the global at shutdown. In
    // the first row the file says 1, this makes it false, and windowed_mode 0 is written.
    gWindowed = c.windowedAtQuit;  // the in-game display switch
    ModuleShutDown();
    EXPECT_EQ(c.after, folder.Read("game.cfg"));
  }
}

// With Msg_Location 1 every line names the part of the game that wrote it, by the names the
// game's developers use for them (no file extension, the folder where they give one).
TEST_F(ModuleLifecycleTest, MsgLocationNamesTheSourceOfEveryLine) {
  folder_.Write("game.cfg", "Ask_Fullscreen 0\r\nWindowed_Mode 1\r\nMsg_Location 1\r\nNo_Env 1\r\n");
  ModuleStartUp(window_);
  {
    // The block ends the console's life before ModuleShutDown takes the globals away.
    GameConsole console;
    console.Execute("exec nothing.con");
    console.Execute("GetVar v9");
    console.Execute("MapLoad nosuch");
    console.Execute("!bad");
  }
  // Asked for with an unknown name, to bring out the log line of the environment code.
  CreateEnvironment("nowhere", nullptr);
  ModuleShutDown();
  struct Case {
    const char* line;    // the start of the line
    const char* source;  // the name it carries
  };
  const Case cases[] = {
      {"Init game stuff...", "GameModule"},
      {"Game Init...", "Game\\GameInit"},
      {"Looking for user classes definition: ", "Game\\GameInit"},
      {"Project Init...", "GameAPI"},
      {"GameAreaManager initialization...", "Game\\GameUi"},
      {"GameAreaManager finalization done.", "Game\\GameUi"},
      {"Executing console script: nothing.con", "Game\\GameConsole"},
      {"Invalid syntax of variable value", "Game\\GameConsole"},
      {"No map is available.", "core\\Script"},
      {"Loading map..", "core\\Script"},
      {"File not extracted: nosuch", "Game\\GameMap"},
      {"Failed to load map: ", "core\\Script"},
      {"Unknown environment name: nowhere", "core\\Env"},
  };
  const std::vector<std::string> log = Log();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // rfind with position 0 matches at the start of the line only, so the text after the prefix
    // may vary. The first such line is the one checked.
    auto it = std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(c.line, 0) == 0; });
    ASSERT_NE(log.end(), it);
    // The bracket before and the comma after make the name match whole: " (Game\GameUi, " would
    // not be found in a line that carries a longer name.
    EXPECT_NE(std::string::npos, it->find(std::string(" (") + c.source + ", ")) << *it;
  }
}

}  // namespace
