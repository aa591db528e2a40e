// A key and value text file: "game.cfg" (one blank between key and value) and the
// "=" files of the data folder and the profiles.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

class EngineText;

class SettingsFile {
 public:
  SettingsFile() = default;
  // Writes changed values back into the file it came from.
  virtual ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // " " for "game.cfg" (the default), "=" for every other settings file.
  void SetSeparator(const std::string& separator) { separator_ = separator; }
  const std::string& Separator() const { return separator_; }

  // Loads the file from the first source that has it. False when it is missing or
  // empty; the old values then stay.
  bool Load(const std::string& fileName);
  // Adds the pairs of every copy of the file across the sources, without replacing
  // a key already held: the loose copy wins, then the packages in order. True when
  // at least one copy had lines. The file this object writes to is unchanged.
  bool LoadMerged(const std::string& fileName);
  // Parses the lines of TEXT (the shared step of both loads).
  bool ParseText(const EngineText& text);

  // Keys are case-blind (held lower case). A string comes back by value, so a
  // temporary default is safe to pass.
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  bool HasKey(const std::string& key) const;

  // Store the value and write it into the file at once (Update).
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);
  // SetString, and when the file has no line for the key (a file written on the first
  // start holds only the keys of then), every pair is saved as the whole file, so the
  // value is in the file either way.
  void SetStringOrAdd(const std::string& key, const std::string& value);

  // Rewrites, in the loose file the values came from, the first line of each key
  // set to a new value (key, separator, value), keeping every other line, comment
  // and blank line byte for byte. Keys without a line are not added; a package item
  // is never written; nothing is written when no value changed.
  void Update();

  // Writes every pair, in key order, as the whole file NAME (or the file the values
  // came from). Comments and other lines are gone. Nothing is written when there are
  // no pairs. False when the file could not be written.
  bool Save(const std::string& fileName = std::string());

  const std::map<std::string, std::string>& Values() const { return values_; }
  uint32_t Count() const { return static_cast<uint32_t>(values_.size()); }
  const std::string& Path() const { return path_; }
  void SetPath(const std::string& path) { path_ = path; }
  bool Dirty() const { return !changed_.empty(); }

 private:
  void Store(const std::string& key, const std::string& value);
  // The file's first line for KEY (lower case) holds its value.
  bool FileHoldsValue(const std::string& key) const;

  std::map<std::string, std::string> values_;
  std::string path_;
  std::string separator_ = " ";
  std::set<std::string> changed_;  // keys set to a new value since the last write
};

// The N-th pair in key order; false (and empty strings) when N is out of range.
bool GetMapEntry(const SettingsFile& settings, uint32_t n, std::string& key, std::string& value);
