// The console: built-in commands, recording, scripts with loops, script-function calls.
#include "GameConsole.h"

#include <vector>

#include "EngineLog.h"
#include "EngineText.h"
#include "EngineUtils.h"
#include "GameUiServices.h"
#include "GameVar.h"
#include "platform/messages.h"
#include "platform/paths.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Game\\GameConsole";

namespace {

// A handler, once set, takes the place of the window route. Both values belong to the process, not
// to one console, so they outlast any GameConsole object.
void (*gQuitHandler)() = nullptr;
uint32_t gQuitWindow = 0;  // the main window, set at start-up (main thread only)

// Matches at position 0 only and does not ask for a word boundary: "execute x" passes the test for
// "exec" too.
bool BeginsWith(const std::string& line, const char* prefix) {
  return line.rfind(prefix, 0) == 0;
}

// A file named by a console line must stay inside the program folder.
bool SafeName(const std::string& name) {
  if (platform::IsSafeRelativeName(name)) return true;
  LogAt(kLogSource, __LINE__, "Refused file name outside the program folder: ", name);
  return false;
}

// The program ends through the main window's close handling, as a click on its
// close box would end it.
void RequestQuit() {
  if (gQuitHandler)
    gQuitHandler();
  else if (gQuitWindow)
    platform::PostMessage(gQuitWindow, platform::msg::Close, 0, 0);
}


}  // namespace

void GameConsole::SetQuitHandler(void (*handler)()) { gQuitHandler = handler; }
void GameConsole::SetQuitWindow(uint32_t window) { gQuitWindow = window; }

// The recorder exists from construction on, since Recorder() and Execute dereference it unchecked.
// The destructor is defined here because the header only declares EngineText, and unique_ptr needs
// the full type to delete it.
GameConsole::GameConsole() : recorder_(std::make_unique<EngineText>()) {}
GameConsole::~GameConsole() = default;

// Words count from 0, the command itself, so Word(line, 1) is the first argument, already
// expanded.
std::string GameConsole::Word(const std::string& line, unsigned n) const {
  std::string word;
  GetWord(line, n, word);
  return ExpandArgument(word);
}

// The shortest form is "!(a)", four characters; anything shorter passes through unchanged and
// unlogged. For "!(hp)" the size is 5, so substr(2, 2) yields "hp". The value is not expanded
// again, and an unknown name gives an empty string.
std::string GameConsole::ExpandArgument(const std::string& argument) const {
  if (argument.size() < 4 || argument[0] != '!') return argument;
  if (argument[1] == '(' && argument.back() == ')')
    return GetGlobalProperties().GetValue(argument.substr(2, argument.size() - 3));
  LogAt(kLogSource, __LINE__,
          "Invalid syntax of variable value, should be !(varname) or !(objname.varname)");
  return argument;
}

// Depth 0 means a new top-level run, and only then do the counters restart; nested scripts and
// loop bodies share them. A refused entry leaves depth_ unchanged, so Leave may be called only
// after Enter returned true.
bool GameConsole::Enter() {
  if (depth_ == 0) {
    linesThisRun_ = 0;
    execsThisRun_ = 0;
    budgetReported_ = false;
  }
  if (depth_ >= kMaxDepth) {
    LogAt(kLogSource, __LINE__, "Script Error: scripts nested too deep.");
    return false;
  }
  ++depth_;
  return true;
}

void GameConsole::Leave() { --depth_; }

// The answer stays true for the rest of the run, which makes each enclosing RunScript stop in
// turn, while the flag keeps the log to one message.
bool GameConsole::OverBudget() {
  if (linesThisRun_ < kMaxLinesPerRun) return false;
  if (!budgetReported_)
    LogAt(kLogSource, __LINE__, "Script Error: too many lines, script stopped.");
  budgetReported_ = true;
  return true;
}

