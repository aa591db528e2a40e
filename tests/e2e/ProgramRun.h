// Runs the built program in a throw-away program folder and collects what it left behind.
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"

namespace e2e {

// A copy of the built program (loader, module, platform library, data) in a fresh
// folder, run as a child process on the headless backend.
class ProgramRun {
 public:
  ProgramRun();
  const std::string& Folder() const { return folder_.Path(); }
  void WriteFile(const std::string& name, const std::string& bytes) const { folder_.Write(name, bytes); }
  std::string ReadFile(const std::string& name) const { return folder_.Read(name); }
  bool Exists(const std::string& name) const { return folder_.Exists(name); }

  // Starts plinkar2 with ARGUMENT as its command line, the input SCRIPT, and the
  // message-box ANSWERS ("7" answers the first box No); waits at most TIMEOUT_MS of
  // real time. Returns the exit code, or -1 when it crashed or had to be killed.
  int Run(const std::string& argument, const std::string& script, const std::string& answers,
          int timeoutMs = 60000);

  // The lines of "log.txt" and of the headless record (boxes shown, windows made),
  // their line ends taken off.
  std::vector<std::string> LogLines() const { return Lines("log.txt"); }
  std::vector<std::string> RecordLines() const { return Lines("record.txt"); }
  std::vector<std::string> Lines(const std::string& name) const;
  const std::string& Output() const { return output_; }

 private:
  testsupport::TempProgramFolder folder_;
  std::string output_;
};

using testsupport::FirstMissingInOrder;

// LINES one after another, each ended by a line feed: a log shown whole when a check fails.
std::string Joined(const std::vector<std::string>& lines);

// The input-script lines of a left click at (X, Y) at time T (ms of the game's virtual clock),
// the mouse brought there first.
std::string Click(int t, int x, int y);

}  // namespace e2e
