// The message table.
#include "EngineStrings.h"

#include "EngineLog.h"
#include "EngineText.h"
#include "EngineWords.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\portable\\EngineStrings";

// Fills a number-to-text map from a text file once, in the constructor, and answers lookups from
// it. EngineText cuts the file into lines and StringToInt turns the part before the first colon
// into the key.
EngineStrings* gStrings = nullptr;

EngineStrings::EngineStrings(const std::string& fileName) {
  EngineText text;
  text.Load(fileName);
  // One message a line: number, ':', text (which may be empty and hold further ':').
  for (const std::string& line : text.Lines()) {
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    messages_[StringToInt(line.substr(0, colon))] = line.substr(colon + 1);
  }
  if (!messages_.empty()) LogNumberAt(kLogSource, __LINE__, "Loaded text messages: ", static_cast<int32_t>(messages_.size()));
}

const std::string& EngineStrings::Get(int32_t number) const {
  static const std::string kEmpty;
  auto it = messages_.find(number);
  return it == messages_.end() ? kEmpty : it->second;
}
