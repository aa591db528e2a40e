// The loader's start and end, run whole: the log, the boxes and the exit codes.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "LoaderRun.h"

namespace {

// The log of a start that succeeds, up to the choice of the module. No PLINKAR_OS_VERSION is set
// for it, which is why the system counts as unknown.
const std::vector<std::string> kStartLines = {
    "======= WinMain =======", "Checking operating system version...", "Unknown OS, let's try to continue..",
    "It's Ok.", "Checking app instance...", "..Done.", "Initializing COM...", "..Done.",
    "Creating main window...", "..Done.", "App activated.", "====== Init application ======="};

// The first list is taken by value, so appending to it leaves kStartLines as it was.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const char kBoxFlags[] = "flags=0x40030";  // topmost, warning icon, OK

// Builds the whole record line of a box, to be compared for equality. Owner 1 is the main window,
// so this fits only boxes shown once that window exists; earlier ones have owner 0.
std::string Box(const std::string& text) {
  return std::string("messagebox owner=1 ") + kBoxFlags + " caption=\"Application Error\" text=\"" + text +
         "\" answer=1";
}

}  // namespace

// Compares the complete log, so a line added, dropped or moved anywhere between start and end
// fails here. The other tests look only at the parts they are about.
TEST(Loader, NoParamsRunsTheDefaultModuleWithTheWholeLog) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  run.Script("50 close\n");
  LoaderResult r = run.Run();
  ASSERT_EQ(r.exitCode, 0);
  std::vector<std::string> expected = Join(kStartLines, {
      "No params - using default module.", "Loading module: " + run.Folder() + "Game.so",
      "======= End of Init application =======", "======= Main Loop =======",
      "======= got WM_CLOSE =======", "App terminating...", "..Done.", "======= end of WM_CLOSE =======",
      "======= End of Loop =======", "======= Free application =======", "App freeing...", "..Done.",
      "======= End of Free application =======", "Finalization COM...", "..Done.",
      "======= End of WinMain ======="});
  EXPECT_EQ(r.log, expected);
  // Every line ends in CR LF on disk.
  EXPECT_EQ(r.logBytes.substr(r.logBytes.size() - 2), "\r\n");
  // Thinking runs many times, but the module records a run of such calls as one line. In the
  // window's rect below, the top is (768 - 30) / 2 = 369, and the left is the half of 1024 - 105,
  // 459.5, taken as 460.
  EXPECT_TRUE(InOrder(r.record, {"call Init 1", "call Thinking", "call Free"}));
  // The plate window: centred on the 1024 x 768 desktop, borderless and topmost.
  EXPECT_TRUE(Contains(r.record,
                       "create window=1 class=\"Plinkar2_Loader\" title=\"Plinkar 2\" rect=460,369,105,30 "
                       "style=0x80000000 exstyle=0x8"));
}

