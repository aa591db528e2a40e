// The game's file names ("Data\Text\help.txt") and the operations on them.
#pragma once

#include <cstdint>
#include <string>

// The real path of NAME: relative names (and names starting with '\') are taken
// against the program folder, a name starting with '/' is already absolute. Each
// part is matched without regard to case.
std::string AbsolutePath(const std::string& name);

// Appends '\' to a non-empty path that does not end in one.
void EnsureTrailingBackslash(std::string& path);

// Creates every folder of PATH up to its last '\' (the part after it is a file name).
bool CreateFolders(const std::string& path);

// A gate every file the engine writes passes before any folder or byte of it is made: given
// the real path and whether the write appends, it says yes or no. The game runs without one;
// a tool that runs outside scripts (the map tool) sets one so a script can write only where the
// tool allows. Set and cleared on the main thread while nothing else writes.
using WriteGate = bool (*)(const std::string& realPath, bool append);
void SetWriteGate(WriteGate gate);
// True when NAME may be written (always, without a gate).
bool MayWrite(const std::string& name, bool append);

// The size of a regular file, or -1 when it can't be opened (a folder can't).
int64_t FileSize(const std::string& name);
bool FileExists(const std::string& name);

// From the last '.' to the end, lower-cased (".wav"), or "" without a dot.
std::string FileExtension(const std::string& path);

// The folder part of a path, ending in '\': "" gives "\", a path ending in '\' is
// kept, a file (existing, or with an extension of 1 to 4 characters) loses its
// name, and anything else is taken as a folder.
std::string FolderOfPath(const std::string& path);
