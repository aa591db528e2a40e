// What a profile name and a pack's progress file name may be, wherever they come from.
#pragma once

#include <string>

// The most characters a profile name has: the name box takes no more.
inline constexpr size_t kMaxProfileNameLength = 7;

// A profile name is 1 to 7 ASCII letters or digits: it becomes a folder under
// "Profiles\", so nothing else (separators, dots, blanks, the "<...>" item) may pass.
bool IsValidProfileName(const std::string& name);

// A line of "Profiles\list.cfg" without what a text editor may add to it: the byte-order
// mark at the start of the file (FIRST_LINE) and blanks, tabs and carriage returns at the end.
std::string ProfileListEntry(const std::string& line, bool firstLine);

// A pack's progress file lives in the profile folder beside "user.settings": a plain
// file name of letters, digits, '_', '-' and '.', not starting with '.', at most 64
// characters, and never the settings file itself (compared without regard to case,
// as the file system finds it).
bool IsValidSavepoint(const std::string& name);
