// Path operations on the game's file names.
#include "EnginePaths.h"

#include <sys/stat.h>

#include "platform/paths.h"

std::string AbsolutePath(const std::string& name) {
  // A real absolute path keeps its leading slash; stripping applies to backslashes alone.
  if (!name.empty() && name[0] == '/') return platform::ResolvePath(name);
  size_t start = 0;
  while (start < name.size() && name[start] == '\\') ++start;  // "\x" is the program folder's x
  return platform::ResolvePath(std::string_view(name).substr(start));
}

void EnsureTrailingBackslash(std::string& path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
}

namespace {
WriteGate gWriteGate = nullptr;
}  // namespace

void SetWriteGate(WriteGate gate) { gWriteGate = gate; }

// The gate judges the resolved path, so "\Data\a.txt" and "Data\a.txt" get the same answer.
// Without a gate no path is resolved.
bool MayWrite(const std::string& name, bool append) { return !gWriteGate || gWriteGate(AbsolutePath(name), append); }

bool CreateFolders(const std::string& path) {
  // Either separator ends the folder part: "Data\Save\a.dat" creates "Data\Save\", while "a.dat"
  // and "\a.dat" need no folder and succeed at once.
  size_t last = path.find_last_of("\\/");
  if (last == std::string::npos) return true;
  std::string folder = path.substr(0, last + 1);
  size_t start = folder.find_first_not_of('\\');  // "\x\" is the program folder's x
  if (start == std::string::npos) return true;
  return platform::CreateFolders(folder.substr(start));
}

int64_t FileSize(const std::string& name) {
  struct stat st;
  std::string real = AbsolutePath(name);
  if (stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  // stat gives the type and size but doesn't prove the file can be read, so it is opened once as a
  // test. An empty file gives 0 and therefore exists.
  std::FILE* f = std::fopen(real.c_str(), "rb");
  if (!f) return -1;
  std::fclose(f);
  return static_cast<int64_t>(st.st_size);
}

bool FileExists(const std::string& name) { return FileSize(name) >= 0; }

std::string FileExtension(const std::string& path) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return std::string();
  std::string ext = path.substr(dot);
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ext;
}

std::string FolderOfPath(const std::string& path) {
  if (path.empty()) return "\\";
  if (path.back() == '\\') return path;
  bool isFile = FileExists(path);
  size_t dot = path.rfind('.');
  if (!isFile && dot != std::string::npos) {
    size_t extLen = path.size() - dot - 1;
    // Lets a file not yet written count as one: "Data\new.wav" has 3 characters after the dot and
    // gives "Data\", whereas "Data\maps.backup" has 6 and becomes "Data\maps.backup\".
    isFile = extLen >= 1 && extLen <= 4;
  }
  if (isFile) {
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string("\\") : path.substr(0, slash + 1);
  }
  return path + "\\";
}
