// Test helpers: a fresh program folder per test, and small file utilities.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Makes a new empty folder under the system's temporary folder, sets it as the
// program folder, and removes it (and restores the old one) on destruction.
class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;
  const std::string& Path() const { return path_; }  // with a trailing '/'
  // Writes a file relative to the folder, creating folders ('\' or '/').
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
void RemoveTree(const std::string& path);

// The lines of TEXT, without their CR LF or LF ends.
std::vector<std::string> SplitLines(const std::string& text);

// Where the first of WANT is missing from LINES in that order, or -1 when all are there.
int FirstMissingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want);

// The source tree and the built program folder.
std::string SourceDir();
std::string DistDir();

// Compares the bytes with the golden file SourceDir()/folder/name, failing the test where
// it is missing or differs; with PLINKAR_UPDATE_GOLDEN=1 it writes the file anew instead.
void ExpectGoldenFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace testsupport
