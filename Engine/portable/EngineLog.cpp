// The game module's log.
#include "EngineLog.h"

#include <cstdio>

EngineLog* gLog = nullptr;

namespace {

// The source given by SetSource belongs to the thread that gave it, so a line
// written by the loading clock's thread never carries the main thread's location.
struct PendingSource {
  const EngineLog* log = nullptr;
  std::string file;
  int32_t line = 0;
};
thread_local PendingSource tPending;

}  // namespace

EngineLog::EngineLog(const std::string& fileName) : fileName_(fileName) {}

EngineLog::~EngineLog() {
  if (tPending.log == this) tPending = PendingSource();
}

void EngineLog::SetSource(const std::string& sourceFile, int32_t sourceLine) {
  std::lock_guard<std::mutex> lock(mutex_);
  sourceFile_ = sourceFile;
  sourceLine_ = sourceLine;
  tPending.log = this;
  tPending.file = sourceFile;
  tPending.line = sourceLine;
}

void EngineLog::Write(const std::string& text, const std::string& extra) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!enabled_) return;
  currentText_ = text + extra;
  lines_.push_back(currentText_);

  std::string out = currentText_;
  if (msgLocation_) {
    const bool mine = tPending.log == this;
    out += " (";
    out += mine ? tPending.file : sourceFile_;
    out += ", ";
    out += std::to_string(mine ? tPending.line : sourceLine_);
    out += ")";
  }
  out += '\n';  // text mode: reaches the file as CR LF

  if (!logStream_.Open(fileName_, true, false)) {
    // The log is the only place a report could go; say why on stderr before leaving.
    std::fprintf(stderr, "Cannot write the log file %s; the game stops.\n", fileName_.c_str());
    EndProcess(1);
  }
  WriteText(logStream_, out);
  logStream_.Close();
}

void EngineLog::WriteNumber(const std::string& text, int32_t value) { Write(text, std::to_string(value)); }

uint32_t EngineLog::LineCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<uint32_t>(lines_.size());
}

std::string EngineLog::Line(uint32_t index) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index >= lines_.size()) return std::string();
  return lines_[index];
}

void EngineLog::ClearLines() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

void EngineLog::SetEnabled(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  enabled_ = on;
}

bool EngineLog::Enabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return enabled_;
}

void EngineLog::SetMsgLocation(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  msgLocation_ = on;
}

bool EngineLog::MsgLocation() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return msgLocation_;
}

void LogAt(const char* sourceFile, int32_t sourceLine, const std::string& text, const std::string& extra) {
  if (!gLog) return;
  gLog->SetSource(sourceFile, sourceLine);
  gLog->Write(text, extra);
}

void LogNumberAt(const char* sourceFile, int32_t sourceLine, const std::string& text, int32_t value) {
  if (!gLog) return;
  gLog->SetSource(sourceFile, sourceLine);
  gLog->WriteNumber(text, value);
}
