// Reading and writing a pack's progress file, bounded by what the file holds.
#include "LevelProgress.h"

#include <algorithm>
#include <limits>

#include "EngineChecksum.h"
#include "EnginePaths.h"
#include "EngineStream.h"
#include "GameUiServices.h"
#include "PlayerFile.h"
#include "ProfileNames.h"
#include "UserSettings.h"

namespace {

// Turns one progress record into a small binary file and back: difficulty, furthest level, score
// count, the scores, then the checksum trailer. Load fills the fields only after its checks have
// passed; FileBytes produces the same layout without the trailer, which SavePlayerFile adds. Path
// joins the names without checking them, so Load and Save check both names before they touch a
// file.
const char kLogSource[] = "core\\ProfileMgr";

void Log(int line, const std::string& text) { UiServices().Log(kLogSource, line, text); }

// Difficulty, furthest and the count before the scores, the checksum after them.
constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kTrailerSize = 4;

}  // namespace

std::string LevelProgress::Path(const std::string& profile) const { return ProfileFolder(profile) + savepoint; }

void LevelProgress::Load(const std::string& profile) {
  difficulty = -1;
  furthest = 0;
  scores.clear();
  // The fields are already reset here, so each early return below leaves a new record.
  if (!IsValidProfileName(profile) || !IsValidSavepoint(savepoint)) return;
  const std::string path = Path(profile);
  if (!FileExists(path)) {
    Log(__LINE__, "File does not exists: " + path);
    return;
  }
  if (!VerifyFileChecksum(path)) {
    Log(__LINE__, "File is corrupted: " + path);
    return;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes) || bytes.size() < kTrailerSize) {
    Log(__LINE__, "Error opening file: " + path);
    return;
  }
  // A count that the file's size cannot hold is damage the checksum missed.
  const uint32_t size = static_cast<uint32_t>(bytes.size());
  int32_t storedDifficulty = -1, storedFurthest = 0, count = 0;
  bool fits = size >= kHeaderSize + kTrailerSize;
  if (fits) {
    MemoryStream in(bytes.data(), size);
    ReadInt32(in, storedDifficulty);
    ReadInt32(in, storedFurthest);
    ReadInt32(in, count);
    // A negative count is refused before the cast would turn it into a huge unsigned number. The
    // bound also limits the allocation below: a file of 28 bytes has room for (28 - 12 - 4) / 4 =
    // 3 scores.
    fits = count >= 0 && static_cast<uint32_t>(count) <= (size - kHeaderSize - kTrailerSize) / 4;
    if (fits) {
      std::vector<int32_t> read(static_cast<size_t>(count));
      for (int32_t& score : read) ReadInt32(in, score);
      difficulty = storedDifficulty;
      furthest = storedFurthest;
      scores = std::move(read);
    }
  }
  if (!fits) Log(__LINE__, "File is corrupted: " + path);
}

// Must write the fields in the order Load reads them, with a count equal to the scores that
// follow.
std::vector<uint8_t> LevelProgress::FileBytes() const {
  MemoryStream out;
  WriteInt32(out, difficulty);
  WriteInt32(out, furthest);
  WriteInt32(out, static_cast<int32_t>(scores.size()));
  for (int32_t score : scores) WriteInt32(out, score);
  return std::vector<uint8_t>(out.Data(), out.Data() + out.Size());
}

bool LevelProgress::Save(const std::string& profile) const {
  if (!IsValidProfileName(profile) || !IsValidSavepoint(savepoint)) {
    Log(__LINE__, "Error opening file: " + Path(profile));
    return false;
  }
  return SavePlayerFile(Path(profile), FileBytes(), true, kBinaryFileFailure, kLogSource, __LINE__);
}

// With three scores stored, level 1 replaces the second one and level 3 adds a fourth; with no
// level chosen (-1) the score is appended as well.
void LevelProgress::SetScore(int32_t score) {
  if (currentLevel >= 0 && static_cast<size_t>(currentLevel) < scores.size())
    scores[static_cast<size_t>(currentLevel)] = score;
  else
    scores.push_back(score);
}

int32_t SumIntList(const LevelProgress& progress) {
  // Summed in 64 bits because the total may leave the 32-bit range: two scores of 2000000000 give
  // 2147483647, not a negative number.
  int64_t sum = 0;
  for (int32_t score : progress.scores) sum += score;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
