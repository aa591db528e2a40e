// Building and reading resource packages: the string "RES", an int32 count, the
// table (name string, unpacked size, packed size, offset from the end of the
// table), then each item as a big-endian unpacked length and a zlib stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace respack {

struct Entry {
  std::string name;  // as stored, '\' between folders
  uint32_t unpackedSize = 0;
  uint32_t packedSize = 0;
  uint32_t offset = 0;
};

class Writer {
 public:
  // Adds a file under NAME: lower-cased, '/' turned into '\'. A name used twice
  // keeps the later bytes. False for a name the game could not store (empty, over
  // 255 characters, absolute or with a ".." part).
  bool Add(const std::string& name, const std::vector<uint8_t>& bytes);
  // The whole package, items in name order; empty when a file could not be packed.
  std::vector<uint8_t> Build() const;
  size_t Count() const { return files_.size(); }

 private:
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files_;
};

// Reads a package held in memory; false with a reason when it is damaged.
bool ReadTable(const std::vector<uint8_t>& package, std::vector<Entry>& entries, uint32_t& dataStart,
               std::string& error);
// Unpacks one entry; false with a reason when it can't be.
bool Unpack(const std::vector<uint8_t>& package, uint32_t dataStart, const Entry& entry,
            std::vector<uint8_t>& bytes, std::string& error);

// Every regular file under FOLDER, as names relative to it with '\' between folders.
bool ListFolder(const std::string& folder, std::vector<std::string>& names, std::string& error);

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// True for a stored name that stays inside the folder it is extracted into.
bool IsSafeItemName(const std::string& name);

}  // namespace respack
