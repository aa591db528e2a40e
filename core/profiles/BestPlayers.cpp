// Reading, entering into and writing the best-players table.
#include "BestPlayers.h"

#include <algorithm>

#include "EngineChecksum.h"
#include "EnginePaths.h"
#include "EngineStream.h"
#include "GameUiServices.h"
#include "PlayerFile.h"

namespace BestPlayers {

namespace {

const char kLogSource[] = "core\\InGameScreen";

void Log(int line, const std::string& text) { UiServices().Log(kLogSource, line, text); }

// The smallest entry: an empty name (its length) and a score.
constexpr uint32_t kMinEntrySize = 8;
constexpr uint32_t kCountSize = 4;
constexpr uint32_t kTrailerSize = 4;

}  // namespace

void Load(std::vector<std::string>& names, std::vector<int32_t>& scores) {
  names.clear();
  scores.clear();
  if (!FileExists(kFileName)) return;
  if (!VerifyFileChecksum(kFileName)) {
    Log(__LINE__, std::string("File is corrupted: ") + kFileName);
    return;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(kFileName, bytes)) {
    Log(__LINE__, std::string("Error opening file: ") + kFileName);
    return;
  }
  // Keeps both unsigned subtractions below from wrapping: the size less the trailer, then less the
  // count.
  if (bytes.size() < kCountSize + kTrailerSize) {
    Log(__LINE__, std::string("File is corrupted: ") + kFileName);
    return;
  }
  // The stream stops before the trailer, so no entry can be read out of the checksum bytes.
  const uint32_t size = static_cast<uint32_t>(bytes.size()) - kTrailerSize;
  MemoryStream in(bytes.data(), size);
  int32_t count = 0;
  ReadInt32(in, count);
  // Checked before the loop so that a wild count cannot drive it. A file of 168 bytes leaves size
  // 164, and (164 - 4) / 8 allows at most 20 entries.
  bool good = count >= 0 && static_cast<uint32_t>(count) <= (size - kCountSize) / kMinEntrySize;
  // Entries gather here first, so a failure halfway leaves the caller's lists empty, not partly
  // filled.
  std::vector<std::string> readNames;
  std::vector<int32_t> readScores;
  for (int32_t i = 0; good && i < count; ++i) {
    std::string name;
    int32_t score = 0;
    ReadString(in, name);
    ReadInt32(in, score);
    // The count check only allows for empty names; longer ones can still run past the end, which
    // shows here.
    good = in.IsOk();
    readNames.push_back(name);
    readScores.push_back(score);
  }
  if (!good) {
    Log(__LINE__, std::string("File is corrupted: ") + kFileName);
    return;
  }
  names = std::move(readNames);
  scores = std::move(readScores);
}

void Insert(const std::string& name, int32_t total, const std::string& filler) {
  std::vector<std::string> names;
  std::vector<int32_t> scores;
  // A missing or damaged table comes back empty, so the save below then replaces it with a new
  // one.
  Load(names, scores);
  total = std::max(total, 0);
  // With scores 500, 300, 300, 100 and a total of 300, place ends at 3, just before the 100.
  size_t place = 0;
  while (place < scores.size() && scores[place] >= total) ++place;
  if (place == scores.size() && scores.size() >= kTableSize) return;
  // Names and scores pair up by index, so both lists must change at the same place.
  names.insert(names.begin() + static_cast<std::ptrdiff_t>(place), name);
  scores.insert(scores.begin() + static_cast<std::ptrdiff_t>(place), total);
  if (names.size() > kTableSize) {
    names.resize(kTableSize);
    scores.resize(kTableSize);
  }
  while (names.size() < kTableSize) {
    names.push_back(filler);
    scores.push_back(0);
  }
  Save(names, scores);
}

std::vector<uint8_t> FileBytes(const std::vector<std::string>& names, const std::vector<int32_t>& scores) {
  MemoryStream out;
  WriteInt32(out, static_cast<int32_t>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    WriteString(out, names[i]);
    // The names set the count; a name without a score gets 0, and surplus scores are dropped.
    WriteInt32(out, i < scores.size() ? scores[i] : 0);
  }
  return std::vector<uint8_t>(out.Data(), out.Data() + out.Size());
}

bool Save(const std::vector<std::string>& names, const std::vector<int32_t>& scores) {
  return SavePlayerFile(kFileName, FileBytes(names, scores), true, kBinaryFileFailure, kLogSource, __LINE__);
}

std::string ScoreText(int32_t score) {
  // Widened first, because negating the lowest 32-bit value would overflow.
  const int64_t value = score;
  const int64_t magnitude = value < 0 ? -value : value;
  // Division drops the remainder: 99999 stays whole, 199999 becomes "199K".
  if (magnitude >= 100000) return std::to_string(value / 1000) + "K";
  return std::to_string(value);
}

}  // namespace BestPlayers
