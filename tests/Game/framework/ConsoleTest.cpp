// The console: command dispatch, words and expansion, recording, scripts, loops, creation test.
#include <algorithm>

#include "EngineMp3.h"
#include "EngineText.h"
#include "FrameworkFixture.h"
#include "GameConsole.h"
#include "GameVar.h"

namespace {

// One entry for each call that reached a registered function, in order. It outlives a test, so
// SetUp clears it.
std::vector<std::string> gCalls;
int gQuits = 0;

// Joins the words with "|" so that a word holding a blank stays apart from two words: SetVar a "b
// c" gives "call|a|b c". The function's own name is not among the words, so a bare tick gives just
// "call".
void Spy(std::vector<std::string>* args) {
  std::string line = "call";
  for (const auto& a : *args) line += "|" + a;
  gCalls.push_back(line);
}

// Fails for every class, as ObjCreate does for an unknown one.
void FailingCreate(std::vector<std::string>* args) {
  // Leaves a different mark than Spy, so the order of creations and other calls can be checked.
  // The blank in v1 is how the failure is reported.
  gCalls.push_back("create");
  GetGlobalProperties().SetProperty("v1", " ");
}

void CountQuit() { ++gQuits; }

class ConsoleTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    gCalls.clear();
    gQuits = 0;
    GameConsole::SetQuitHandler(&CountQuit);
    GetGlobalProperties().RegisterFunction("SetVar", &Spy);
    GetGlobalProperties().RegisterFunction("MapLoad", &Spy);
    GetGlobalProperties().RegisterFunction("concat", &Spy);
    GetGlobalProperties().RegisterFunction("tick", &Spy);
    GetGlobalProperties().RegisterFunction("ObjCreate", &FailingCreate);
  }
  void TearDown() override {
    // The handler is held by the class, not by console_, and would stay set after this test.
    GameConsole::SetQuitHandler(nullptr);
    FrameworkTest::TearDown();
  }
  // Built anew for each test, so recorded lines and the autoexec flag do not carry over.
  GameConsole console_;
};

