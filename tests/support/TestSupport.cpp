// Test helpers: temporary program folders and file utilities.
#include "TestSupport.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/window.h"

namespace testsupport {
namespace {
// std::remove takes files and empty folders alike; a nonzero result, as on a failed removal, makes
// nftw stop the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }
}  // namespace

TempProgramFolder::TempProgramFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. The template must end in the six X, which mkdtemp
  // replaces.
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/plinkar-test-XXXXXX";
  // mkdtemp writes the final name into its argument, so it gets a writable buffer with its own
  // terminator.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  path_ = std::string(buf.data()) + "/";
  // Noted before the new folder is set. Folders that nest must end in reverse order, or the wrong
  // one is restored.
  previous_ = platform::ProgramFolder();
  platform::SetProgramFolder(path_);
}

TempProgramFolder::~TempProgramFolder() {
  // Restored before the removal, so the program folder never names a deleted one.
  platform::SetProgramFolder(previous_);
  RemoveTree(path_);
}

void TempProgramFolder::Write(const std::string& name, const std::string& bytes) const {
  std::string real;
  // The bytes go to the path handed back in real, not to the one built from the name.
  platform::PrepareForWrite(path_ + platform::NormalizeSeparators(name), &real);
  WriteFile(real, bytes);
}

std::string TempProgramFolder::Read(const std::string& name) const {
  return ReadFile(platform::ResolvePath(path_ + platform::NormalizeSeparators(name)));
}

bool TempProgramFolder::Exists(const std::string& name) const {
  return platform::FileExists(path_ + platform::NormalizeSeparators(name));
}

// A file that can't be opened gives an empty string; use Exists where that differs from an empty
// file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RemoveTree(const std::string& path) {
  // FTW_DEPTH visits a folder after its contents, so it is empty when its turn comes. FTW_PHYS
  // does not follow symbolic links: the link goes and its target stays.
  nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // getline took the LF, so just the CR is left to drop. A final line end adds no empty line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// One pass over the lines, and the result is an index into want. With lines a, b, c, wanting a, c
// gives -1, but wanting c, a gives 1, since the search for a starts after c.
int FirstMissingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
  size_t at = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    while (at < lines.size() && lines[at] != want[i]) ++at;
    if (at == lines.size()) return static_cast<int>(i);
    // A matched line is used up, so a line wanted twice must be there twice.
    ++at;
  }
  return -1;
}

std::string SourceDir() { return PLINKAR_SOURCE_DIR; }
std::string DistDir() { return PLINKAR_DIST_DIR; }

void ExpectGoldenFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = SourceDir() + "/" + folder + "/" + name;
  const char* update = std::getenv("PLINKAR_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
    return;
  }
  const std::string golden = ReadFile(path);
  // An empty golden file counts as missing too. The assertion leaves this function only; the
  // calling test goes on.
  ASSERT_FALSE(golden.empty()) << "missing " << path << " (run with PLINKAR_UPDATE_GOLDEN=1)";
  EXPECT_TRUE(golden == std::string(bytes.begin(), bytes.end())) << "frame differs from " << name;
}

HeadlessWindow::HeadlessWindow(int width, int height, Proc proc, int x, int y) {
  platform::WindowClass wc;
  wc.name = "Plinkar2_Loader";
  wc.proc = proc ? proc : &platform::DefWindowProc;
  platform::RegisterWindowClass(wc);  // refused while the class is known since the last reset: fine
  platform::WindowDesc desc;
  desc.className = wc.name;
  desc.title = "Plinkar 2";
  desc.x = x;
  desc.y = y;
  desc.width = width;
  desc.height = height;
  id_ = platform::CreateWindow(desc);
  EXPECT_NE(id_, 0u) << "the headless window";
}

HeadlessWindow::~HeadlessWindow() {
  // The window may be gone already: BuiltGame, for one, resets the headless state before its
  // window member is destroyed.
  if (platform::IsWindow(id_)) platform::DestroyWindow(id_);
}

}  // namespace testsupport
