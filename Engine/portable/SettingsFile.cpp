// Settings files: parsing, merging, writing back in place and saving.
#include "SettingsFile.h"

#include <vector>

#include "EngineGameres.h"
#include "EngineText.h"
#include "EngineWords.h"

namespace {

std::string LowerKey(std::string key) {
  ToLower(key);
  return key;
}

// The physical lines of a file as the text reader ends them (at a carriage return, with the
// line feed of a CR LF pair, or at a lone line feed), whole: no cut at tabs, no 260-byte chunks.
std::vector<std::string> PhysicalLines(const uint8_t* bytes, uint32_t size) {
  std::vector<std::string> lines;
  uint32_t i = 0;
  while (i < size) {
    uint32_t start = i;
    while (i < size && bytes[i] != '\r' && bytes[i] != '\n') ++i;
    lines.emplace_back(reinterpret_cast<const char*>(bytes) + start, i - start);
    if (i < size) {
      const bool cr = bytes[i] == '\r';
      ++i;
      if (cr && i < size && bytes[i] == '\n') ++i;
    }
  }
  return lines;
}

}  // namespace

SettingsFile::~SettingsFile() { Update(); }

bool SettingsFile::ParseText(const EngineText& text) {
  path_.clear();
  if (text.Count() == 0) return false;
  path_ = text.Name();
  values_.clear();
  changed_.clear();
  for (const std::string& line : text.Lines()) {
    if (line.empty() || line[0] == '#') continue;
    const size_t sep = separator_.empty() ? std::string::npos : line.find(separator_);
    if (sep == std::string::npos) continue;
    values_[LowerKey(line.substr(0, sep))] = line.substr(sep + separator_.size());
  }
  return true;
}

bool SettingsFile::Load(const std::string& fileName) {
  EngineText text;
  text.Load(fileName);
  return ParseText(text);
}

bool SettingsFile::LoadMerged(const std::string& fileName) {
  bool any = false;
  auto mergeCopy = [&](const ResBuffer& buffer) {
    if (!buffer.data || buffer.size == 0) return;
    EngineText text;
    text.Parse(buffer.data, buffer.size);
    SettingsFile copy;
    copy.SetSeparator(separator_);
    if (!copy.ParseText(text)) return;
    any = true;
    for (const auto& [key, value] : copy.values_) values_.emplace(key, value);  // the first copy met wins
  };
  ResBuffer buffer;
  if (!gResManager) {
    if (ExtractFile(fileName, buffer)) mergeCopy(buffer);
    return any;
  }
  bool more = gResManager->ExtractFirst(fileName, buffer);
  mergeCopy(buffer);
  while (more) {
    more = gResManager->ExtractNext(fileName, buffer);
    mergeCopy(buffer);
  }
  return any;
}

std::string SettingsFile::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(LowerKey(key));
  return it == values_.end() ? defaultValue : it->second;
}

int32_t SettingsFile::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(LowerKey(key));
  return it == values_.end() ? defaultValue : StringToInt(it->second);
}

bool SettingsFile::HasKey(const std::string& key) const { return values_.count(LowerKey(key)) != 0; }

void SettingsFile::Store(const std::string& key, const std::string& value) {
  auto [it, added] = values_.try_emplace(LowerKey(key), value);
  if (added || it->second != value) {
    it->second = value;
    changed_.insert(it->first);
  }
}

void SettingsFile::SetInt(const std::string& key, int32_t value) {
  Store(key, IntToString(value));
  Update();
}

void SettingsFile::SetString(const std::string& key, const std::string& value) {
  Store(key, value);
  Update();
}

void SettingsFile::SetStringOrAdd(const std::string& key, const std::string& value) {
  SetString(key, value);
  if (!FileHoldsValue(LowerKey(key))) Save();
}

bool SettingsFile::FileHoldsValue(const std::string& key) const {
  auto it = values_.find(key);
  ResBuffer buffer;
  if (it == values_.end() || path_.empty() || !ExtractFile(path_, buffer) || buffer.size == 0) return false;
  const std::string prefix = key + separator_;
  for (const std::string& line : PhysicalLines(buffer.data, buffer.size)) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    const size_t end = UsefulLength(line);
    return end >= prefix.size() && line.compare(prefix.size(), end - prefix.size(), it->second) == 0;
  }
  return false;
}

void SettingsFile::Update() {
  // Nothing changed, nothing written: a data file read only for its values is never
  // rewritten, and a read-only install stays quiet.
  if (changed_.empty() || path_.empty() || values_.empty()) return;
  ResBuffer buffer;
  if (!ExtractFile(path_, buffer) || buffer.size == 0) return;
  if (buffer.fromPackage) return;  // a package item is never written

  // Work on the file's own lines, so text after a tab, long lines and lines the
  // reader would cut are written back exactly as they were.
  std::vector<std::string> lines = PhysicalLines(buffer.data, buffer.size);
  bool changed = false;
  for (const std::string& key : changed_) {
    const std::string& value = values_[key];
    const std::string prefix = key + separator_;
    for (std::string& line : lines) {
      if (line.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string replaced = prefix + value + line.substr(UsefulLength(line));
      if (replaced != line) {
        line = replaced;
        changed = true;
      }
      break;
    }
  }
  if (!changed) {
    changed_.clear();
    return;
  }
  EngineText out;
  for (const std::string& line : lines) out.AddLine(line);
  if (out.Save(path_)) changed_.clear();
}

bool SettingsFile::Save(const std::string& fileName) {
  const std::string& target = fileName.empty() ? path_ : fileName;
  if (target.empty() || values_.empty()) return false;
  EngineText out;
  for (const auto& [key, value] : values_) out.AddLine(key + separator_ + value);
  if (!out.Save(target)) return false;
  if (target == path_) changed_.clear();
  return true;
}

bool GetMapEntry(const SettingsFile& settings, uint32_t n, std::string& key, std::string& value) {
  key.clear();
  value.clear();
  if (n >= settings.Count()) return false;
  auto it = settings.Values().begin();
  std::advance(it, n);
  key = it->first;
  value = it->second;
  return true;
}
