// The map tool: scratch folder, headless start-up, scripts run through the console, maps copied out.
#include "MapTool.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "EngineLog.h"
#include "EnginePaths.h"
#include "GameConsole.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameVar.h"
#include "HeadlessWindow.h"
#include "ModuleLifecycle.h"
#include "ToolFunctions.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder made by the tool carries this file; no other folder is ever emptied.
const char kWorkMark[] = ".maptool-work";
// The scripts' folder, as the scripts name it inside the scratch program folder.
const char kScriptFolder[] = "levels";

// No box asks for full screen, nothing is drawn on a screen, no background moves.
const char kConfig[] =
    "Ask_Fullscreen 0\r\n"
    "Windowed_Mode 1\r\n"
    "No_Env 1\r\n"
    "Use_d3d 0\r\n"
    "Allow_Console 1\r\n";

// Lines that mean a script did not do what it says. A map saved by such a script
// would have holes in it, so the tool stops instead.
const char* const kFailures[] = {
    "Class not found: ",
    "Failed to create instance of class: ",
    "Unknown object class -> cannot create instance of ",
    "Unknown command: ",
    "Invalid number of arguments, got: ",
    "Name of script function is missed.",
    "Invalid syntax of variable value",
    "Empty class name.",
    "No map is available.",
    "Object not found.",
    "No selected object",
    "Not a breakable block: ",
    "Full path needed to save first time.",
    "Failed to load map: ",
    "Error opening file: ",
    "Failed to open file: ",
    "Refused file name outside the program folder: ",
    "Script Error: ",
    "Division by zero",
    "Division overflow",
    kAssertionFailed,
};

// RunScript cuts this prefix off to get the map's name. It is 11 characters long, and sizeof
// counts the closing zero too, hence the "- 1" there.
const char kMapSaved[] = "Map saved: ";

// What a running script may write: the maps under the scratch folder's "Data/maps/", and the
// log, which only ever grows. Everything else (the lent data set, the tool's own files, the
// script copies) is refused before a folder or a byte of it is made, so the writer reports its
// own failure line.
struct Gate {
  std::string maps;  // the maps folder's real path, with a trailing '/'
  std::string log;   // the log's path
  std::vector<std::string> refused;
};
Gate gGate;

// The real path of PATH's deepest part that exists, followed by the rest as written.
std::string RealAsFarAsItGoes(const std::string& path) {
  fs::path existing = fs::path(path).lexically_normal();
  fs::path rest;
  std::error_code ec;
  while (!existing.empty() && !fs::exists(existing, ec)) {
    rest = rest.empty() ? existing.filename() : existing.filename() / rest;
    if (existing == existing.parent_path()) break;
    existing = existing.parent_path();
  }
  const fs::path real = fs::canonical(existing, ec);
  if (ec) return std::string();
  return (rest.empty() ? real : real / rest).lexically_normal().string();
}

bool ScriptMayWrite(const std::string& realPath, bool append) {
  const std::string real = RealAsFarAsItGoes(realPath);
  const bool allowed = append ? real == gGate.log
                              : real.size() > gGate.maps.size() && real.compare(0, gGate.maps.size(), gGate.maps) == 0;
  if (!allowed) gGate.refused.push_back(realPath);
  return allowed;
}


// The search is limited to position 0, so a prefix found further along the text does not count and
// the rest is not searched.
bool BeginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void Usage() {
  std::fprintf(stderr,
               "usage: maptool [--data FOLDER] --out FOLDER [--work FOLDER] [--list FILE] [--verbose] SCRIPT...\n"
               "       maptool [--data FOLDER] [--work FOLDER] --check MAP_OR_FOLDER...\n");
}