// The argument is a bare file name, and the logged path shows the program's folder put before it.
TEST(Loader, ANamedModuleIsTakenFromTheLoadersFolder) {
  LoaderRun run;
  run.AddModule("RecordModule", "Other.so");
  run.Script("20 close\n");
  LoaderResult r = run.Run({"Other.so"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(Contains(r.log, "No params - using default module."));
  EXPECT_TRUE(Contains(r.log, "Loading module: " + run.Folder() + "Other.so"));
  EXPECT_TRUE(Contains(r.record, "call Init 1"));
}

// Failures that end the start: the box first, then the same text logged, then the code.
struct FailedStart {
  // Also becomes the last part of the test's name, so it must be unique and hold only characters
  // that gtest accepts there.
  const char* name;
  const char* module;       // test module copied in as Game.so, or null for none
  std::vector<std::string> args;
  // Expected twice, word for word: in the box and as the last log line.
  const char* text;
};

// gtest finds this by the parameter's type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FailedStart& c, std::ostream* os) { *os << c.name; }

class LoaderFailedStart : public ::testing::TestWithParam<FailedStart> {};

TEST_P(LoaderFailedStart, ShowsTheBoxLogsTheTextAndEndsWithCode1) {
  const FailedStart& c = GetParam();
  LoaderRun run;
  if (c.module) run.AddModule(c.module, "Game.so");
  LoaderResult r = run.Run(c.args);
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_FALSE(r.log.empty());
  EXPECT_EQ(r.log.back(), c.text);
  // Equality with a list of one also proves that no second box was shown.
  EXPECT_EQ(Lines(r.record, "messagebox"), std::vector<std::string>{Box(c.text)});
  EXPECT_FALSE(Contains(r.record, "call Init 1"));
}

// In the last three cases Game.so is in the folder, so a loader that trimmed the name or fell back
// to the default would start and fail the test. The long name has 303 characters even before the
// folder is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderFailedStart,
    ::testing::Values(
        FailedStart{"MissingModule", nullptr, {}, "Failed to load module."},
        FailedStart{"MissingEntryPoint", "NoWheelModule", {}, "API functions not found in module."},
        // Only the program's name goes from the command line: quotes and blanks stay in the name.
        FailedStart{"QuotedName", "RecordModule", {"\"Game.so\""}, "Failed to load module."},
        FailedStart{"TrailingBlank", "RecordModule", {"Game.so "}, "Failed to load module."},
        FailedStart{"TooLongName", "RecordModule", {std::string(300, 'x') + ".so"}, "Failed to load module."}),
    [](const auto& info) { return std::string(info.param.name); });

// Going inactive and active again makes the loader reach for the entry points that may be absent.
// Its own log lines must still appear, and the run must get to its normal end.
TEST(Loader, AModuleWithoutTheOptionalEntryPointsRuns) {
  LoaderRun run;
  run.AddModule("NoOptionalModule", "Game.so");
  run.Script("10 activate 0\n20 activate 1\n30 close\n");
  LoaderResult r = run.Run();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(InOrder(r.log, {"App deactivated.", "App activated.", "======= End of WinMain ======="}));
  EXPECT_TRUE(InOrder(r.record, {"call Init 1", "call Free"}));
}

// The log still closes the init section after the exception, but the loop is never entered and the
// module isn't freed. No script is needed, as the run ends long before the default close.
TEST(Loader, AnExceptionInModuleInitEndsTheStartWithoutTheLoop) {
  LoaderRun run;
  run.AddModule("ThrowModule", "Game.so");
  LoaderResult r = run.Run();
  // A failed start is not reported as success.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(InOrder(r.log, {"Exception in Application::Init", "======= End of Init application ======="}));
  EXPECT_FALSE(Contains(r.log, "======= Main Loop ======="));
  EXPECT_FALSE(Contains(r.record, "call Free"));
}

TEST(Loader, EveryCallThatThrowsIsLoggedAndTheLoopGoesOn) {
  LoaderRun run;
  run.AddModule("ThrowAfterInitModule", "Game.so");
  // One event for each handler, in time order. The single key line has to give both OnKeyDown and
  // OnKeyUp, while Thinking and Paint are expected without any event of their own.
  run.Script(
      "10 key 0x41\n11 mousemove 5 6\n12 lbuttondown 5 6\n13 lbuttonup 5 6\n14 lbuttondblclk 5 6\n"
      "15 rbuttondown 5 6\n16 rbuttonup 5 6\n17 wheel 5 6 120\n18 leave\n19 activate 0\n20 activate 1\n"
      "30 close\n");
  LoaderResult r = run.Run();
  EXPECT_EQ(r.exitCode, 0);
  for (const char* name : {"OnActivate", "OnDeactivate", "OnKeyUp", "OnKeyDown", "OnLButtonDown", "OnLButtonUp",
                           "OnDblClk", "OnRButtonDown", "OnRButtonUp", "OnMouseMove", "OnMouseLeave",
                           "OnMouseWheel", "Thinking", "Paint"}) {
    EXPECT_TRUE(Contains(r.log, std::string("Exception in Application::") + name)) << name;
  }
  // A module that throws while freeing is not called again: the loop ends.
  EXPECT_TRUE(InOrder(r.log, {"App terminating...", "Exception in Application::Terminate",
                              "======= end of WM_CLOSE =======", "======= End of Loop =======",
                              "======= End of WinMain ======="}));
  // The module records the call before it throws, so one line means exactly one call.
  EXPECT_EQ(Lines(r.record, "call Free").size(), 1u);
}

// The module posts the close itself, from its third Thinking. If that were lost, Run would kill
// the loader at the time limit and the exit code would be -1.
TEST(Loader, AModuleThatPostsCloseEndsTheProgram) {
  LoaderRun run;
  run.AddModule("CloseModule", "Game.so");
  run.Script("");  // nothing but the module ends it
  LoaderResult r = run.Run();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(InOrder(r.log, {"======= got WM_CLOSE =======", "======= End of WinMain ======="}));
  EXPECT_TRUE(Contains(r.record, "call Free"));
}

TEST(Loader, ASecondCopyEndsSilentlyAndLeavesTheRunningLogAlone) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  // While this file doesn't exist, the module's Thinking waits inside the call. That keeps the
  // first copy alive in its loop, and its scripted close unhandled, for as long as the test needs.
  std::string release = run.Folder() + "release";
  run.Env("PLINKAR_TEST_HOLD", release);
  run.Script("10 close\n");
  // Start rather than Run, because the two copies have to overlap.
  pid_t first = run.Start();
  // Wait until the first copy runs its loop.
  for (int i = 0; i < 2000 && !Contains(run.Collect(0).log, "======= Main Loop ======="); ++i) usleep(5000);
  // The polling gives up after 2000 tries of 5 ms, about 10 seconds, so the check below is needed
  // to tell a loop that was reached from a wait that ran out. The held copy logs nothing more,
  // which makes this snapshot fit for comparison.
  std::vector<std::string> before = run.Collect(0).log;
  ASSERT_TRUE(Contains(before, "======= Main Loop ======="));

  // Shares folder and environment with the first copy, and so the guard too. Ending because
  // another copy runs counts as success, hence code 0.
  LoaderResult second = run.Run();
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.log, before);  // not deleted, not written to
  EXPECT_TRUE(Lines(second.record, "messagebox").empty());

  // Lets the first copy out of Thinking, after which it handles its close and ends normally.
  testsupport::WriteFile(release, "");
  LoaderResult r = run.Wait(first);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.log.back(), "======= End of WinMain =======");
}