TEST_F(ConsoleTest, LinesReachTheirCommandOrFunction) {
  struct Case {
    std::string line;
    std::vector<std::string> calls;
    std::string log;  // a line the log must hold afterwards ("" for none)
    int quits;
  };
  // "exit" and "quit" must match the whole line exactly; other forms are treated as function
  // calls, which is why the log shows "func" in front of them. Function names ignore case: mapload
  // reaches MapLoad. In the concat case !(undefined) expands to an empty word, which ends the list
  // before b, so no words arrive.
  const std::vector<Case> cases = {
      {"exit", {}, "Exit.", 1},
      {"quit", {}, "Exit.", 1},
      {"exit now", {}, "Unknown command: func exit now", 0},
      {"Exit", {}, "Unknown command: func Exit", 0},
      {"#comment", {}, "", 0},
      {" #x", {}, "Name of script function is missed.", 0},
      {"func  MapLoad x", {}, "Name of script function is missed.", 0},
      {"MapLoad level1", {"call|level1"}, "", 0},
      {"func MapLoad level1", {"call|level1"}, "", 0},
      {"mapload a b c", {"call|a|b|c"}, "", 0},
      {"SetVar a \"b c\" ", {"call|a|b c"}, "", 0},
      {"SetVar a  b", {"call|a"}, "", 0},             // two blanks: an empty word ends the list
      {"SetVar \"a b", {"call|a b"}, "", 0},          // an open quote runs to the end
      {"SetVar a\tb c", {"call|a\tb|c"}, "", 0},      // a tab is an ordinary character
      {"concat !(undefined) b", {"call"}, "", 0},
      {"nosuch 1", {}, "Unknown command: func nosuch 1", 0},
      {"ss", {}, "", 0},  // no display, no picture: nothing is claimed saved
      {"execute a", {}, "Executing console script: a", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    gCalls.clear();
    gQuits = 0;
    gLog->ClearLines();
    console_.Execute(c.line);
    EXPECT_EQ(gCalls, c.calls);
    EXPECT_EQ(gQuits, c.quits);
    // An empty log entry demands complete silence, not merely the absence of one message.
    if (c.log.empty())
      EXPECT_EQ(gLog->LineCount(), 0u);
    else
      EXPECT_TRUE(LogHas(c.log));
  }
}

TEST_F(ConsoleTest, ArgumentsExpandFromGlobalVariables) {
  GetGlobalProperties().SetProperty("map.env", "uw");
  const std::string bad = "Invalid syntax of variable value, should be !(varname) or !(objname.varname)";
  struct Case {
    std::string arg, result;
    bool message;
  };
  // Length decides whether bad syntax is reported: "!abc" and "!(ab" have four characters and log
  // the message, while "!ab", "!()" and "!(a" have three and pass unchanged in silence. An unset
  // variable is no error and gives an empty word.
  const std::vector<Case> cases = {
      {"!(map.env)", "uw", false}, {"!(MAP.ENV)", "uw", false}, {"!(unset)", "", false},
      {"!abc", "!abc", true},      {"!ab", "!ab", false},       {"!()", "!()", false},
      {"!(ab", "!(ab", true},  {"!(a", "!(a", false},        {"plain", "plain", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    gLog->ClearLines();
    EXPECT_EQ(console_.ExpandArgument(c.arg), c.result);
    EXPECT_EQ(LogHas(bad), c.message);
  }
  console_.Execute("SetVar x !(map.env) y");
  EXPECT_EQ(gCalls.back(), "call|x|uw|y");
}

TEST_F(ConsoleTest, RecordedLinesReplayAsAScript) {
  // Runs before startrec and so must be missing from rec.con.
  console_.Execute("MapLoad early");
  console_.Execute("startrec");
  EXPECT_TRUE(LogHas("Commands saving started."));
  console_.Execute("# not recorded");
  console_.Execute("MapLoad one");
  console_.Execute("func SetVar a 1");
  console_.Execute("endrec rec.con");
  EXPECT_TRUE(LogHas("Saving commands to: rec.con"));
  // Both spellings are saved in one form: a line typed without "func" gains it, and a line that
  // had it does not get a second.
  EXPECT_EQ(folder_->Read("rec.con"), "func MapLoad one\r\nfunc SetVar a 1\r\n");

  // The commands already ran once while being recorded; only the replay is to be compared.
  gCalls.clear();
  console_.Execute("exec rec.con");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"call|one", "call|a|1"}));
}

TEST_F(ConsoleTest, FileCommandsStayInsideTheProgramFolder) {
  for (const char* line : {"exec ../outside.con", "exec /etc/hostname", "endrec ../rec.con",
                           "endrec /tmp/rec.con", "mp3add ../x.mp3"}) {
    SCOPED_TRACE(line);
    gLog->ClearLines();
    console_.Execute(line);
    // rfind with position 0 can match only at the start of the string, so this asks whether the
    // last log line begins with the refusal.
    EXPECT_EQ(gLog->Line(gLog->LineCount() - 1).rfind("Refused file name outside the program folder: ", 0), 0u);
  }
}

TEST_F(ConsoleTest, LoopsNestAndRunTheirBodies) {
  folder_->Write("loops.con", "loop 3\r\nloop 2\r\ntick\r\ntick again\r\nendloop\r\nendloop\r\ntick last\r\n");
  console_.Execute("exec loops.con");
  // 3 outer passes of 2 inner passes with 2 ticks make 12, and the tick after the loops makes 13.
  // Pairing an endloop with the wrong loop would change the sum.
  EXPECT_EQ(gCalls.size(), 13u);
  EXPECT_EQ(gCalls.back(), "call|last");
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "call|again"), 6);

  gCalls.clear();
  // A count of zero or below skips the body, and the script goes on after its endloop.
  folder_->Write("none.con", "loop 0\r\ntick\r\nendloop\r\nloop -1\r\ntick\r\nendloop\r\n");
  console_.Execute("exec none.con");
  EXPECT_TRUE(gCalls.empty());

  folder_->Write("open.con", "loop 2\r\ntick\r\n");
  console_.Execute("exec open.con");
  // The endloop is looked for before the first pass, so an unclosed loop runs none of its body.
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(LogHas("Script Error: endloop not found."));
}

