// The engine's own pictures: the loading clock's frames, the self-test picture and the test card.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artclock {

// Pixels 0x00RRGGBB, row by row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

constexpr uint32_t kKey = 0xFF00FF;  // transparent wherever the game keys
constexpr int kFrameSize = 30;       // the clock is drawn centred with an offset of 15
constexpr int kFrameCount = 13;

// Frame INDEX of the clock: a face whose hand has gone INDEX thirteenths round.
Picture ClockFrame(int index);
// The self-test's picture: a shaded ball and a bar over the key colour.
Picture TestPicture();

// The display's test card: colour bars, grey steps, a grid, a circle and a key-colour frame.
Picture TestCard();
// A 24-bit uncompressed bitmap file, bottom row first.
std::string EncodeBitmap(const Picture& picture);

}  // namespace artclock