// SIGKILL gives the first copy no chance to clean up, so a guard that relied on an orderly exit
// would keep the next copy from starting.
TEST(Loader, TheGuardGoesWithACrashedCopy) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  std::string release = run.Folder() + "release";
  run.Env("PLINKAR_TEST_HOLD", release);
  pid_t first = run.Start();
  for (int i = 0; i < 2000 && !Contains(run.Collect(0).log, "======= Main Loop ======="); ++i) usleep(5000);
  kill(first, SIGKILL);
  EXPECT_EQ(run.Wait(first).exitCode, 128 + SIGKILL);

  // The hold is still in the environment. Without this file the new copy would wait in Thinking
  // until it was killed.
  testsupport::WriteFile(release, "");
  run.Script("10 close\n");
  LoaderResult r = run.Run();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(Contains(r.log, "======= Main Loop ======="));
}

TEST(Loader, AGuardThatCantBeMadeIsLogged) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  // Replaces the folder set by the constructor with one that doesn't exist. The failure is only
  // logged, with no box, unlike a failed window or module.
  run.Env("PLINKAR_RUNTIME_DIR", run.Folder() + "no/such/folder");
  LoaderResult r = run.Run();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.log.back(), "Failed to create event.");
  EXPECT_TRUE(Lines(r.record, "messagebox").empty());
}