TEST_F(ConsoleTest, RunawayScriptsAreCutOff) {
  folder_->Write("self.con", "tick\r\nexec self.con\r\n");
  console_.Execute("exec self.con");
  // Each level ticks once before it calls itself, so the ticks count the levels that were let in.
  EXPECT_EQ(gCalls.size(), static_cast<size_t>(GameConsole::kMaxDepth));
  EXPECT_TRUE(LogHas("Script Error: scripts nested too deep."));

  gCalls.clear();
  // No function is called here, so the passes of the loops must themselves use up the budget for
  // the run to end.
  folder_->Write("long.con", "loop 2000000000\r\nloop 2000000000\r\nendloop\r\nendloop\r\n");
  console_.Execute("exec long.con");
  EXPECT_TRUE(LogHas("Script Error: too many lines, script stopped."));
}

// A loop over an exec of its own file nests 32 deep with 1000 passes at every level: each
// exec reads and parses a file and logs a line, so their number is bounded, not just the
// lines run.
TEST_F(ConsoleTest, ExecsInsideAScriptCountAgainstItsBudget) {
  folder_->Write("r.con", "loop 1000\r\nexec r.con\r\nendloop\r\n");
  console_.Execute("exec r.con");
  EXPECT_LE(LogCount("Executing console script: r.con"), static_cast<size_t>(GameConsole::kMaxExecsPerRun) + 1);
  // The stop has to unwind through all nested scripts and loops, yet it is reported once, not once
  // per level.
  EXPECT_EQ(LogCount("Script Error: too many lines, script stopped."), 1u);

  // Every exec also pays for the lines it reads.
  std::string big;
  // A thousand lines per file, so the line budget divided by 1000 gives the number of reads it can
  // pay for. Comments cost as much as commands.
  for (int i = 0; i < 1000; ++i) big += "# filler line\r\n";
  folder_->Write("big.con", big);
  folder_->Write("many.con", "loop 1000\r\nexec big.con\r\nendloop\r\n");
  console_.Execute("exec many.con");
  EXPECT_LE(LogCount("Executing console script: big.con"), static_cast<size_t>(GameConsole::kMaxLinesPerRun / 1000) + 1);
  // The log was not cleared in between: one message comes from r.con and one from many.con.
  EXPECT_EQ(LogCount("Script Error: too many lines, script stopped."), 2u);

  // A new run starts with a whole budget.
  folder_->Write("ok.con", "tick\r\n");
  gCalls.clear();
  console_.Execute("exec ok.con");
  EXPECT_EQ(gCalls.size(), 1u);
}

TEST_F(ConsoleTest, CreationTestDropsFailedCreationLinesFromTheFile) {
  // Turns the creation test on through a global property; the exec below then rewrites the script
  // it runs.
  GetGlobalProperties().SetProperty("CreationTest", "1");
  folder_->Write("make.con",
                 "objcreate nosuch 10 10\r\nObjCreate nosuch 10 10\r\n# objcreate note\r\n"
                 "tick after\r\n");
  console_.Execute("exec make.con");
  EXPECT_TRUE(LogHas("Creation command failed: objcreate nosuch 10 10. It will be deleted."));
  EXPECT_EQ(folder_->Read("make.con"), "ObjCreate nosuch 10 10\r\n# objcreate note\r\ntick after\r\n");
  // Both creation lines ran and failed, though only the lower-case one was dropped from the file.
  // Removing it must not make the run skip the line that moves up.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"create", "create", "call|after"}));
}

TEST_F(ConsoleTest, ALoopBodyLosesItsFailedCreationForTheLaterPassesOnly) {
  GetGlobalProperties().SetProperty("CreationTest", "1");
  const std::string script = "loop 2\r\nobjcreate nosuch 1 1\r\ntick\r\nendloop\r\n";
  folder_->Write("inloop.con", script);
  console_.Execute("exec inloop.con");
  // Pass 1 runs the failing line and then the line that moved into its place; pass 2
  // runs what is left of the body. A body has no file, so the script stays as it was.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"create", "call", "call"}));
  // One message for two passes: the line is gone from the body before pass 2 starts.
  EXPECT_EQ(LogCount("Creation command failed: objcreate nosuch 1 1. It will be deleted."), 1u);
  EXPECT_EQ(folder_->Read("inloop.con"), script);
}

