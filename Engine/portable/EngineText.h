// A text file held as a list of lines, read from any source, written as a plain file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EngineText {
 public:
  // A line is read in chunks of at most this many bytes.
  static constexpr uint32_t kChunkSize = 260;

  EngineText() = default;

  // Reads FILENAME through the resource manager (loose or packed). True when it
  // was found with at least one byte; otherwise the old lines stay.
  bool Load(const std::string& fileName);

  // Splits BYTES into lines: a carriage return ends a line (and a line feed right
  // after it belongs to that end); each line is cut at its first line feed, carriage
  // return or tab; chunks of at most 260 bytes. Nothing happens for SIZE 0.
  void Parse(const void* bytes, uint32_t size);

  // The line, or "" out of range.
  const std::string& Get(uint32_t index) const;
  void ReplaceLine(uint32_t index, const std::string& text);
  void AddLine(const std::string& text);
  void RemoveLine(uint32_t index);  // nothing out of range
  void Clear();
  uint32_t Count() const { return static_cast<uint32_t>(lines_.size()); }
  const std::vector<std::string>& Lines() const { return lines_; }

  // Writes every line followed by CR LF as one whole file (a temporary file
  // renamed over it). On failure logs "Failed to open file: " and the name,
  // and returns false; nothing else changes.
  bool Save(const std::string& fileName) const;
  bool SaveIfNamed() const;

  const std::string& Name() const { return name_; }
  bool FromPackage() const { return fromPackage_; }

 private:
  bool fromPackage_ = false;
  std::string name_;
  std::vector<std::string> lines_;
};

// The useful text of a physical line: up to its first line feed, carriage return or tab.
size_t UsefulLength(const std::string& line);
