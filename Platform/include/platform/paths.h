// Paths: the game's own names ("Data\Images\x.rgb") mapped onto this file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// The program folder: the folder of the running executable, with a trailing '/'.
// Tests and tools may point it elsewhere; an empty string restores the default.
std::string ProgramFolder();
void SetProgramFolder(const std::string& folder);

// '\' becomes '/'; repeated separators collapse.
std::string NormalizeSeparators(std::string_view name);

// True for a relative name that stays inside the folder it is taken against:
// not absolute, no drive ("C:"), no ".." part. Names from outside (data files,
// console lines, profile names, settings) must pass this before use.
bool IsSafeRelativeName(std::string_view name);

// The real path of a name: relative names are taken against the program folder,
// absolute ones as they stand. Each part is matched without regard to case; a
// part that matches nothing is kept as written, so the result of a missing file
// is still a sensible path to report or create.
std::string ResolvePath(std::string_view name);

// As ResolvePath, then creates the missing folders of the file's path (reusing a
// folder that exists in another case). Returns false when a folder can't be made.
bool PrepareForWrite(std::string_view name, std::string* realPath);

bool FileExists(std::string_view name);       // a regular file
bool FolderExists(std::string_view name);
bool CreateFolders(std::string_view folder);  // like mkdir -p, case-blind reuse
bool DeleteFile(std::string_view name);
bool RenameFile(std::string_view from, std::string_view to);  // replaces `to`

// Names (not paths) of the entries of FOLDER matching PATTERN ('*' and '?', case-blind),
// sorted by name so that every run sees the same order.
std::vector<std::string> FindFiles(std::string_view folder, std::string_view pattern,
                                   bool folders = false);

// True when NAME matches PATTERN ('*', '?'), ignoring case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace platform

#pragma GCC visibility pop
