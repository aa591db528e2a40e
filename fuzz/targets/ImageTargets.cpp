// Images (RGB, RGBA, alpha maps) and bitmap files.
#include "Common.h"
#include "EngineBitmap.h"
#include "EngineRgb.h"
#include "FuzzTarget.h"

namespace {

// Feeds raw bytes to the image loaders and, when a load succeeds, passes the result on to the
// alpha and depth conversions, so those see input-made pictures too. The RGB run goes through
// Guarded, which swallows the engine's own failures; the bitmap run calls its reader directly, so
// whatever that throws escapes. The seed functions make valid files with the engine's encoders,
// and the registrations at the end tie each run to its seeds under a target name.
void RunRgb(const uint8_t* data, size_t size) {
  fuzz::Guarded([&] {
    for (int bits : {16, 32}) {
      RgbImage image(bits, true, false, 0, 0);
      if (image.LoadRgb(data, size)) {
        RgbImage alpha(32, false, false, 0, 0);
        // The same input serves as both the picture and its alpha map.
        if (alpha.LoadRgb(data, size)) image.LoadAlphaMap(alpha);
        image.To16Bit(bits == 16);
      }
      RgbImage argb(24, false, false, 0, 0);
      if (argb.LoadRgba(data, size)) {
        argb.AlphaToKey();
        RgbImage again(24, false, false, 0, 0);
        if (again.LoadRgba(data, size)) again.To16Bit(false);
      }
    }
  });
}

std::vector<std::vector<uint8_t>> RgbSeeds() {
  const uint32_t px[] = {0xFF00FF, 0x102030, 0x405060, 0x708090, 0xA0B0C0, 0x00FF00};
  const uint32_t argb[] = {0xFF102030, 0x80405060, 0x00708090, 0xB5A0B0C0};
  return {EncodeRgbFile(px, 2, 3), EncodeRgbFile(px, 6, 1), EncodeRgbaFile(argb, 2, 2)};
}

void RunBitmap(const uint8_t* data, size_t size) {
  DecodedBitmap out;
  ReadBitmap(data, size, out);
}

std::vector<std::vector<uint8_t>> BitmapSeeds() {
  std::vector<std::vector<uint8_t>> seeds;
  const uint32_t px[] = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0x0F0F0F, 0xFEFEFE};
  for (platform::PixelFormat f : {platform::PixelFormat::Xrgb8888, platform::PixelFormat::Rgb565}) {
    BitmapPicture picture;
    std::vector<uint8_t> raw;
    if (f == platform::PixelFormat::Xrgb8888) {
      raw.assign(reinterpret_cast<const uint8_t*>(px), reinterpret_cast<const uint8_t*>(px) + sizeof px);
      // The pitch is in bytes: 3 pixels x 4 = 12 a row, and two rows make the 24 bytes of px.
      if (PictureFromPixels(raw.data(), 3 * 4, f, 3, 2, RECT{0, 0, 3, 2}, 3, 2, picture))
        seeds.push_back(BitmapFileBytes(picture));
    } else {
      // 3 x 2 pixels of 2 bytes each, so every pixel is the word 0x5A5A.
      raw.assign(3 * 2 * 2, 0x5A);
      if (PictureFromPixels(raw.data(), 3 * 2, f, 3, 2, RECT{0, 0, 3, 2}, 3, 2, picture))
        seeds.push_back(BitmapFileBytes(picture));
    }
  }
  return seeds;
}

}  // namespace

PLINKAR_FUZZ_TARGET(images, RunRgb, RgbSeeds);
PLINKAR_FUZZ_TARGET(bitmaps, RunBitmap, BitmapSeeds);
