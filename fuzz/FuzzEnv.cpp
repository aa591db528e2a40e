// The engine state every fuzz input runs in.
#include "FuzzEnv.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "EngineErrors.h"
#include "EngineGameres.h"
#include "EngineLog.h"
#include "platform/paths.h"

namespace fuzz {
namespace {

// The scratch folder made for this process, removed when the process ends normally (a fuzzing
// run or a replay), so runs do not pile up folders in /tmp.
std::string gMadeFolder;

void RemoveMadeFolder() {
  std::error_code ec;
  if (!gMadeFolder.empty()) std::filesystem::remove_all(gMadeFolder, ec);
}

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/plinkar-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    std::string f = made ? std::string(made) + "/" : std::string("/tmp/");
    if (made) {
      gMadeFolder = made;
      std::atexit(&RemoveMadeFolder);
    }
    platform::SetProgramFolder(f);
    SetFatalExitHook(&ThrowingFatalExitHook);
    return f;
  }();
  return folder;
}

}  // namespace

Session::Session(bool packages) {
  Folder();
  std::remove((Folder() + "log.txt").c_str());
  gLog = new EngineLog("log.txt");
  gResManager = new EngineResManager(true);
  if (!packages) return;
  try {
    gResManager->OpenPackages();  // a damaged package ends the game: an answer, not a fault
  } catch (...) {
    // A constructor that throws never gets its destructor run, so the globals are freed here
    // before the exception goes on.
    Drop();
    throw;
  }
}

Session::~Session() { Drop(); }

void Session::Drop() {
  // Reverse order of creation, so the log outlives the resource manager.
  delete gResManager;
  gResManager = nullptr;
  delete gLog;
  gLog = nullptr;
}

void Session::WriteFile(const std::string& name, const uint8_t* data, size_t size) {
  Folder();
  std::string real;
  platform::PrepareForWrite(name, &real);
  if (FILE* f = std::fopen(real.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

void Session::RemoveFile(const std::string& name) { platform::DeleteFile(name); }

}  // namespace fuzz
