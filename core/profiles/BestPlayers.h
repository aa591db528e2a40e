// The table of the best players, "BestPlayers.tbl", shared by every profile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace BestPlayers {

inline constexpr char kFileName[] = "BestPlayers.tbl";
// Every insertion leaves the table at this many entries.
inline constexpr size_t kTableSize = 20;

// The entries in file order, highest score first. Both empty for a missing table, and
// for a damaged or unreadable one or one whose count its size cannot hold (logged).
void Load(std::vector<std::string>& names, std::vector<int32_t>& scores);
// Enters NAME with TOTAL: before the first entry with a lower score (after the equal
// ones), or at the end of a table not yet full; then cut and filled up to 20 entries with
// FILLER and 0, and saved. A full table without a lower score is left as it is. A
// negative total enters as 0, so the filled rows never stand above it.
void Insert(const std::string& name, int32_t total, const std::string& filler);
// Writes the table whole with its checksum; false (logged) when it could not be written.
bool Save(const std::vector<std::string>& names, const std::vector<int32_t>& scores);
std::vector<uint8_t> FileBytes(const std::vector<std::string>& names, const std::vector<int32_t>& scores);

// How the table shows a score: the number, or with 6 digits or more the thousands
// and "K" (123456 shows as "123K", -123456 as "-123K").
std::string ScoreText(int32_t score);

}  // namespace BestPlayers
