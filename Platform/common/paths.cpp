// Paths: separators, case-blind resolution, the program folder, safe names.
#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

// Turns names with either kind of slash and any letter case into paths on a case-sensitive file
// system. ResolvePath starts at the root or at the program folder and lets ResolveFrom find the
// spelling that exists; the file and folder calls below go through it before they touch the disk.
// PrepareForWrite also creates the missing folders. The program folder is shared state under
// gFolderMutex, found on first use unless SetProgramFolder has set it.
std::mutex gFolderMutex;
std::string gProgramFolder;

std::string ExecutableFolder() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return "./";
  // readlink does not end its result with a zero byte, so the string is built from the returned
  // length.
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The spellings of PART that exist inside the folder DIR, in the order they are tried: the exact
// spelling first, then the others in byte order, so the choice is stable.
std::vector<std::string> MatchingParts(const std::string& dir, const std::string& part) {
  std::vector<std::string> found;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    // The exact spelling is left out of the scan and put in front after the sort, so byte order
    // cannot move it behind another spelling.
    if (part != e->d_name && EqualNoCase(e->d_name, part)) found.push_back(e->d_name);
  }
  closedir(d);
  std::sort(found.begin(), found.end());
  if (Exists(dir + part)) found.insert(found.begin(), part);
  return found;
}

// Empty parts are dropped: "/a//b/" gives "a" and "b". Callers must keep track of a leading or
// trailing slash themselves.
std::vector<std::string> SplitParts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

std::string ProgramFolder() {
  std::lock_guard<std::mutex> lock(gFolderMutex);
  if (gProgramFolder.empty()) gProgramFolder = ExecutableFolder();
  return gProgramFolder;
}

// Ends a non-empty folder with a slash, because names are appended to it directly. An empty folder
// makes the next ProgramFolder call look up the executable's folder again.
void SetProgramFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(gFolderMutex);
  gProgramFolder = NormalizeSeparators(folder);
  if (!gProgramFolder.empty() && gProgramFolder.back() != '/') gProgramFolder += '/';
}

std::string NormalizeSeparators(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    char ch = c == '\\' ? '/' : c;
    if (ch == '/' && !out.empty() && out.back() == '/') continue;
    out += ch;
  }
  return out;
}

// Tests the name only and does not look at the disk. An empty name passes, and ".." is refused
// only as a whole part: "a/../b" fails while "a..b" passes.
bool IsSafeRelativeName(std::string_view name) {
  std::string n = NormalizeSeparators(name);
  if (n.empty()) return true;
  if (n[0] == '/') return false;
  if (n.find(':') != std::string::npos) return false;  // drives and streams
  for (const std::string& part : SplitParts(n)) {
    if (part == "..") return false;
  }
  return true;
}

namespace {

struct Resolution {
  std::string path;
  size_t depth = 0;  // how many leading parts exist under the spelling chosen
};

// Depth first over the case spellings: the exact spelling of each part is followed first, and the
// other spellings only when it leads to nothing, so "Data/Fonts/a.fnt" is found even when a folder
// "data" without it sits beside "Data". Where nothing exists all the way, the spelling that exists
// furthest wins and the rest of the name is taken as written (that is where a write goes).
Resolution ResolveFrom(const std::string& cur, const std::vector<std::string>& parts, size_t i) {
  // CUR must be empty or end in a slash, since parts are appended to it as they are. A depth equal
  // to parts.size() means the whole name was found.
  if (i == parts.size()) return {cur, i};
  const std::string& part = parts[i];
  const bool last = i + 1 == parts.size();
  auto literal = [&](const std::string& dir, size_t from) {
    std::string out = dir;
    for (size_t k = from; k < parts.size(); ++k) {
      out += parts[k];
      if (k + 1 < parts.size()) out += '/';
    }
    return out;
  };
  // These two have no other case spellings, so the folder is not searched for them.
  if (part == "." || part == "..") {
    if (last) return {cur + part, i + 1};
    if (!IsDir(cur + part)) return {literal(cur, i), i};
    return ResolveFrom(cur + part + '/', parts, i + 1);
  }
  Resolution best{literal(cur, i), i};
  auto tryPart = [&](const std::string& real) {
    if (last) {
      best = {cur + real, i + 1};
      return true;
    }
    if (!IsDir(cur + real)) return false;
    Resolution r = ResolveFrom(cur + real + '/', parts, i + 1);
    if (r.depth == parts.size()) {
      best = r;
      return true;
    }
    // Strictly deeper, so on a tie the spelling tried first stays. For "Data/x/f", if "Data" has
    // no "x" and "data" has an "x" without "f", the depths are 1 and 2 and the result is
    // "data/x/f".
    if (r.depth > best.depth) best = r;
    return false;
  };
  // The exact spelling first without reading the folder: the common case costs one stat a part.
  if (Exists(cur + part) && tryPart(part)) return best;
  for (const std::string& real : MatchingParts(cur, part)) {
    if (real == part) continue;
    if (tryPart(real)) return best;
  }
  return best;
}

}  // namespace

