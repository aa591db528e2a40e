// Runs the real loader in a fresh program folder on the headless backend.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"

struct LoaderResult {
  int exitCode = -1;  // -1: killed after the time limit
  std::vector<std::string> log;     // "log.txt", line by line
  std::vector<std::string> record;  // what the headless backend showed and did, and the module's calls
  std::string logBytes;
};

class LoaderRun {
 public:
  LoaderRun();  // the folder holds plinkar2 and libplatform.so
  const std::string& Folder() const { return folder_.Path(); }
  // Copies a test module (RecordModule, CloseModule, ...) in under the name AS.
  void AddModule(const std::string& module, const std::string& as);
  void Script(const std::string& text);
  void Env(const std::string& name, const std::string& value) { env_[name] = value; }

  pid_t Start(const std::vector<std::string>& args = {});
  LoaderResult Wait(pid_t pid, int timeoutMs = 30000);
  LoaderResult Run(const std::vector<std::string>& args = {}, int timeoutMs = 30000);
  LoaderResult Collect(int exitCode) const;

 private:
  testsupport::TempProgramFolder folder_;
  std::map<std::string, std::string> env_;
};

// Only the lines starting with PREFIX ("call " for the module's calls).
std::vector<std::string> Lines(const std::vector<std::string>& lines, const std::string& prefix);
// True when NEEDLES appear in HAYSTACK in this order (other lines may come between).
bool InOrder(const std::vector<std::string>& haystack, const std::vector<std::string>& needles);
bool Contains(const std::vector<std::string>& lines, const std::string& line);