TEST(Loader, AWindowThatCantBeMadeIsShownAndLogged) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  // Makes the headless backend refuse the window. The module must not have been initialised by
  // then.
  run.Env("PLINKAR_HEADLESS_FAIL", "window");
  LoaderResult r = run.Run();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.log.back(), "Failed to create main window.");
  EXPECT_EQ(Lines(r.record, "messagebox").size(), 1u);
  EXPECT_FALSE(Contains(r.record, "call Init 1"));
}

TEST(Loader, AnUnwritableLogShowsEveryLineAsABox) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  // A folder in the log's place can't be opened for writing, not even by root.
  mkdir((run.Folder() + "log.txt").c_str(), 0755);
  // An empty folder could be removed by a plain remove(), which would free the name for a real
  // log. With a file inside, it stays.
  testsupport::WriteFile(run.Folder() + "log.txt/keep", "");
  run.Script("10 close\n");
  LoaderResult r = run.Run();
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> boxes = Lines(r.record, "messagebox");
  // Makes sure that boxes[0] and boxes.back() exist, are different and have more between them.
  ASSERT_GE(boxes.size(), 3u);
  // The first line comes before the main window is made, so its box has no owner; the last one
  // still belongs to window 1.
  EXPECT_EQ(boxes[0], "messagebox owner=0 flags=0x40030 caption=\"Application Error\" text=\"======= WinMain =======\" answer=1");
  EXPECT_EQ(boxes.back(),
            "messagebox owner=1 flags=0x40030 caption=\"Application Error\" text=\"======= End of WinMain =======\" answer=1");
}

// The system check: every row of the table, through the whole program.
struct OsRow {
  const char* version;  // PLINKAR_OS_VERSION
  const char* line;     // null: none
  // False means that the loader stops right after the system check.
  bool runs;
};

void PrintTo(const OsRow& r, std::ostream* os) { *os << r.version; }

class LoaderOsCheck : public ::testing::TestWithParam<OsRow> {};

// A refusal also ends with code 0, so the exit code can't tell the two outcomes apart: the log and
// the module's calls do.
TEST_P(LoaderOsCheck, LogsTheSystemAndRunsOrRefuses) {
  const OsRow& row = GetParam();
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  run.Env("PLINKAR_OS_VERSION", row.version);
  run.Script("10 close\n");
  LoaderResult r = run.Run();
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> head = {"======= WinMain =======", "Checking operating system version..."};
  if (row.line) head.push_back(row.line);
  if (row.runs) {
    head.push_back("It's Ok.");
    EXPECT_TRUE(Contains(r.record, "call Free"));
  } else {
    head.push_back("Sorry, this operating system is not supported.");
    // The refusal is the very last line, with not even the usual end of WinMain after it.
    EXPECT_EQ(r.log.size(), head.size());
  }
  // Must come before the comparison, which would otherwise step past the end of a shorter log.
  ASSERT_GE(r.log.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(r.log.begin(), r.log.begin() + static_cast<long>(head.size())), head);
}

// The rows sit on both sides of each limit: 1.4.0 is refused and 1.4.10 runs, 2.4.0 is refused and
// 2.5.0 runs. A version that matches no known name, such as 1.4.20 or 3.6.1, runs as unknown,
// while "fail" is refused without a system line.
INSTANTIATE_TEST_SUITE_P(
    Table, LoaderOsCheck,
    ::testing::Values(OsRow{"0.3.10", "Microsoft Win32s", false}, OsRow{"1.4.0", "Microsoft Windows 95", false},
                      OsRow{"1.4.10", "Microsoft Windows 98", true}, OsRow{"1.4.90", "Microsoft Windows Me", true},
                      OsRow{"1.4.20", "Unknown OS, let's try to continue..", true},
                      OsRow{"2.3.51", "Microsoft Windows NT", false}, OsRow{"2.4.0", "Microsoft Windows NT", false},
                      OsRow{"2.5.0", "Microsoft Windows 2000", true}, OsRow{"2.5.1", "Whistler", true},
                      OsRow{"2.6.0", "Unknown OS, let's try to continue..", true},
                      OsRow{"3.6.1", "Unknown OS, let's try to continue..", true},
                      OsRow{"fail", nullptr, false}));

