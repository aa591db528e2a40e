// A player's progress in one level pack: difficulty, furthest level reached, the score of each level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LevelProgress {
 public:
  int32_t difficulty = -1;    // of the last saved play; -1 none
  int32_t furthest = 0;       // levels 0..furthest may be played
  int32_t currentLevel = -1;  // being played or chosen; never written
  std::string savepoint;      // the file name inside the profile folder
  std::vector<int32_t> scores;  // level 0 first

  // Reads "Profiles\<profile>\<savepoint>" again: the record starts as new, and a
  // missing, damaged or unreadable file (or one whose count does not fit its size)
  // leaves it so, with its log line. The current level and the savepoint stay.
  void Load(const std::string& profile);
  // Writes the record whole, with its checksum; false (logged) when it could not be
  // written or the profile or savepoint name is not a plain one.
  bool Save(const std::string& profile) const;
  // The score of the current level: replaces its entry, or is appended when the list
  // is shorter.
  void SetScore(int32_t score);
  // The file's bytes before the checksum.
  std::vector<uint8_t> FileBytes() const;
  std::string Path(const std::string& profile) const;
};

// The sum of the stored level scores, kept inside the range of a score.
int32_t SumIntList(const LevelProgress& progress);