// Built-in commands are tested before script functions, several by prefix alone. A script function
// whose name starts with "exec", "endrec" or "mp3" is therefore reached only with "func " in
// front.
void GameConsole::Execute(const std::string& line) {
  if (BeginsWith(line, "#")) return;
  if (line == "exit" || line == "quit") {
    LogAt(kLogSource, __LINE__, "Exit.");
    RequestQuit();
    return;
  }
  if (BeginsWith(line, "exec")) {
    recorder_->AddLine(line);
    std::string file = Word(line, 1);
    if (!SafeName(file)) return;
    // Reading a file costs far more than running a line: inside a running script every
    // exec and every line it reads count against the run's budget.
    if (depth_ > 0) {
      if (OverBudget()) return;
      if (++execsThisRun_ > kMaxExecsPerRun) {
        // The file limit is enforced through the line limit: raising the count to its maximum ends
        // the outer scripts as well, not just this exec. The call that follows is there to log the
        // stop.
        linesThisRun_ = kMaxLinesPerRun;
        OverBudget();
        return;
      }
    }
    EngineText script;
    script.Load(file);
    // A 500-line file costs 500 here and then one more for each non-empty line it runs. At depth 0
    // nothing is added, because Enter is about to zero the counter.
    if (depth_ > 0) linesThisRun_ += static_cast<long>(script.Count());
    LogAt(kLogSource, __LINE__, "Executing console script: ", file);
    RunScript(script);
    return;
  }
  // No flag says that recording is on: commands are added to the recorder at all times, and this
  // merely empties it. Saving with "endrec" leaves the recorded lines in place.
  if (line == "startrec") {
    recorder_->Clear();
    LogAt(kLogSource, __LINE__, "Commands saving started.");
    return;
  }
  if (BeginsWith(line, "endrec")) {
    std::string file = Word(line, 1);
    LogAt(kLogSource, __LINE__, "Saving commands to: ", file);
    if (SafeName(file)) recorder_->Save(file);
    return;
  }
  if (BeginsWith(line, "mp3")) {
    recorder_->AddLine(line);
    RunMp3Command(line);
    return;
  }
  if (line == "clear") {
    recorder_->AddLine(line);
    UiServices().ClearLogLines();
    return;
  }
  if (line == "ss") {
    recorder_->AddLine(line);
    // Claimed only for a picture that really reached the disk.
    if (UiServices().Screenshot()) LogAt(kLogSource, __LINE__, "Screenshot saved.");
    return;
  }
  CallFunctionLine(line);
}

// The plain form must stay last: any other line starting with "mp3" lands there and plays the file
// named by its first argument.
void GameConsole::RunMp3Command(const std::string& line) {
  if (BeginsWith(line, "mp3getvolume")) {
    LogAt(kLogSource, __LINE__, "mp3 volume is: ", IntToString(UiServices().MusicVolume()));
  } else if (BeginsWith(line, "mp3getbalance")) {
    LogAt(kLogSource, __LINE__, "mp3 balance is: ", IntToString(UiServices().MusicBalance()));
  } else if (BeginsWith(line, "mp3setvolume")) {
    const std::string value = Word(line, 1);
    UiServices().MusicSetVolume(StringToInt(value));
    LogAt(kLogSource, __LINE__, "Changed mp3 volume to: ", value);
  } else if (BeginsWith(line, "mp3setbalance")) {
    const std::string value = Word(line, 1);
    UiServices().MusicSetBalance(StringToInt(value));
    LogAt(kLogSource, __LINE__, "Changed mp3 balance to: ", value);
  } else if (BeginsWith(line, "mp3begin")) {
    UiServices().MusicPlayList();
    LogAt(kLogSource, __LINE__, "Playlist is playing.");
  } else if (BeginsWith(line, "mp3clear")) {
    UiServices().MusicClearPlaylist();
    LogAt(kLogSource, __LINE__, "Playlist is empty.");
  } else if (BeginsWith(line, "mp3add")) {
    const std::string file = Word(line, 1);
    // The check is made on the name as given, before the sound folder is put in front.
    if (!SafeName(file)) return;
    const std::string path = "Data\\Sound\\" + file;
    UiServices().MusicAddFile(path);
    LogAt(kLogSource, __LINE__, "Added to playlist: ", path);
  } else {
    const std::string file = Word(line, 1);
    if (!SafeName(file)) return;
    UiServices().MusicPlayFile("Data\\Sound\\" + file);
  }
}

