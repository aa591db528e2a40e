// The one writer of the art tool: ".rgb" images, skins ("anim" file, frames, "config") and raw files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ArtCanvas.h"

// Settings of a skin's "config" file; the defaults are the game's own and are not written.
struct SkinConfig {
  int interval = 5;
  bool useAlpha = false;
  int alpha = 255;
  bool useKeyColour = true;
};

class ArtWriter {
 public:
  explicit ArtWriter(std::string dataFolder);

  // NAME is relative to the Data folder and written as the game writes it ("Images\Gui\x.rgb").
  // A folder that exists in another case is reused, as the game's own file service does.
  bool SaveImage(const std::string& name, const ArtCanvas& canvas, bool keyed, uint32_t background = 0);
  bool SavePixels(const std::string& name, const std::vector<uint32_t>& pixels, int width, int height);
  bool SaveBytes(const std::string& name, const std::string& bytes);
  // A skin folder: frames 00000.rgb ..., an "anim" file with the sequence starts, and a "config"
  // when CONFIG differs from the defaults.
  bool SaveSkin(const std::string& folder, const std::vector<ArtCanvas>& frames,
                const std::vector<uint32_t>& sequenceStarts, bool keyed = true, SkinConfig config = {});

  // The "anim" file: sequence count, their starts, no labels, the frame count.
  static std::string EncodeAnim(const std::vector<uint32_t>& sequenceStarts, uint32_t frameCount);

  int Written() const { return written_; }
  bool Ok() const { return ok_; }

 private:
  std::string Resolve(const std::string& name);
  bool Write(const std::string& name, const std::string& bytes);

  std::string data_;
  int written_ = 0;
  bool ok_ = true;
};
