// Text files: reading lines from any source, writing them as CR LF lines.
#include "EngineText.h"

#include "EngineGameres.h"
#include "EngineLog.h"
#include "EngineStream.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\portable\\EngineText";

// The result is a length, not a copy: "ab", a tab and "cd" give 2, and a line that starts with a
// tab gives 0.
size_t UsefulLength(const std::string& line) {
  const size_t cut = line.find_first_of("\n\r\t");
  return cut == std::string::npos ? line.size() : cut;
}

bool EngineText::Load(const std::string& fileName) {
  // The name is kept even when loading fails, so SaveIfNamed can still create that file.
  name_ = fileName;
  ResBuffer buffer;
  if (!ExtractFile(fileName, buffer) || buffer.size == 0) return false;
  Parse(buffer.data, buffer.size);
  // This must follow Parse, which sets the flag back to false.
  fromPackage_ = buffer.fromPackage;
  return true;
}

void EngineText::Parse(const void* bytes, uint32_t size) {
  if (size == 0 || !bytes) return;
  fromPackage_ = false;
  lines_.clear();
  MemoryStream stream(bytes, size);
  std::string line;
  // Each chunk becomes a line of its own and is cut separately: 600 bytes without a line end give
  // lines of 260, 260 and 80.
  while (stream.Tell() < size && stream.ReadLine(line, kChunkSize)) {
    line.resize(UsefulLength(line));
    lines_.push_back(line);
  }
}

// The reference points into the list, so adding or removing lines can leave it dangling.
const std::string& EngineText::Get(uint32_t index) const {
  static const std::string kEmpty;
  return index < lines_.size() ? lines_[index] : kEmpty;
}

void EngineText::ReplaceLine(uint32_t index, const std::string& text) {
  if (index < lines_.size()) lines_[index] = text;
}

void EngineText::AddLine(const std::string& text) { lines_.push_back(text); }

void EngineText::RemoveLine(uint32_t index) {
  if (index < lines_.size()) lines_.erase(lines_.begin() + index);
}

void EngineText::Clear() { lines_.clear(); }

// An empty list saves an empty file.
bool EngineText::Save(const std::string& fileName) const {
  std::string bytes;
  for (const std::string& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  if (!WriteWholeFile(fileName, bytes.data(), bytes.size())) {
    LogAt(kLogSource, __LINE__, "Failed to open file: ", fileName);
    return false;
  }
  return true;
}

bool EngineText::SaveIfNamed() const { return name_.empty() ? false : Save(name_); }