void GameConsole::CallFunctionLine(const std::string& given) {
  // A bare "give sword 2" becomes "func give sword 2", so the name is word 1 and the arguments
  // start at word 2 in both spellings. The recorder gets this full form.
  std::string line = BeginsWith(given, "func") ? given : "func " + given;
  recorder_->AddLine(line);
  std::string name = Word(line, 1);
  if (name.empty()) {
    LogAt(kLogSource, __LINE__, "Name of script function is missed.");
    return;
  }
  std::vector<std::string> args;
  for (unsigned n = 2;; ++n) {
    std::string word;
    GetWord(line, n, word);
    word = ExpandArgument(word);
    // The first empty word ends the list, whether the line ran out or a variable expanded to
    // nothing.
    if (word.empty()) break;
    args.push_back(std::move(word));
  }
  if (!GetGlobalProperties().CallFunction(name, &args))
    LogAt(kLogSource, __LINE__, "Unknown command: ", line);
}

namespace {

// The creation test looks only at lines that call the object-creation function;
// a comment or another command that merely mentions it is never dropped.
bool IsCreationCall(const std::string& line) {
  if (line.find("objcreate") == std::string::npos) return false;
  if (BeginsWith(line, "objcreate ") || line == "objcreate") return true;
  return BeginsWith(line, "func objcreate");
}

}  // namespace

// Loops run by recursion: the body is copied into a script of its own and passed back to this
// method, so each loop level uses one level of kMaxDepth. After a successful Enter, errors leave
// by break, not return, so that Leave still runs.
void GameConsole::RunScript(EngineText& script) {
  if (!Enter()) return;
  const size_t n = script.Count();
  // Read once per call: a script that changes CreationTest affects only the scripts and loop
  // bodies started after that.
  const bool creationTest = GetGlobalProperties().GetValue("CreationTest") == "1";
  size_t i = 0;
  while (i < n) {
    if (OverBudget()) break;
    const std::string line = script.Get(static_cast<uint32_t>(i));
    if (BeginsWith(line, "loop")) {
      int depth = 0;
      size_t end = i + 1;
      bool found = false;
      for (; end < script.Count(); ++end) {
        const std::string& body = script.Get(static_cast<uint32_t>(end));
        if (BeginsWith(body, "endloop")) {
          if (depth == 0) {
            found = true;
            break;
          }
          --depth;
        } else if (BeginsWith(body, "loop")) {
          ++depth;
        }
      }
      if (!found) {
        LogAt(kLogSource, __LINE__, "Script Error: endloop not found.");
        break;
      }
      // Evaluated once, before the first pass, so a body that changes the variable does not change
      // the number of passes. Zero or a negative count skips the body.
      int count = StringToInt(Word(line, 1));
      linesThisRun_ += static_cast<long>(end - i);  // the body is copied once per loop entered
      // Being a copy, the body can lose a line to the creation test for its later passes while the
      // enclosing script keeps it.
      EngineText body;
      for (size_t k = i + 1; k < end; ++k) body.AddLine(script.Get(static_cast<uint32_t>(k)));
      // Every pass counts against the budget, so even an empty body cannot spin for ever.
      for (int pass = 0; pass < count && !OverBudget(); ++pass) {
        ++linesThisRun_;
        RunScript(body);
      }
      i = end + 1;
      continue;
    }
    if (!line.empty()) {
      ++linesThisRun_;
      Execute(line);
    }
    // Tested right after Execute, while v1 still holds what the call left there; a single space
    // counts as a failed creation.
    if (creationTest && IsCreationCall(line) && GetGlobalProperties().GetValue("v1") == " ") {
      LogAt(kLogSource, __LINE__, "Creation command failed: " + line + ". It will be deleted.");
      script.RemoveLine(static_cast<uint32_t>(i));
      script.SaveIfNamed();
      // The index stays put because the next line has moved into the removed one's place.
      continue;
    }
    ++i;
  }
  Leave();
}

void GameConsole::RunAutoexec() {
  if (autoexecDone_) return;
  // Set before the run, so a nested call cannot start it again, and a run that fails is not
  // repeated.
  autoexecDone_ = true;
  Execute("exec autoexec.con");
}
