// Readers for the data test: files of the built data set found case-blind, images, skins, lists.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace datatest {

// The real path of NAME ("Data\Images\x.rgb") under FOLDER, resolved case-blind, or "".
std::string Find(const std::string& folder, const std::string& name);
std::string Read(const std::string& path);

struct Image {
  bool ok = false;
  bool alpha = false;
  uint32_t width = 0, height = 0;
  uint32_t topLeft = 0;  // 0xRRGGBB
};
Image ReadImage(const std::string& bytes);

struct Anim {
  bool ok = false;
  std::vector<uint32_t> starts;
  uint32_t frames = 0;
};
Anim ReadAnim(const std::string& bytes);

// key=value lines as the game's settings files read them: keys lower-cased, "#" lines skipped.
std::map<std::string, std::string> ReadSettings(const std::string& bytes);
// Lines as the game's text reader reads them: ended at CR, the LF after it skipped.
std::vector<std::string> ReadLines(const std::string& bytes);

// Every regular file under FOLDER, as paths relative to it with '/'.
std::vector<std::string> ListFiles(const std::string& folder);

}  // namespace datatest
