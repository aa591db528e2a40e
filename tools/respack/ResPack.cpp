// Building and reading resource packages.
#include "ResPack.h"

#include <dirent.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace respack {
namespace {

// Writer gathers named files and Build lays them out as one byte vector, while ReadTable and
// Unpack take such a vector apart again. Both directions share one layout, so a change to the Put
// helpers needs the same change in Cursor. ReadTable must run first, because it finds where the
// data begins and checks the bounds that Unpack relies on. The folder and file helpers at the end
// only move names and bytes between disk and memory.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length goes first and no terminator follows, so "RES" takes 4 + 3 = 7 bytes.
void PutString(std::vector<uint8_t>& out, const std::string& s) {
  PutU32(out, static_cast<uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Only ASCII letters are folded, and other bytes pass through unchanged. "GUI/Move.WAV" becomes
// "gui\move.wav", so names differing only in case or slash direction meet in one entry.
std::string StoredName(const std::string& name) {
  std::string n;
  for (char c : name) {
    char ch = c == '/' ? '\\' : c;
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    n += ch;
  }
  return n;
}

// Bounds-checked reading of a package in memory.
struct Cursor {
  // A reference, so the package must outlive the cursor.
  const std::vector<uint8_t>& bytes;
  size_t pos = 0;
  bool U32(uint32_t& v) {
    // pos never passes bytes.size(), so this subtraction can't wrap around. Both readers check the
    // space left before they advance.
    if (bytes.size() - pos < 4) return false;
    v = static_cast<uint32_t>(bytes[pos]) | (static_cast<uint32_t>(bytes[pos + 1]) << 8) |
        (static_cast<uint32_t>(bytes[pos + 2]) << 16) | (static_cast<uint32_t>(bytes[pos + 3]) << 24);
    pos += 4;
    return true;
  }
  bool String(std::string& s) {
    uint32_t n = 0;
    // The limit of 255 matches the one in IsSafeItemName, so every name that Add accepts can be
    // read back. A damaged length is refused before anything is allocated for it.
    if (!U32(n) || n > 255 || bytes.size() - pos < n) return false;
    s.assign(reinterpret_cast<const char*>(bytes.data()) + pos, n);
    pos += n;
    return true;
  }
};

// Walks depth first. REL keeps '/' for opening folders, and only the finished name is turned to
// '\'. An unreadable folder at any depth ends the whole walk with its reason in ERROR.
bool ListInto(const std::string& root, const std::string& rel, std::vector<std::string>& names, std::string& error) {
  const std::string dir = rel.empty() ? root : root + "/" + rel;
  DIR* d = opendir(dir.c_str());
  if (!d) {
    error = "cannot read folder " + dir;
    return false;
  }
  // Entries are collected and the handle closed before going deeper, so nested folders don't each
  // hold one open. Sorting makes the result independent of the order in which readdir returns
  // them.
  std::vector<std::string> entries;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") entries.push_back(n);
  }
  closedir(d);
  std::sort(entries.begin(), entries.end());
  for (const std::string& n : entries) {
    const std::string full = dir + "/" + n;
    const std::string name = rel.empty() ? n : rel + "/" + n;
    struct stat st;
    // stat follows links, so a link to a file or folder is listed as its target is, and a dangling
    // one is passed over without an error.
    if (stat(full.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (!ListInto(root, name, names, error)) return false;
    } else if (S_ISREG(st.st_mode)) {
      std::string stored = name;
      std::replace(stored.begin(), stored.end(), '/', '\\');
      names.push_back(stored);
    }
  }
  return true;
}

}  // namespace

// Refuses a leading slash of either kind, a colon anywhere, and any part that is exactly "..".
// Both slashes separate parts: "a\..\b" is refused, while "a\..b" passes because its second part
// is "..b".
bool IsSafeItemName(const std::string& name) {
  if (name.empty() || name.size() > 255) return false;
  if (name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

// The check runs on the stored form, the one that goes into the table. Replacing in place keeps
// names unique, so Build never writes two entries with the same name.
bool Writer::Add(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string stored = StoredName(name);
  if (!IsSafeItemName(stored)) return false;
  for (auto& file : files_) {
    if (file.first == stored) {
      file.second = bytes;
      return true;
    }
  }
  files_.emplace_back(stored, bytes);
  return true;
}

// With no files added this still returns the 11-byte header (7 for "RES", 4 for the count), so an
// empty result can only mean that packing failed.
std::vector<uint8_t> Writer::Build() const {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files = files_;
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<uint8_t> table, data;
  for (const auto& [name, bytes] : files) {
    // compressBound gives the largest size the stream can need. compress2 then overwrites
    // packedLength with the real size, and the buffer is cut to it below. Even an empty file
    // yields some stream bytes, so its packed size is never the 0 that marks an absent item.
    uLongf packedLength = compressBound(bytes.size());
    std::vector<uint8_t> packed(4 + packedLength);
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    // High byte first, unlike the table's numbers, which PutU32 writes low byte first.
    packed[0] = static_cast<uint8_t>(n >> 24);
    packed[1] = static_cast<uint8_t>(n >> 16);
    packed[2] = static_cast<uint8_t>(n >> 8);
    packed[3] = static_cast<uint8_t>(n);
    if (compress2(packed.data() + 4, &packedLength, bytes.data(), bytes.size(), Z_BEST_COMPRESSION) != Z_OK) {
      return {};  // never a package: the caller reports it
    }
    packed.resize(4 + packedLength);

    PutString(table, name);
    PutU32(table, n);
    PutU32(table, static_cast<uint32_t>(packed.size()));
    // The offset is taken before the item is appended. If the first item packs to 50 bytes, it
    // gets offset 0 and the second gets 50.
    PutU32(table, static_cast<uint32_t>(data.size()));
    data.insert(data.end(), packed.begin(), packed.end());
  }
  std::vector<uint8_t> out;
  PutString(out, "RES");
  PutU32(out, static_cast<uint32_t>(files.size()));
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

bool ReadTable(const std::vector<uint8_t>& package, std::vector<Entry>& entries, uint32_t& dataStart,
               std::string& error) {
  entries.clear();
  Cursor c{package};
  std::string magic;
  uint32_t count = 0;
  if (!c.String(magic) || magic != "RES") {
    error = "not a resource package";
    return false;
  }
  if (!c.U32(count)) {
    error = "no table";
    return false;
  }
  // The count is read as signed, so a value with the top bit set is negative and gives an empty
  // table.
  const int32_t signedCount = static_cast<int32_t>(count);
  for (int32_t i = 0; i < signedCount; ++i) {
    Entry e;
    if (!c.String(e.name) || !c.U32(e.unpackedSize) || !c.U32(e.packedSize) || !c.U32(e.offset)) {
      error = "the table runs past the end of the file";
      return false;
    }
    entries.push_back(e);
  }
  // Offsets count from here. One item named "a.txt" makes an 11-byte header and a 4 + 5 + 12 =
  // 21-byte row, so its data starts at 32.
  dataStart = static_cast<uint32_t>(c.pos);
  for (const Entry& e : entries) {
    // These values mark an item without data. It stays in the list, and Unpack reports it as
    // absent.
    if (e.packedSize == 0 || e.packedSize == 0xFFFFFFFFu || e.offset == 0xFFFFFFFFu) continue;
    // The four bytes are the length prefix that Unpack reads unconditionally. The sum is made in
    // 64 bits so that a large offset can't wrap to a small one.
    if (e.packedSize < 4 || static_cast<uint64_t>(e.offset) + e.packedSize > package.size() - dataStart) {
      error = "item " + e.name + " lies outside the file";
      return false;
    }
  }
  return true;
}

// ENTRY and DATASTART must come from a successful ReadTable on this same package, since the
// pointer arithmetic below repeats no bounds check.
bool Unpack(const std::vector<uint8_t>& package, uint32_t dataStart, const Entry& entry,
            std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  if (entry.packedSize == 0 || entry.packedSize == 0xFFFFFFFFu || entry.offset == 0xFFFFFFFFu) {
    error = "item " + entry.name + " is absent";
    return false;
  }
  const uint8_t* p = package.data() + dataStart + entry.offset;
  const uint32_t n = (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                     (static_cast<uint32_t>(p[2]) << 8) | p[3];
  // Deflate can't expand by more than about 1032 to 1, so a larger claim is refused before memory
  // is reserved for it. A packed size of 104 leaves 100 stream bytes, which allows at most 100 *
  // 1032 + 64 = 103264.
  if (n > 512u * 1024u * 1024u || static_cast<uint64_t>(n) > (static_cast<uint64_t>(entry.packedSize) - 4) * 1032 + 64) {
    error = "item " + entry.name + " claims an impossible size";
    return false;
  }
  bytes.resize(n);
  uLongf length = n;
  if (uncompress(bytes.data(), &length, p + 4, entry.packedSize - 4) != Z_OK || length != n) {
    bytes.clear();
    error = "item " + entry.name + " does not unpack";
    return false;
  }
  return true;
}

bool ListFolder(const std::string& folder, std::vector<std::string>& names, std::string& error) {
  names.clear();
  return ListInto(folder, "", names, error);
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof(buf), f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
  // fread returns 0 both at the end and on an error, and only ferror tells them apart. After an
  // error BYTES may hold the part already read.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// Writes beside the target and renames at the end, so a failed write leaves an existing file as it
// was.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may reach the disk only at fclose, so a full disk can first show up here.
  if (std::fclose(f) != 0) ok = false;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace respack
