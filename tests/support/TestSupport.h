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

// The window that tests of the display, the screens and the module need, on the
// headless backend: of the loader's class and title, WIDTH x HEIGHT at (0, 0), with
// PROC (by default the default answer, so a close request destroys it), at (X, Y);
// destroyed with the helper. Tests that want a clean slate reset the headless state first.
class HeadlessWindow {
 public:
  using Proc = int32_t (*)(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam);
  explicit HeadlessWindow(int width = 105, int height = 30, Proc proc = nullptr, int x = 0, int y = 0);
  ~HeadlessWindow();
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;
  uint32_t Id() const { return id_; }

 private:
  uint32_t id_ = 0;
};

// The source tree and the built program folder.
std::string SourceDir();
std::string DistDir();

// Compares the bytes with the golden file SourceDir()/folder/name, failing the test where
// it is missing or differs; with PLINKAR_UPDATE_GOLDEN=1 it writes the file anew instead.
void ExpectGoldenFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace testsupport
