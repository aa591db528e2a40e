// RgbImage: one decoded ".rgb" or RGBA image in the display's pixel layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RgbImage {
 public:
  // BITS 16 holds the colours in the 16-bit plane (5-6-5 when IS565, else 5-5-5);
  // any other value gives a 32-bit image. A non-empty size allocates a zeroed plane.
  RgbImage(int32_t bits, bool is565, bool keepExtremes, int32_t width, int32_t height);
  ~RgbImage();
  RgbImage(const RgbImage&) = delete;
  RgbImage& operator=(const RgbImage&) = delete;

  // Frees every plane; the flags keep their values.
  void Clear();
  // The bytes of a whole RGB or RGBA file. A bad magic, a zero or oversized
  // size, or pixels missing from the buffer log the format line and leave the image empty.
  bool LoadRgb(const uint8_t* bytes, size_t size);
  bool LoadRgba(const uint8_t* bytes, size_t size);
  // An ".rgb" file through the data lookup. True when the file was found, even if
  // it did not decode (then "Failed to load image: " is logged and the image is empty).
  bool LoadFile(const std::string& name);
  // The green channel of MAP (a 32-bit image of the same size) becomes the alpha.
  bool LoadAlphaMap(const RgbImage& map);
  bool To16Bit(bool is565);
  bool AlphaToKey();
  bool IsEmpty() const;
  // The plane in use: 16-bit, else 32-bit, else ARGB.
  void* Pixels();
  const void* Pixels() const;
  void Fill(uint32_t value);

  int32_t width = 0;
  int32_t height = 0;
  int32_t pixelCount = 0;
  bool is565 = false;
  bool is16 = false;
  bool hasAlpha = false;
  bool keepExtremes = false;
  std::unique_ptr<uint16_t[]> plane16;
  std::unique_ptr<uint8_t[]> alphaPlane;
  std::unique_ptr<uint32_t[]> plane32;
  std::unique_ptr<uint32_t[]> planeArgb;

  // The colour rules, exposed for the data tools that must respect them.
  static uint16_t To16(uint8_t r, uint8_t g, uint8_t b, bool is565, bool keepExtremes);
  static uint32_t To32(uint8_t r, uint8_t g, uint8_t b, bool keepExtremes);

 private:
  enum class Source { File3, File4, Plane32 };
  bool BeginConversion(int32_t w, int32_t h);
  bool ConvertRgbTo16(const uint8_t* src, int32_t w, int32_t h, bool srcIs32, const uint32_t* plane);
  bool ConvertRgbTo32(const uint8_t* src, int32_t w, int32_t h);
  bool ConvertArgbTo16(const uint8_t* src, int32_t w, int32_t h, bool toKey, const uint32_t* plane);
  bool ConvertArgbTo32(const uint8_t* src, int32_t w, int32_t h, bool toKey);
  bool ReadHeader(const uint8_t* bytes, size_t size, size_t headerSize, size_t bytesPerPixel, const char* badLine);
};

// The files the readers take, for the data tools and tests: PIXELS row by row,
// 0x00RRGGBB (RGB) or 0xAARRGGBB (RGBA); the files store them column by column.
std::vector<uint8_t> EncodeRgbFile(const uint32_t* pixels, int32_t width, int32_t height);
std::vector<uint8_t> EncodeRgbaFile(const uint32_t* pixels, int32_t width, int32_t height);

// The largest image: no side above what a display surface can hold, so a picture
// that decodes always becomes a surface. Anything larger is refused as a bad file.
constexpr uint32_t kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = 16384LL * 16384LL;