// With a normal close, "App terminating..." is logged inside the WM_CLOSE section, before the loop
// ends. Here it has to follow the loop's end, and the module is still freed exactly once.
TEST(Loader, ALoopEndedWithoutCloseStillFreesTheModule) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  run.Script("10 msg 0x0002 0 0\n");  // the window destroyed: Quit follows
  LoaderResult r = run.Run();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(Contains(r.log, "======= got WM_CLOSE ======="));
  EXPECT_TRUE(InOrder(r.log, {"======= End of Loop =======", "App terminating...", "..Done.",
                              "======= Free application =======", "App freeing..."}));
  EXPECT_EQ(Lines(r.record, "call Free").size(), 1u);
}

TEST(Loader, ThePlateIsPaintedOnlyUntilTheModuleIsUp) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  // Paint requests after the start: the module draws the window from then on.
  run.Script("10 msg 0x000F 0 0\n20 msg 0x000F 0 0\n30 close\n");
  LoaderResult r = run.Run();
  ASSERT_EQ(r.exitCode, 0);
  // The one plate of the update right after the window was shown, 105 x 30, and no other.
  EXPECT_EQ(Lines(r.record, "frames "),
            (std::vector<std::string>{"frames count=1 window=1 size=105x30", "frames count=1 window=1 size=105x30"}));
}

// Names whose joined path reaches 260 characters are refused even when the file is there.
TEST(Loader, AModulePathOf260CharactersOrMoreIsRefused) {
  // 259 is the longest path that loads and 260 the shortest that is refused.
  for (size_t length : {259u, 260u}) {
    LoaderRun run;
    const std::string file = "/Game.so";
    // Leaves at least one character for the folder's name and keeps the unsigned subtraction below
    // from wrapping.
    ASSERT_LT(run.Folder().size() + file.size() + 1, length);
    // Pads the path to the exact length. With a program folder of 20 characters, 259 - 20 - 8
    // gives 231 letters, and 20 + 231 + 8 is 259 again.
    std::string folder(length - run.Folder().size() - file.size(), 'd');
    // 255 is the usual limit for a single name on Linux file systems.
    ASSERT_LE(folder.size(), 255u);
    ASSERT_EQ(mkdir((run.Folder() + folder).c_str(), 0755), 0);
    run.AddModule("RecordModule", folder + file);
    run.Script("10 close\n");
    std::string name = folder + file;
    LoaderResult r = run.Run({name});
    ASSERT_EQ((run.Folder() + name).size(), length);
    // Expected for both lengths: the path is logged before it is refused.
    EXPECT_TRUE(Contains(r.log, "Loading module: " + run.Folder() + name)) << length;
    if (length < 260) {
      EXPECT_EQ(r.exitCode, 0) << length;
      EXPECT_TRUE(Contains(r.record, "call Init 1")) << length;
    } else {
      EXPECT_EQ(r.exitCode, 1) << length;
      EXPECT_EQ(r.log.back(), "Failed to load module.") << length;
      EXPECT_FALSE(Contains(r.record, "call Init 1")) << length;
    }
  }
}

// The module's static object sends the messages from its destructor, and only if the module was
// freed before.
TEST(Loader, OnceTerminatedTheWindowAnswersEveryMessageWith1) {
  LoaderRun run;
  run.AddModule("RecordModule", "Game.so");
  run.Script("10 close\n");
  LoaderResult r = run.Run();
  ASSERT_EQ(r.exitCode, 0);
  // The module sends a close and a press to the window while it is being unloaded.
  EXPECT_TRUE(InOrder(r.record, {"call Free", "unload close=1 lbuttondown=1"}));
  // The close sent during the unload must not be logged as a second one.
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "======= got WM_CLOSE ======="), 1);
  // No call may follow Free, so the press didn't reach the module either.
  EXPECT_EQ(Lines(r.record, "call ").back(), "call Free");
}
