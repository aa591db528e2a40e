// Windows bitmap files: pictures of the drawing buffer written as ".bmp", and a bounded reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineGeometry.h"
#include "platform/present.h"

// A picture as the file holds it: 16-bit (5-5-5) or 32-bit rows, bottom row first,
// each padded to a multiple of 4 bytes.
struct BitmapPicture {
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 32;
  std::vector<uint8_t> rows;
};

// RECT of a BUFW x BUFH buffer of FORMAT pixels, scaled (nearest pixel) to W x H.
// 5-6-5 pixels become 5-5-5, 32-bit pixels keep their colour with the top byte 0.
bool PictureFromPixels(const void* pixels, int32_t pitch, platform::PixelFormat format, int32_t bufferWidth,
                       int32_t bufferHeight, const RECT& rect, int32_t width, int32_t height, BitmapPicture& out);

// The whole file: the 14-byte file header, the 40-byte picture header, the rows.
std::vector<uint8_t> BitmapFileBytes(const BitmapPicture& picture);
// Writes the file through a temporary file, so a failure never leaves half of one.
bool WriteBitmapFile(const std::string& fileName, const BitmapPicture& picture);

// A decoded bitmap: 0x00RRGGBB pixels, top row first.
struct DecodedBitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};
// The one reader of bitmap files (the game's pictures and the tests' alike): an
// uncompressed 8-, 16- (5-5-5), 24- or 32-bit file with the 12-byte core header or a
// header of 40 bytes or more, its rows bottom up or top down, the pixels where the
// file header says. False for anything else (an 8-bit index past the palette too),
// and never reads past SIZE.
bool ReadBitmap(const uint8_t* bytes, size_t size, DecodedBitmap& out);