// Binary mode keeps the "\r\n" line ends of kConfig as they are. An empty text still creates the
// file, which is all the scratch mark needs.
bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// Bad arguments end here with 2, before any folder or window is made; past that point the exit
// code is Run's 0 or 1.
int MapTool::Main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves the loop's own index on, so the value is not looked at again as an option or a script.
    // An option at the very end has no value and leads to the usage text.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--data")
      ok = value(options.dataFolder);
    else if (arg == "--out")
      ok = value(options.outFolder);
    else if (arg == "--work")
      ok = value(options.workFolder);
    else if (arg == "--list")
      ok = value(options.listFile);
    else if (arg == "--verbose")
      options.verbose = true;
    else if (arg == "--check")
      options.check = true;
    else if (BeginsWith(arg, "--"))
      ok = false;
    else
      options.scripts.push_back(arg);
    if (!ok) {
      Usage();
      return 2;
    }
  }
  // With --check the plain arguments are maps and nothing is copied out, so only a script run
  // needs --out.
  if ((options.outFolder.empty() && !options.check) || options.scripts.empty()) {
    Usage();
    return 2;
  }
  return MapTool(std::move(options)).Run();
}

// Only the start of the line is compared, so a script that merely quotes one of these texts later
// in a line does not fail.
bool MapTool::IsFailure(const std::string& line) {
  for (const char* failure : kFailures)
    if (BeginsWith(line, failure)) return true;
  return false;
}

int MapTool::Run() {
  // The game's own code runs on the headless backend: no window, no sound device.
  toolgame::UseHeadlessBackend();
  if (options_.check) {
    bool everyFolderHasMaps = true;
    const std::vector<std::string> maps = MapsToCheck(&everyFolderHasMaps);
    // A check of nothing proves nothing: a wrong or empty folder must not pass.
    if (!everyFolderHasMaps || maps.empty()) return 1;
    if (!PrepareWorkFolder()) return 1;
    const std::string previousFolder = platform::ProgramFolder();
    platform::SetProgramFolder(work_);
    bool ok = StartGame();
    for (size_t i = 0; ok && i < maps.size(); ++i) ok = CheckMap(maps[i], i) && ok;
    StopGame();
    platform::SetProgramFolder(previousFolder);
    if (ownWork_) {
      std::error_code ec;
      fs::remove_all(work_, ec);
    }
    if (ok) std::printf("maptool: %zu maps load and save again byte for byte\n", maps.size());
    return ok ? 0 : 1;
  }
  for (const std::string& script : options_.scripts) {
    if (!fs::is_regular_file(script)) {
      std::fprintf(stderr, "maptool: no script %s\n", script.c_str());
      return 1;
    }
    // The console line that runs it quotes the name, so blanks are fine and quotes are not.
    if (fs::path(script).filename().string().find('"') != std::string::npos) {
      std::fprintf(stderr, "maptool: a script name may hold no double quote: %s\n", script.c_str());
      return 1;
    }
  }
  if (!PrepareWorkFolder()) return 1;
  const std::string previousFolder = platform::ProgramFolder();
  platform::SetProgramFolder(work_);
  bool ok = StartGame();
  SetWriteGate(&ScriptMayWrite);
  for (size_t i = 0; ok && i < options_.scripts.size(); ++i) ok = RunScript(options_.scripts[i]);
  SetWriteGate(nullptr);
  StopGame();
  platform::SetProgramFolder(previousFolder);
  if (ok) ok = CopySavedMaps();
  if (ownWork_) {
    std::error_code ec;
    fs::remove_all(work_, ec);
  }
  return ok ? 0 : 1;
}

