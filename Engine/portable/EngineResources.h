// One source of data files: the loose files of the program folder, or one "*.res" package.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "EngineException.h"
#include "EngineStream.h"

struct ResBuffer;

// One entry of a package's table.
struct ResItem {
  std::string name;           // lower case
  uint32_t unpackedSize = 0;  // length of the file
  uint32_t packedSize = 0;    // 0 or 0xFFFFFFFF: absent
  uint32_t offset = 0;        // from the first byte after the table; 0xFFFFFFFF: absent
};

// Package file: the string "RES", an int32 count, COUNT items (name string, then
// unpackedSize, packedSize, offset as uint32), then the packed items. A packed item
// is a big-endian uint32 unpacked length followed by a zlib stream.
constexpr uint32_t kResAbsent = 0xFFFFFFFFu;

class EngineResources {
 public:
  // Opens the package at PATH (a name of the program folder), or with LOOSE only
  // records BASEFOLDER and reads plain files. A package that can't be opened finds
  // nothing; one that is not a package, or whose table runs past its end or points
  // past its data, is fatal ("Corrupted resource file: ").
  EngineResources(const std::string& path, const std::string& baseFolder, bool loose);
  ~EngineResources();
  EngineResources(const EngineResources&) = delete;
  EngineResources& operator=(const EngineResources&) = delete;

  // Fills OUT and returns true when this source has FILENAME (given lower case or not).
  bool Extract(const std::string& fileName, ResBuffer& out);

  bool IsLoose() const { return looseFiles_; }
  bool IsOpen() const { return dataStart_ >= 0; }
  const std::string& Path() const { return path_; }
  const std::map<std::string, ResItem>& Items() const { return items_; }

 private:
  bool ExtractLoose(const std::string& name, ResBuffer& out);
  bool ExtractPacked(const std::string& name, ResBuffer& out);
  void Open();

  bool looseFiles_;
  std::map<std::string, ResItem> items_;
  int32_t dataStart_ = -1;
  uint32_t fileSize_ = 0;
  CheckedPtr<FileStream> stream_;
  std::string path_;
  std::string baseFolder_;  // lower case, ends in '\'
};

// Unpacks a packed item (big-endian length, then a zlib stream) into DESTINATION of
// DESTLENGTH bytes; DESTLENGTH becomes the unpacked length. 0 on success, -1 on failure
// (a null pointer, fewer than 4 packed bytes, a destination too small, a zlib error
// or an unpacked length other than the header's).
int UnpackBuffer(const uint8_t* packed, uint32_t packedLength, uint8_t* destination, uint32_t& destLength);
