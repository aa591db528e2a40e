// clockgen DATAFOLDER: writes Images/Anim/Clock/00000.rgb .. 00012.rgb and img.bmp under DATAFOLDER.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClockPainter.h"

namespace {

// Puts the bytes in a sibling file with ".tmp" added and then renames it to PATH, so an existing
// PATH keeps its old content until the rename.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    // The enclosing block ends the stream's life, which flushes and closes the file before the
    // rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: clockgen DATAFOLDER\n");
    return 2;
  }
  const std::filesystem::path data = argv[1];
  // Stops at the first frame that fails; the frames before it stay on disk and img.bmp is not
  // written.
  for (int i = 0; i < clockgen::kFrameCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof(name), "%05d.rgb", i);
    if (!WriteFile(data / "Images" / "Anim" / "Clock" / name, clockgen::EncodeRgb(clockgen::ClockFrame(i)))) {
      std::fprintf(stderr, "clockgen: cannot write %s\n", name);
      return 1;
    }
  }
  if (!WriteFile(data / "img.bmp", clockgen::EncodeBitmap(clockgen::TestPicture()))) {
    std::fprintf(stderr, "clockgen: cannot write img.bmp\n");
    return 1;
  }
  return 0;
}