bool MapTool::PrepareWorkFolder() {
  std::error_code ec;
  fs::path work;
  if (options_.workFolder.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/maptool-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "maptool: cannot make a scratch folder\n");
      return false;
    }
    work = pattern;
    ownWork_ = true;
  } else {
    work = fs::absolute(options_.workFolder);
    // Only a folder the tool made itself (or none at all) is emptied for a fresh run.
    if (fs::exists(work) && !fs::is_empty(work, ec) && !fs::exists(work / kWorkMark)) {
      std::fprintf(stderr, "maptool: %s is not a scratch folder of the map tool\n", work.c_str());
      return false;
    }
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
  }
  if (!WriteText(work / kWorkMark, "") || !WriteText(work / "game.cfg", kConfig)) {
    std::fprintf(stderr, "maptool: cannot write into %s\n", work.c_str());
    return false;
  }
  // The data set is lent, not copied: every entry of it but the maps, which are what
  // the scripts make, so a save never reaches into the data set itself.
  fs::create_directories(work / "Data", ec);
  if (!options_.dataFolder.empty()) {
    const fs::path data = fs::absolute(options_.dataFolder);
    if (!fs::is_directory(data)) {
      std::fprintf(stderr, "maptool: no data folder %s\n", data.c_str());
      return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
      const std::string name = entry.path().filename().string();
      if (platform::WildcardMatch("maps", name)) continue;
      fs::create_symlink(entry.path(), work / "Data" / name, ec);
      if (ec) {
        std::fprintf(stderr, "maptool: cannot lend %s: %s\n", entry.path().c_str(), ec.message().c_str());
        return false;
      }
    }
  }
  // Made before anything runs, so every spelling of "data\maps\" a script uses lands here.
  fs::create_directories(work / "Data" / "maps", ec);
  // The scripts are run from copies, so nothing the console writes back reaches the sources.
  fs::create_directories(work / kScriptFolder, ec);
  for (const std::string& script : options_.check ? std::vector<std::string>() : options_.scripts) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::absolute(script).parent_path())) {
      if (!entry.is_regular_file() || !platform::WildcardMatch("*.con", entry.path().filename().string())) continue;
      fs::copy_file(entry.path(), work / kScriptFolder / entry.path().filename(),
                    fs::copy_options::overwrite_existing, ec);
      if (ec) {
        std::fprintf(stderr, "maptool: cannot copy %s\n", entry.path().c_str());
        return false;
      }
    }
  }
  work_ = work.string();
  if (work_.back() != '/') work_ += '/';
  gGate = Gate();
  gGate.maps = RealAsFarAsItGoes((work / "Data" / "maps").string());
  gGate.log = RealAsFarAsItGoes((work / "log.txt").string());
  if (gGate.maps.empty() || gGate.log.empty()) {
    std::fprintf(stderr, "maptool: cannot make %s\n", (work / "Data" / "maps").c_str());
    return false;
  }
  gGate.maps += '/';
  return true;
}

// The window comes first because the module starts on it. Without one, neither the module nor the
// tool's functions are set up.
bool MapTool::StartGame() {
  window_ = toolgame::CreateLoaderWindow(105, 30);
  if (!window_) {
    std::fprintf(stderr, "maptool: no window\n");
    return false;
  }
  ModuleStartUp(window_);
  RegisterMapToolFunctions();
  // Lines logged during start-up are skipped, so they are never taken for failures of the first
  // script.
  logSeen_ = gLog ? gLog->LineCount() : 0;
  return true;
}

// The module is shut down while its window still exists. The handle is then cleared, so a second
// call would not destroy the window again.
void MapTool::StopGame() {
  ModuleShutDown();
  if (window_) platform::DestroyWindow(window_);
  window_ = 0;
}

bool MapTool::RunScript(const std::string& script) {
  const std::string name = std::string(kScriptFolder) + "\\" + fs::path(script).filename().string();
  {
    GameConsole console;
    console.Execute("exec \"" + name + "\"");
  }
  bool ok = true;
  size_t savedHere = 0;
  const size_t count = gLog ? gLog->LineCount() : 0;
  for (size_t i = logSeen_; i < count; ++i) {
    const std::string line = gLog->Line(static_cast<uint32_t>(i));
    if (options_.verbose) std::fprintf(stderr, "%s\n", line.c_str());
    if (IsFailure(line)) {
      std::fprintf(stderr, "maptool: %s: %s\n", script.c_str(), line.c_str());
      ok = false;
    }
    if (BeginsWith(line, kMapSaved)) {
      const std::string name = line.substr(sizeof(kMapSaved) - 1);
      if (std::find(saved_.begin(), saved_.end(), name) == saved_.end()) saved_.push_back(name);
      ++savedHere;
    }
  }
  logSeen_ = count;
  for (const std::string& path : gGate.refused)
    std::fprintf(stderr, "maptool: %s: a level script writes only maps under data\\maps\\; refused %s\n",
                 script.c_str(), path.c_str());
  if (!gGate.refused.empty()) ok = false;
  gGate.refused.clear();
  if (ok && savedHere == 0) {
    std::fprintf(stderr, "maptool: %s saves no map (MapSave data\\maps\\<name>.map)\n", script.c_str());
    ok = false;
  }
  return ok;
}