std::string ResolvePath(std::string_view name) {
  std::string n = NormalizeSeparators(name);
  std::string base;
  if (!n.empty() && n[0] == '/') {
    base = "/";
  } else {
    base = ProgramFolder();
  }
  std::vector<std::string> parts = SplitParts(n);
  std::string cur = IsDir(base) ? ResolveFrom(base, parts, 0).path : base;
  if (!IsDir(base)) {
    for (size_t i = 0; i < parts.size(); ++i) cur += parts[i] + (i + 1 < parts.size() ? "/" : "");
  }
  // SplitParts lost the trailing slash, so it is put back for callers that named a folder.
  if (!n.empty() && n.back() == '/' && cur.back() != '/') cur += '/';
  return cur;
}

bool CreateFolders(std::string_view folder) {
  std::string path = ResolvePath(folder);
  if (path.empty()) return false;
  std::string cur;
  size_t pos = 0;
  if (path[0] == '/') { cur = "/"; pos = 1; }
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    if (slash > pos) {
      cur += path.substr(pos, slash - pos);
      // EEXIST is accepted because something else may create the folder between the check and
      // mkdir. If a plain file stands there instead, a later mkdir or the final IsDir fails.
      if (!IsDir(cur) && mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
      cur += '/';
    }
    pos = slash + 1;
  }
  return IsDir(path);
}

bool PrepareForWrite(std::string_view name, std::string* realPath) {
  std::string path = ResolvePath(name);
  size_t slash = path.rfind('/');
  bool ok = true;
  if (slash != std::string::npos && slash > 0) {
    std::string folder = path.substr(0, slash + 1);
    if (!IsDir(folder)) {
      ok = CreateFolders(folder);
      // Resolved again now that the folders exist, so the path returned matches what is on the
      // disk. It is handed back even when creating them failed.
      path = ResolvePath(name);
    }
  }
  if (realPath) *realPath = path;
  return ok;
}

bool FileExists(std::string_view name) {
  struct stat st;
  std::string path = ResolvePath(name);
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view name) { return IsDir(ResolvePath(name)); }

bool DeleteFile(std::string_view name) { return unlink(ResolvePath(name).c_str()) == 0; }

// The target's folders are made before the rename is tried, so they remain if the source turns out
// to be missing. An existing target file is replaced, as rename does on POSIX.
bool RenameFile(std::string_view from, std::string_view to) {
  std::string dst;
  if (!PrepareForWrite(to, &dst)) return false;
  return std::rename(ResolvePath(from).c_str(), dst.c_str()) == 0;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching resumes just after it.
      // For "*.fnt" and "a.b.fnt", the first dot matches, "f" fails against "b", and the star
      // grows until it covers "a.b".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Returns bare entry names, not paths, and an empty list when the folder cannot be opened. With
// folders false, everything that is not a folder counts.
std::vector<std::string> FindFiles(std::string_view folder, std::string_view pattern, bool folders) {
  std::vector<std::string> out;
  std::string dir = ResolvePath(folder);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  DIR* d = opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (IsDir(dir + entry) != folders) continue;
    if (WildcardMatch(pattern, entry)) out.push_back(entry);
  }
  closedir(d);
  // readdir gives no fixed order, so sorting keeps the result stable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform
