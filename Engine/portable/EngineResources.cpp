// One source of data files: loose files, or one package with its table and packed items.
#include "EngineResources.h"

#include <zlib.h>

#include <memory>
#include <new>

#include "EngineGameres.h"
#include "EngineLog.h"
#include "EnginePaths.h"
#include "EngineWords.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\portable\\EngineResources";

namespace {

// zlib packs at best about 1032 to 1; a header that promises more than that from its
// packed bytes is lying, and nothing the game reads is anywhere near this large.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint32_t kMaxFileSize = 512u * 1024u * 1024u;
// Every item is reached by a signed 32-bit seek from the file's start, so a
// package can't usefully be larger than this.
constexpr uint32_t kMaxPackageSize = 0x7FFFFFFFu;

std::string LookupName(std::string name) {
  ToLower(name);
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

uint32_t BigEndian32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

[[noreturn]] void Corrupted(const std::string& path) {
  LogAt(kLogSource, __LINE__, "Corrupted resource file: ", path);
  FatalExit();
}

}  // namespace

EngineResources::EngineResources(const std::string& path, const std::string& baseFolder, bool loose)
    : looseFiles_(loose), path_(path), baseFolder_(LookupName(baseFolder)) {
  EnsureTrailingBackslash(baseFolder_);
  if (!looseFiles_) Open();
}

EngineResources::~EngineResources() = default;

void EngineResources::Open() {
  dataStart_ = -1;
  CheckedPtr<FileStream> file(new FileStream(path_, false, true));
  stream_.Reset(file);
  FileStream& in = *stream_.Get();
  if (!in.IsOpen()) {
    LogAt(kLogSource, __LINE__, "Warning, unable to open package from: " + path_ + ". Not fatal error.");
    return;
  }
  in.Seek(0, kSeekEnd);
  const uint32_t size = in.Tell();
  in.Seek(0, kSeekStart);
  if (!in.IsOk() || size > kMaxPackageSize) Corrupted(path_);
  fileSize_ = size;

  std::string magic;
  ReadString(in, magic);
  if (!in.IsOk() || magic != "RES") Corrupted(path_);

  int32_t count = 0;
  ReadInt32(in, count);
  if (!in.IsOk()) Corrupted(path_);
  // Each entry takes at least 16 bytes: a table that promises more than the file
  // holds is damaged, and is refused before it is read.
  const uint32_t tableAt = in.Tell();
  if (count > 0 && static_cast<uint64_t>(count) * 16 > fileSize_ - tableAt) Corrupted(path_);

  for (int32_t i = 0; i < count; ++i) {
    uint32_t nameLength = 0;
    ReadUInt32(in, nameLength);
    if (!in.IsOk() || nameLength > kMaxStreamString || nameLength > fileSize_ - in.Tell()) Corrupted(path_);
    std::string name(nameLength, '\0');
    if (nameLength) in.Read(name.data(), nameLength);
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    ResItem item;
    item.name = LookupName(name);
    ReadUInt32(in, item.unpackedSize);
    ReadUInt32(in, item.packedSize);
    ReadUInt32(in, item.offset);
    if (!in.IsOk()) Corrupted(path_);
    items_[item.name] = item;  // a later entry of the same name wins
  }
  const uint32_t dataStart = in.Tell();
  if (!in.IsOk() || dataStart > fileSize_) Corrupted(path_);

  // Every present item must lie whole inside the file, with room for its header.
  const uint64_t dataBytes = fileSize_ - dataStart;
  for (const auto& [name, item] : items_) {
    if (item.packedSize == 0 || item.packedSize == kResAbsent || item.offset == kResAbsent) continue;
    if (item.packedSize < 4 || static_cast<uint64_t>(item.offset) + item.packedSize > dataBytes) Corrupted(path_);
  }
  dataStart_ = static_cast<int32_t>(dataStart);
}

bool EngineResources::Extract(const std::string& fileName, ResBuffer& out) {
  out.Free();
  const std::string name = LookupName(fileName);
  return looseFiles_ ? ExtractLoose(name, out) : ExtractPacked(name, out);
}

bool EngineResources::ExtractLoose(const std::string& given, ResBuffer& out) {
  std::string name = given;
  int64_t size = FileSize(name);
  if (size < 0) {
    name = baseFolder_ + given;
    size = FileSize(name);
    if (size < 0) return false;
  }
  if (size == 0) return false;  // an empty loose file counts as missing
  FileStream file(name, false, true);
  if (!file.IsOpen()) {
    LogAt(kLogSource, __LINE__, "Cannot open file: ", name);
    return false;
  }
  uint8_t* bytes = size > kMaxFileSize ? nullptr : new (std::nothrow) uint8_t[static_cast<size_t>(size)];
  if (!bytes) {
    LogAt(kLogSource, __LINE__, "Out of memory.");
    FatalExit();
  }
  file.Read(bytes, static_cast<uint32_t>(size));
  if (!file.IsOk()) {
    // Shorter than it was a moment ago: the file is changing under us.
    delete[] bytes;
    LogAt(kLogSource, __LINE__, "Cannot open file: ", name);
    return false;
  }
  out.data = bytes;
  out.size = static_cast<uint32_t>(size);
  out.fromPackage = false;
  return true;
}

bool EngineResources::ExtractPacked(const std::string& name, ResBuffer& out) {
  if (dataStart_ < 0) return false;
  auto it = items_.find(name);
  if (it == items_.end()) it = items_.find(baseFolder_ + name);
  if (it == items_.end()) return false;
  const ResItem& item = it->second;
  FileStream& in = *stream_.Get();
  if (!in.IsOpen() || item.packedSize == 0 || item.packedSize == kResAbsent || item.offset == kResAbsent) return false;

  in.IsOk();
  in.Seek(static_cast<int32_t>(static_cast<uint32_t>(dataStart_) + item.offset), kSeekStart);
  if (!in.IsOk()) return false;
  // The messages name the file as it was asked for (lower case), not the table's key.
  std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[item.packedSize]);
  if (!packed) {
    LogAt(kLogSource, __LINE__, "Out of memory.");
    FatalExit();
  }
  in.Read(packed.get(), item.packedSize);
  if (!in.IsOk()) {
    // The table was checked against the file when it was opened; it has shrunk since.
    LogAt(kLogSource, __LINE__, "Unpacking: ", name);
    LogAt(kLogSource, __LINE__, "Unpack of buffer failed.");
    FatalExit();
  }

  const uint32_t n = BigEndian32(packed.get());
  if (n == 0) return false;
  if (n != item.unpackedSize) {
    LogAt(kLogSource, __LINE__, "Error unpacking: ", name);
    LogAt(kLogSource, __LINE__, "Wrong outbuf size! Res-file may be damaged.");
    LogNumberAt(kLogSource, __LINE__, "Size from item info: ", static_cast<int32_t>(item.unpackedSize));
    LogNumberAt(kLogSource, __LINE__, "Size from buffer: ", static_cast<int32_t>(n));
  }
  const uint64_t plausible = (static_cast<uint64_t>(item.packedSize) - 4) * kMaxInflateRatio + 64;
  uint8_t* bytes = (n > kMaxFileSize || n > plausible) ? nullptr : new (std::nothrow) uint8_t[n];
  if (!bytes) {
    LogAt(kLogSource, __LINE__, "Error unpacking: ", name);
    LogAt(kLogSource, __LINE__, "Out of memory or wrong output size of buffer.");
    return false;
  }
  uint32_t length = n;
  if (UnpackBuffer(packed.get(), item.packedSize, bytes, length) != 0) {
    delete[] bytes;
    LogAt(kLogSource, __LINE__, "Unpacking: ", name);
    LogAt(kLogSource, __LINE__, "Unpack of buffer failed.");
    FatalExit();
  }
  out.data = bytes;
  out.size = n;
  out.fromPackage = true;
  return true;
}

int UnpackBuffer(const uint8_t* packed, uint32_t packedLength, uint8_t* destination, uint32_t& destLength) {
  if (!packed || !destination || packedLength < 4) return -1;
  const uint32_t n = BigEndian32(packed);
  if (destLength < n) return -1;
  uLongf length = destLength;
  if (uncompress(destination, &length, packed + 4, packedLength - 4) != Z_OK) return -1;
  destLength = static_cast<uint32_t>(length);
  return length == n ? 0 : -1;
}