bool MapTool::CopySavedMaps() {
  std::string list;
  for (const std::string& name : saved_) {
    platform::SetProgramFolder(work_);
    const std::string from = platform::ResolvePath(name);
    platform::SetProgramFolder("");
    // Only what the gate let through can be here; the check keeps the copy honest all the same.
    const std::string real = RealAsFarAsItGoes(from);
    if (real.compare(0, gGate.maps.size(), gGate.maps) != 0 || !platform::IsSafeRelativeName(name)) {
      std::fprintf(stderr, "maptool: %s is no map under data\\maps\\\n", name.c_str());
      return false;
    }
    platform::SetProgramFolder(fs::absolute(options_.outFolder).string() + "/");
    std::string to;
    const bool prepared = platform::PrepareForWrite(name, &to);
    platform::SetProgramFolder("");
    std::error_code ec;
    if (prepared) {
      const std::string temp = to + ".tmp";
      fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
      if (!ec) fs::rename(temp, to, ec);
    }
    if (!prepared || ec) {
      std::fprintf(stderr, "maptool: cannot copy %s to %s\n", name.c_str(), to.c_str());
      return false;
    }
    list += to + "\n";
  }
  if (!options_.listFile.empty() && !WriteText(options_.listFile, list)) {
    std::fprintf(stderr, "maptool: cannot write %s\n", options_.listFile.c_str());
    return false;
  }
  return true;
}

std::vector<std::string> MapTool::MapsToCheck(bool* everyFolderHasMaps) const {
  std::vector<std::string> maps;
  if (options_.scripts.empty()) *everyFolderHasMaps = false;
  for (const std::string& given : options_.scripts) {
    if (!fs::is_directory(given)) {
      maps.push_back(given);
      continue;
    }
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(given))
      if (entry.is_regular_file() && platform::WildcardMatch("*.map", entry.path().filename().string()))
        found.push_back(entry.path().string());
    if (found.empty()) {
      std::fprintf(stderr, "maptool: no map to check in %s\n", given.c_str());
      *everyFolderHasMaps = false;
    }
    std::sort(found.begin(), found.end());
    maps.insert(maps.end(), found.begin(), found.end());
  }
  return maps;
}

// INDEX keeps the scratch names apart when maps from different folders share a file name: index 3
// uses "check\3.map" and "check\3.again.map".
bool MapTool::CheckMap(const std::string& path, size_t index) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened has its fail bit set but not its end bit, so it stops here. An
  // empty file passes and is left to the loader.
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "maptool: cannot read %s\n", path.c_str());
    return false;
  }
  // Read and written inside the scratch folder, under names of the tool's own.
  const std::string name = "check\\" + std::to_string(index) + ".map";
  const std::string again = "check\\" + std::to_string(index) + ".again.map";
  std::string real;
  if (!platform::PrepareForWrite(name, &real) || !WriteText(real, bytes)) {
    std::fprintf(stderr, "maptool: cannot copy %s\n", path.c_str());
    return false;
  }
  // The counter is the file's first four bytes, lowest first: 10 02 00 00 in hex gives 0x210, or
  // 528. The cast to uint8_t keeps bytes above 0x7F from being sign-extended, and bytes missing
  // from a short file count as 0.
  uint32_t counter = 0;
  for (size_t i = 0; i < 4 && i < bytes.size(); ++i) counter |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  GameMap map("", false);
  if (!map.LoadFromFile(name)) {
    std::fprintf(stderr, "maptool: %s does not load\n", path.c_str());
    return false;
  }
  // A load advances the object counter by the objects it made; saved straight away,
  // the map would carry the new count.
  gObjectCounter = counter;
  if (!map.SaveToFile(again)) {
    std::fprintf(stderr, "maptool: %s does not save again\n", path.c_str());
    return false;
  }
  std::ifstream back(platform::ResolvePath(again), std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
  if (saved != bytes) {
    // Ends at the first differing byte, or at the shorter length when one file is the beginning of
    // the other.
    size_t at = 0;
    while (at < saved.size() && at < bytes.size() && saved[at] == bytes[at]) ++at;
    std::fprintf(stderr, "maptool: %s saves again differently from byte %zu on (%zu bytes, then %zu)\n",
                 path.c_str(), at, bytes.size(), saved.size());
    return false;
  }
  return true;
}
