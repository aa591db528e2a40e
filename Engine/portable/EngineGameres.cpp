// The resource manager: the sources in lookup order and the extraction across them.
#include "EngineGameres.h"

#include "EngineLog.h"
#include "EnginePaths.h"
#include "EngineResources.h"
#include "platform/paths.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\portable\\EngineGameres";

EngineResManager* gResManager = nullptr;

// Frees this buffer's own bytes before taking the other's, then leaves the other "not found", so
// one buffer alone will delete the array. Without the self test, Free would discard the bytes
// about to be moved.
ResBuffer& ResBuffer::operator=(ResBuffer&& other) noexcept {
  if (this != &other) {
    Free();
    data = other.data;
    size = other.size;
    fromPackage = other.fromPackage;
    other.data = nullptr;
    other.size = 0xFFFFFFFFu;
    other.fromPackage = false;
  }
  return *this;
}

void ResBuffer::Free() {
  delete[] data;
  data = nullptr;
  size = 0xFFFFFFFFu;
  fromPackage = false;
}

uint8_t* ResBuffer::Release() {
  uint8_t* p = data;
  data = nullptr;
  size = 0xFFFFFFFFu;
  fromPackage = false;
  return p;
}

void FreeResBuffer(ResBuffer& buffer) { buffer.Free(); }

EngineResManager::EngineResManager(bool quiet) : quiet_(quiet) {
  if (!quiet_) LogAt(kLogSource, __LINE__, "EngineResManager initialization...");
  SetDataFolder("Data\\");
  enumIndex_ = 0;
  if (!quiet_) LogAt(kLogSource, __LINE__, "EngineResManager initialized.");
}

EngineResManager::~EngineResManager() { Finalize(); }

// Changes the name only: sources already open keep their old folder until OpenPackages runs again.
void EngineResManager::SetDataFolder(const std::string& folder) {
  dataFolder_ = folder;
  EnsureTrailingBackslash(dataFolder_);
}

void EngineResManager::OpenPackages() {
  platform::ScopedLock lock(lock_);
  if (!quiet_) LogAt(kLogSource, __LINE__, "Open packages.");
  sources_.clear();
  // A loose source keeps this path but never opens it. If Data.res exists, the search below adds
  // it again as a real package.
  sources_.push_back(std::make_unique<EngineResources>(dataFolder_ + "Data.res", dataFolder_, true));
  if (dataFolder_.empty()) return;
  // Sorted by name, so which package wins a conflict is the same on every machine.
  for (const std::string& entry : platform::FindFiles(dataFolder_, "*.res")) {
    // A package that could not be opened still takes a place in the list; its lookups simply find
    // nothing. A damaged one ends the process here.
    auto package = std::make_unique<EngineResources>(dataFolder_ + entry, dataFolder_, false);
    if (package->IsOpen()) LogAt(kLogSource, __LINE__, "Loaded package: ", package->Path());
    sources_.push_back(std::move(package));
  }
}

// Takes no lock itself, so callers must already hold lock_.
bool EngineResManager::ExtractFrom(size_t source, const std::string& fileName, ResBuffer& out) {
  out.Free();
  if (source >= sources_.size()) return false;
  return sources_[source]->Extract(fileName, out);
}

namespace {
// A name starting with '\' is the program folder's, like every relative name.
bool Refused(const std::string& fileName) {
  // Leading backslashes are dropped before the check: "\Text\a.txt" is judged as "Text\a.txt".
  const size_t start = fileName.find_first_not_of('\\');
  if (platform::IsSafeRelativeName(start == std::string::npos ? std::string() : fileName.substr(start))) return false;
  LogAt(kLogSource, __LINE__, "Refused file name outside the program folder: ", fileName);
  return true;
}
}  // namespace

bool EngineResManager::Extract(const std::string& fileName, ResBuffer& out) {
  platform::ScopedLock lock(lock_);
  out.Free();
  if (Refused(fileName)) return false;
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (ExtractFrom(i, fileName, out)) return true;
  }
  return false;
}

// The result tells whether to go on, not whether OUT was filled. With three sources, this call
// reads source 0 and returns true, ExtractNext reads source 1 and returns true, then source 2 and
// returns false, with that last copy still in OUT.
bool EngineResManager::ExtractFirst(const std::string& fileName, ResBuffer& out) {
  platform::ScopedLock lock(lock_);
  out.Free();
  enumIndex_ = 0;
  if (Refused(fileName)) {
    // Moves the position past the end, so a following ExtractNext finds nothing either.
    enumIndex_ = static_cast<uint32_t>(sources_.size());
    return false;
  }
  ExtractFrom(0, fileName, out);
  if (sources_.size() > 1) {
    enumIndex_ = 1;
    return true;
  }
  enumIndex_ = static_cast<uint32_t>(sources_.size());
  return false;
}

// The position belongs to the manager, not the caller, and the lock covers one call at a time:
// finish one enumeration before starting another.
bool EngineResManager::ExtractNext(const std::string& fileName, ResBuffer& out) {
  platform::ScopedLock lock(lock_);
  out.Free();
  if (enumIndex_ >= sources_.size()) return false;
  if (Refused(fileName)) return false;
  ExtractFrom(enumIndex_, fileName, out);
  ++enumIndex_;
  return enumIndex_ < sources_.size();
}

void EngineResManager::Finalize() {
  platform::ScopedLock lock(lock_);
  if (!quiet_) LogAt(kLogSource, __LINE__, "EngineResManager finalization...");
  // Destroys the sources while the lock is held, so no lookup is using their streams. Running it
  // twice is harmless, which matters because the destructor calls it too.
  sources_.clear();
  enumIndex_ = 0;
  if (!quiet_) LogAt(kLogSource, __LINE__, "EngineResManager finalization done.");
}

bool ExtractFile(const std::string& fileName, ResBuffer& out) {
  if (gResManager) return gResManager->Extract(fileName, out);
  out.Free();
  if (Refused(fileName)) return false;
  EngineResources loose("Data\\Data.res", "Data\\", true);
  return loose.Extract(fileName, out);
}
