// The one way to read data files: loose files first, then the "*.res" packages of "Data\".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/thread.h"

class EngineResources;

// The bytes of one extracted file. It owns them: they are freed when the buffer
// goes out of scope or by FreeResBuffer; Release hands them over (free with delete[]).
struct ResBuffer {
  uint8_t* data = nullptr;       // exactly size bytes, no terminator; null when not found
  uint32_t size = 0xFFFFFFFFu;   // 0xFFFFFFFF when not found
  bool fromPackage = false;      // unpacked from a package rather than read loose

  ResBuffer() = default;
  ~ResBuffer() { Free(); }
  ResBuffer(const ResBuffer&) = delete;
  ResBuffer& operator=(const ResBuffer&) = delete;
  ResBuffer(ResBuffer&& other) noexcept { *this = static_cast<ResBuffer&&>(other); }
  ResBuffer& operator=(ResBuffer&& other) noexcept;

  bool Found() const { return data != nullptr; }
  void Free();          // back to "not found"
  uint8_t* Release();   // the caller now owns data (delete[]); the buffer is "not found"
};

void FreeResBuffer(ResBuffer& buffer);

class EngineResManager {
 public:
  // Logs its start and end lines unless QUIET; the data folder is "Data\".
  explicit EngineResManager(bool quiet = false);
  ~EngineResManager();
  EngineResManager(const EngineResManager&) = delete;
  EngineResManager& operator=(const EngineResManager&) = delete;

  void SetDataFolder(const std::string& folder);
  const std::string& DataFolder() const { return dataFolder_; }

  // Source 0 reads loose files; then every "*.res" of the data folder, sorted by name.
  void OpenPackages();

  // The file from the first source that has it: the loose file as named, the loose
  // file under "Data\", then each package's item of that name or "data\" + name.
  // Returns whether it was found. Names reaching outside the program folder are refused.
  bool Extract(const std::string& fileName, ResBuffer& out);

  // Every copy of a file across the sources, the loose one first. Each returns
  // whether a further source remains; the last result must still be used.
  bool ExtractFirst(const std::string& fileName, ResBuffer& out);
  bool ExtractNext(const std::string& fileName, ResBuffer& out);

  void Finalize();

  size_t SourceCount() const { return sources_.size(); }
  const EngineResources* Source(size_t i) const { return i < sources_.size() ? sources_[i].get() : nullptr; }

 private:
  bool ExtractFrom(size_t source, const std::string& fileName, ResBuffer& out);

  std::vector<std::unique_ptr<EngineResources>> sources_;
  std::string dataFolder_;
  uint32_t enumIndex_ = 0;
  bool quiet_;
  // Package lookups are a seek and a read on one stream: the loading clock's
  // thread and the main thread take turns here. Taken inside the display lock (a
  // surface loading its image), and the log's lock inside it; never the other way.
  platform::CriticalSection lock_;
};

// Singleton: made by the module's start-up right after the log, deleted at shutdown; the main thread
// and the loading clock's thread read packages through it, under its lock.
extern EngineResManager* gResManager;

// Extract through gResManager, or, while there is none (tools, tests), from the
// loose files alone: the name as given, then under "Data\".
bool ExtractFile(const std::string& fileName, ResBuffer& out);
