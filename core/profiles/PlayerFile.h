// The one way the player's files are saved: whole, or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Saves BYTES as the whole file PATH: they go to a temporary file beside it, every
// write is checked and flushed to the disk, and only then is it renamed over PATH, so a
// crash, a kill or a full disk leaves the old file or the new one, never a part. With
// CHECKSUM the game's trailer follows the bytes. A failure is logged as FAILURE and the
// path (under SOURCE) and returns false; the old file stays as it was.
bool SavePlayerFile(const std::string& path, const std::vector<uint8_t>& bytes, bool checksum,
                    const char* failure, const char* source, int line);

// What a save that can't be written logs: the progress files and the table say so as the
// other binary files do, the profile list and the settings as every text file does.
inline constexpr char kBinaryFileFailure[] = "Error opening file: ";
inline constexpr char kTextFileFailure[] = "Failed to open file: ";

// LINES as a text file: each line followed by CR LF.
std::vector<uint8_t> TextFileBytes(const std::vector<std::string>& lines);
