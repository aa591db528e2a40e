// Readers for the data test, written from the formats rather than with the game's own loaders,
// so a fault in a loader and the same fault in the data can't hide each other.
#include "DataFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace datatest {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Builds the number lowest byte first. A read that would pass the end gives 0, so a cut-off file
// shows up as zero sizes or counts for the callers to reject.
uint32_t U32(const std::string& b, size_t at) {
  if (at + 4 > b.size()) return 0;
  return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8) |
         (static_cast<uint8_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

}  // namespace

std::string Find(const std::string& folder, const std::string& name) {
  fs::path at = folder;
  std::string part;
  std::vector<std::string> parts;
  // The added backslash flushes the last part. Empty parts are dropped, so doubled or trailing
  // separators change nothing.
  for (char c : name + "\\") {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  // Each part is matched against the real entries of the folder reached so far, and one miss ends
  // the search with "".
  for (const std::string& p : parts) {
    std::error_code ec;
    bool found = false;
    if (fs::is_directory(at, ec))
      for (const auto& entry : fs::directory_iterator(at, ec))
        if (Lower(entry.path().filename().string()) == Lower(p)) {
          at = entry.path();
          found = true;
          break;
        }
    if (!found) return "";
  }
  return at.string();
}

// A file that can't be opened reads as "", the same as an empty one, so a "" from Find can be
// passed straight in.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Image ReadImage(const std::string& b) {
  Image img;
  if (b.size() < 16 || b.compare(0, 3, "RGB") != 0) return img;
  img.alpha = b[3] == 'A';
  img.width = U32(b, 8);
  img.height = U32(b, 12);
  // With alpha, pixels start at 16 and take 4 bytes, alpha first, so the colour is read from 17.
  // Without it they start at 20 and take 3: a 50 by 50 picture needs 20 + 7500 = 7520 bytes.
  const size_t start = img.alpha ? 16 : 20, step = img.alpha ? 4 : 3;
  const uint64_t need = start + uint64_t(img.width) * img.height * step;
  if (img.width == 0 || img.height == 0 || b.size() < need) return img;
  const size_t p = start + (img.alpha ? 1 : 0);
  img.topLeft = (uint32_t(uint8_t(b[p])) << 16) | (uint32_t(uint8_t(b[p + 1])) << 8) | uint8_t(b[p + 2]);
  img.ok = true;
  return img;
}

Anim ReadAnim(const std::string& b) {
  Anim a;
  size_t at = 0;
  const uint32_t s = U32(b, at);
  at += 4;
  if (s > 1000 || at + 4ull * s + 8 > b.size()) return a;
  for (uint32_t i = 0; i < s; ++i, at += 4) a.starts.push_back(U32(b, at));
  const uint32_t m = U32(b, at);
  at += 4;
  // Each record is 8 bytes plus the length held in its second four, so records are skipped unread.
  for (uint32_t i = 0; i < m && at + 8 <= b.size(); ++i) at += 8 + U32(b, at + 4);
  // Exactly four bytes, the frame count, must remain. With two starts and no records, that count
  // sits at 16 in a 20-byte file.
  if (at + 4 != b.size()) return a;
  a.frames = U32(b, at);
  a.ok = true;
  return a;
}

std::vector<std::string> ReadLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      lines.push_back(line);
      line.clear();
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line.push_back(bytes[i]);
    }
  }
  // Empty lines inside the text are kept, so indexes match line positions; only an unended last
  // line is added here.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::map<std::string, std::string> ReadSettings(const std::string& bytes) {
  std::map<std::string, std::string> out;
  for (const std::string& line : ReadLines(bytes)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // The split is at the first '=', so a value may hold more of them. A repeated key keeps its
    // last value.
    out[Lower(line.substr(0, eq))] = line.substr(eq + 1);
  }
  return out;
}

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file()) out.push_back(fs::relative(it->path(), folder).generic_string());
  // Directory order is unspecified; sorting makes the list repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace datatest
