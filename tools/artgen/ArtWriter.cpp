// Files of the art tool, written whole to a temporary name and renamed, into case-blind folders.
#include "ArtWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "EngineRgb.h"

namespace fs = std::filesystem;

namespace {

// Compares byte by byte after lowering both sides, so "GUI" and "Gui" match while names of
// different length fail at once.
bool SameBlind(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The casts to unsigned char are needed because tolower has undefined behaviour for negative
  // values, which a plain char can hold.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Appends the lowest byte first whatever the machine's own byte order: 258 becomes 2, 1, 0, 0.
void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

}  // namespace

ArtWriter::ArtWriter(std::string dataFolder) : data_(std::move(dataFolder)) {}

// Splits at either slash and drops empty parts, so a doubled or leading separator changes nothing.
// A part with no match on disk keeps the spelling it was given.
std::string ArtWriter::Resolve(const std::string& name) {
  fs::path at = data_;
  std::string part;
  std::vector<std::string> parts;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string chosen = parts[i];
    std::error_code ec;
    // The last part is matched too, so an existing file in another case is replaced instead of
    // gaining a twin.
    if (fs::is_directory(at, ec))
      for (const auto& entry : fs::directory_iterator(at, ec))
        if (SameBlind(entry.path().filename().string(), parts[i])) chosen = entry.path().filename().string();
    at /= chosen;
    // Creates parent folders only, since the last part is the file itself. An error here is not
    // reported at once; it shows when Write fails to open the file.
    if (i + 1 < parts.size()) fs::create_directories(at, ec);
  }
  return at.string();
}

bool ArtWriter::Write(const std::string& name, const std::string& bytes) {
  const std::string path = Resolve(name);
  // The temporary file sits beside its target, so the rename stays within one folder.
  const std::string temp = path + ".tmp";
  {
    // Binary mode keeps the bytes and the config's "\r\n" untranslated. The enclosing block closes
    // the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
      // Nothing sets ok_ back to true, so one failure marks the whole run.
      return ok_ = false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    std::fprintf(stderr, "artgen: cannot rename %s\n", path.c_str());
    return ok_ = false;
  }
  ++written_;
  return true;
}

bool ArtWriter::SavePixels(const std::string& name, const std::vector<uint32_t>& pixels, int width, int height) {
  // Only the pointer is passed on, so the caller must supply width * height pixels.
  const std::vector<uint8_t> file = EncodeRgbFile(pixels.data(), width, height);
  return Write(name, std::string(file.begin(), file.end()));
}

bool ArtWriter::SaveImage(const std::string& name, const ArtCanvas& canvas, bool keyed, uint32_t background) {
  return SavePixels(name, canvas.Flatten(keyed, background), canvas.Width(), canvas.Height());
}

bool ArtWriter::SaveBytes(const std::string& name, const std::string& bytes) { return Write(name, bytes); }

// Starts {0, 1} with 11 frames give the numbers 2, 0, 1, 0, 11, which is 20 bytes.
std::string ArtWriter::EncodeAnim(const std::vector<uint32_t>& sequenceStarts, uint32_t frameCount) {
  std::string s;
  PutU32(s, static_cast<uint32_t>(sequenceStarts.size()));
  for (uint32_t start : sequenceStarts) PutU32(s, start);
  PutU32(s, 0);
  PutU32(s, frameCount);
  return s;
}

bool ArtWriter::SaveSkin(const std::string& folder, const std::vector<ArtCanvas>& frames,
                         const std::vector<uint32_t>& sequenceStarts, bool keyed, SkinConfig config) {
  bool ok = true;
  for (size_t i = 0; i < frames.size(); ++i) {
    char frame[32];  // room for any index, though skins have a few dozen frames
    std::snprintf(frame, sizeof(frame), "\\%05zu.rgb", i);
    // The save stands before "&& ok", so later frames are still written after one has failed.
    ok = SaveImage(folder + frame, frames[i], keyed) && ok;
  }
  ok = Write(folder + "\\anim", EncodeAnim(sequenceStarts, static_cast<uint32_t>(frames.size()))) && ok;
  const SkinConfig defaults;
  std::string text;
  // Only changed settings get a line: SkinConfig{3} yields just "interval=3", and an untouched
  // config writes no file.
  if (config.interval != defaults.interval) text += "interval=" + std::to_string(config.interval) + "\r\n";
  if (config.useAlpha != defaults.useAlpha) text += std::string("use_alpha=") + (config.useAlpha ? "1" : "0") + "\r\n";
  if (config.alpha != defaults.alpha) text += "alpha=" + std::to_string(config.alpha) + "\r\n";
  if (config.useKeyColour != defaults.useKeyColour)
    text += std::string("use_keycolor=") + (config.useKeyColour ? "1" : "0") + "\r\n";
  if (!text.empty()) ok = Write(folder + "\\config", text) && ok;
  return ok;
}
