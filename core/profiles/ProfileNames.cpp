// Checks of profile names and progress file names before they become paths.
#include "ProfileNames.h"

#include <cctype>

namespace {

// Decides which strings may become a profile folder or a progress file, and trims list lines
// before that check. The checks go byte by byte, so letters outside ASCII are refused.
constexpr size_t kMaxSavepointLength = 64;

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The cast is needed because tolower is undefined for negative char values.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool IsValidProfileName(const std::string& name) {
  if (name.empty() || name.size() > kMaxProfileNameLength) return false;
  for (char c : name)
    if (!IsAsciiAlnum(c)) return false;
  return true;
}

std::string ProfileListEntry(const std::string& line, bool firstLine) {
  static const std::string kByteOrderMark = "\xEF\xBB\xBF";
  const bool marked = firstLine && line.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
  const size_t start = marked ? kByteOrderMark.size() : 0;
  // A marked "Ann " has start 3 and end 5, which gives "Ann"; a line with only the mark has end 2,
  // before start, and gives an empty string.
  const size_t end = line.find_last_not_of(" \t\r");
  return end == std::string::npos || end < start ? std::string() : line.substr(start, end + 1 - start);
}

bool IsValidSavepoint(const std::string& name) {
  if (name.empty() || name.size() > kMaxSavepointLength || name[0] == '.') return false;
  for (char c : name)
    if (!IsAsciiAlnum(c) && c != '_' && c != '-' && c != '.') return false;
  return Lower(name) != "user.settings";
}