TEST_F(ConsoleTest, ScriptLinesAreRecordedAsTheyRunAfterTheirExecLine) {
  folder_->Write("inner.con", "tick a\r\n# note\r\nloop 2\r\ntick !(who)\r\nendloop\r\nexit\r\n");
  GetGlobalProperties().SetProperty("who", "b");
  console_.Execute("startrec");
  console_.Execute("exec inner.con");
  console_.Execute("quit");
  console_.Execute("endrec out.con");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"call|a", "call|b", "call|b"}));
  // One from the exit inside the script, one from the typed quit. The handler only counts, so the
  // console goes on taking commands.
  EXPECT_EQ(gQuits, 2);
  // Loop passes are recorded once each, unexpanded; comments, exit, quit and the
  // recording commands themselves are not.
  EXPECT_EQ(folder_->Read("out.con"),
            "exec inner.con\r\nfunc tick a\r\nfunc tick !(who)\r\nfunc tick !(who)\r\n");
  // The exec line, tick a and two loop passes. A successful endrec keeps the lines too.
  EXPECT_EQ(console_.Recorder().Count(), 4u);

  // A file that cannot be written keeps what was recorded.
  folder_->Write("blocked", "a file where a folder should be");
  console_.Execute("endrec blocked/out.con");
  EXPECT_TRUE(LogHas("Saving commands to: blocked/out.con"));
  EXPECT_TRUE(LogHas("Failed to open file: blocked/out.con"));
  EXPECT_EQ(console_.Recorder().Count(), 4u);
}

TEST_F(ConsoleTest, MusicCommandsDriveThePlaylist) {
  // The mp3 commands reach the player through this global, so it must exist before the first of
  // them and is deleted at the end.
  gMp3 = new EngineMp3();
  console_.Execute("mp3add song.mp3");
  EXPECT_TRUE(LogHas("Added to playlist: Data\\Sound\\song.mp3"));
  EXPECT_EQ(gMp3->Playlist(), std::vector<std::string>{"Data\\Sound\\song.mp3"});
  console_.Execute("mp3clear");
  EXPECT_TRUE(LogHas("Playlist is empty."));
  EXPECT_TRUE(gMp3->Playlist().empty());
  console_.Execute("mp3setvolume -500");
  EXPECT_TRUE(LogHas("Changed mp3 volume to: -500"));
  console_.Execute("mp3getbalance");
  EXPECT_EQ(gLog->Line(gLog->LineCount() - 1).rfind("mp3 balance is: ", 0), 0u);
  // Any other "mp3" line plays its word 1 at once and leaves the playlist empty.
  console_.Execute("mp3add kept.mp3");
  // The missing file does not matter here: the playlist is emptied anyway, dropping kept.mp3.
  console_.Execute("mp3play missing.mp3");
  EXPECT_TRUE(gMp3->Playlist().empty());
  EXPECT_FALSE(LogHas("Added to playlist: Data\\Sound\\missing.mp3"));
  gLog->ClearLines();
  console_.Execute("clear");
  EXPECT_EQ(gLog->LineCount(), 0u);
  // All seven commands of this test, "clear" included, though startrec was never given. Lines are
  // kept from the beginning, and startrec drops those gathered before it, as "MapLoad early" shows
  // above.
  EXPECT_EQ(console_.Recorder().Count(), 7u);
  delete gMp3;
  gMp3 = nullptr;
}

TEST_F(ConsoleTest, AutoexecRunsOnce) {
  folder_->Write("autoexec.con", "tick auto\r\n");
  console_.RunAutoexec();
  // The second call must find the flag set and leave the script alone; otherwise "call|auto" would
  // appear twice.
  console_.RunAutoexec();
  EXPECT_EQ(gCalls, std::vector<std::string>{"call|auto"});
  EXPECT_TRUE(console_.AutoexecDone());
}

}  // namespace
