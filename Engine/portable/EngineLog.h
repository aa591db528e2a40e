// The game module's log: "log.txt" in the program folder, one line per write.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "EngineErrors.h"
#include "EngineStream.h"

class EngineLog {
 public:
  explicit EngineLog(const std::string& fileName = "log.txt");
  ~EngineLog();
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;

  // The reporting code's file and line for the next write on this thread.
  void SetSource(const std::string& sourceFile, int32_t sourceLine);

  // One line: TEXT followed by EXTRA (and the location when msgLocation is set).
  // The file is opened, appended to and closed for every line; a log that cannot
  // be written ends the process.
  void Write(const std::string& text, const std::string& extra = std::string());
  void WriteNumber(const std::string& text, int32_t value);

  // The lines written since construction (without location or line end), for the
  // console's log area. Line returns a copy, so a reader never holds a reference
  // into a list that another thread is growing; out of range gives "".
  uint32_t LineCount() const;
  std::string Line(uint32_t index) const;
  void ClearLines();

  void SetEnabled(bool on);
  bool Enabled() const;
  void SetMsgLocation(bool on);
  bool MsgLocation() const;
  const std::string& FileName() const { return fileName_; }

 private:
  // The innermost lock: nothing else is taken while it is held (lock order: the display
  // lock, then the resource packages' lock, then this one).
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  std::string currentText_;
  std::string sourceFile_;
  int32_t sourceLine_ = 0;
  std::string fileName_;
  FileStream logStream_;
  bool enabled_ = true;
  bool msgLocation_ = false;
};

// Singleton: made first by the module's start-up, deleted last by its shutdown; every thread writes
// (the main thread, the loading clock's), under its own lock, the innermost of all.
extern EngineLog* gLog;

// SetSource and Write in one call, when gLog exists: LogAt(kLogSource, __LINE__, "Text: ", name).
void LogAt(const char* sourceFile, int32_t sourceLine, const std::string& text,
           const std::string& extra = std::string());
void LogNumberAt(const char* sourceFile, int32_t sourceLine, const std::string& text, int32_t value);
