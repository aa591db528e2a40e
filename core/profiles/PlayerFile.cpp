// Saving the player's files through one checked, replacing write.
#include "PlayerFile.h"

#include "EngineChecksum.h"
#include "EngineStream.h"
#include "GameUiServices.h"

// Writes prepared bytes over a player's file, with or without the checksum trailer, and logs a
// failed write under the caller's own source and line. TextFileBytes builds those bytes for files
// made of lines.
bool SavePlayerFile(const std::string& path, const std::vector<uint8_t>& bytes, bool checksum,
                    const char* failure, const char* source, int line) {
  const bool saved = checksum ? SaveWithChecksum(path, bytes.data(), bytes.size())
                              : WriteWholeFile(path, bytes.data(), bytes.size());
  if (!saved) UiServices().Log(source, line, failure + path);
  return saved;
}

// An empty list gives no bytes, so the saved file is empty.
std::vector<uint8_t> TextFileBytes(const std::vector<std::string>& lines) {
  std::vector<uint8_t> bytes;
  for (const std::string& text : lines) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}
