// A frame written into a 32-bit window: every 16-bit value widened to within one of its exact
// value, and the scaled copy of full screen taking the nearest pixel of the frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/present.h"

namespace {

using platform::ConvertFrameToXrgb;
using platform::FrameView;
using platform::PixelFormat;

// A channel of BITS bits widened to 8: the exact value, rounded.
int Exact(uint32_t v, int bits) { return static_cast<int>((v * 255.0) / ((1u << bits) - 1) + 0.5); }

TEST(PresentConvert, EverySixteenBitValueWidensWithinOneOfItsExactValue) {
  std::vector<uint16_t> all(65536);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i);
  for (PixelFormat format : {PixelFormat::Rgb565, PixelFormat::Rgb555}) {
    // 256 rows of 256, so both the row loop and the end of each row are crossed.
    FrameView frame;
    frame.pixels = all.data();
    frame.width = 256;
    frame.height = 256;
    frame.pitch = 512;
    frame.format = format;
    std::vector<uint32_t> out(all.size());
    ConvertFrameToXrgb(frame, out.data(), 256 * 4, 256, 256);
    const bool is565 = format == PixelFormat::Rgb565;
    const int greenBits = is565 ? 6 : 5;
    int wrong = 0;
    for (uint32_t v = 0; v < all.size(); ++v) {
      const uint32_t r = is565 ? v >> 11 : (v >> 10) & 0x1F, g = (v >> 5) & (is565 ? 0x3F : 0x1F), b = v & 0x1F;
      const uint32_t o = out[v];
      wrong += (o >> 24) != 0xFF || std::abs(static_cast<int>((o >> 16) & 0xFF) - Exact(r, 5)) > 1 ||
               std::abs(static_cast<int>((o >> 8) & 0xFF) - Exact(g, greenBits)) > 1 ||
               std::abs(static_cast<int>(o & 0xFF) - Exact(b, 5)) > 1;
    }
    EXPECT_EQ(wrong, 0) << (is565 ? "5-6-5" : "5-5-5");
    // Black stays black and white white.
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[is565 ? 0xFFFF : 0x7FFF], 0xFFFFFFFFu);
  }
}

// The vector forms against the plain loops, byte for byte: every 16-bit value, rows whose
// lengths end inside a vector and window rows starting off any alignment.
TEST(PresentConvert, VectorFormsMatchThePlainLoopsByteForByte) {
  std::vector<uint32_t> wide(65536 + 64);
  for (size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<uint32_t>(i * 2654435761u);
  std::vector<uint16_t> all(wide.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i);
  struct Case {
    PixelFormat format;
    int width, height, dstOffset;  // dstOffset: bytes past a 32-byte boundary (whole pixels)
  };
  const Case cases[] = {{PixelFormat::Rgb565, 256, 256, 0},  {PixelFormat::Rgb565, 251, 261, 4},
                        {PixelFormat::Rgb565, 37, 5, 8},     {PixelFormat::Rgb555, 256, 256, 0},
                        {PixelFormat::Rgb555, 253, 259, 12}, {PixelFormat::Xrgb8888, 256, 256, 0},
                        {PixelFormat::Xrgb8888, 255, 257, 20}};
  for (const Case& c : cases) {
    FrameView frame;
    frame.pixels = c.format == PixelFormat::Xrgb8888 ? static_cast<const void*>(wide.data()) : all.data();
    frame.width = c.width;
    frame.height = c.height;
    frame.pitch = c.width * platform::BytesPerPixel(c.format);
    frame.format = c.format;
    const int dstPitch = c.width * 4 + 8;
    const size_t bytes = static_cast<size_t>(dstPitch) * c.height;
    std::vector<uint8_t> plain(bytes + 64, 0xA5), vector(bytes + 64, 0xA5);
    auto at = [&](std::vector<uint8_t>& v) {
      const uintptr_t base = reinterpret_cast<uintptr_t>(v.data());
      return v.data() + ((32 - base % 32) % 32) + c.dstOffset;
    };
    const bool was = platform::UseVectorConvert(false);
    ConvertFrameToXrgb(frame, at(plain), dstPitch, c.width, c.height);
    platform::UseVectorConvert(true);
    ConvertFrameToXrgb(frame, at(vector), dstPitch, c.width, c.height);
    platform::UseVectorConvert(was);
    EXPECT_EQ(std::vector<uint8_t>(at(plain), at(plain) + bytes), std::vector<uint8_t>(at(vector), at(vector) + bytes))
        << "format " << static_cast<int>(c.format) << ", " << c.width << " x " << c.height
                             << " at +" << c.dstOffset;
  }
}

TEST(PresentConvert, RowsKeepTheirPitchesOnBothSides) {
  // A 3 x 2 frame of 32-bit pixels with a padded row, into a wider window row.
  const uint32_t src[2][4] = {{0x00102030, 0x00405060, 0x00708090, 0xDEADBEEF},
                              {0x00A0B0C0, 0x00D0E0F0, 0x00010203, 0xDEADBEEF}};
  FrameView frame;
  frame.pixels = src;
  frame.width = 3;
  frame.height = 2;
  frame.pitch = 16;
  frame.format = PixelFormat::Xrgb8888;
  std::vector<uint32_t> out(2 * 5, 0x12345678);
  ConvertFrameToXrgb(frame, out.data(), 5 * 4, 3, 2);
  const std::vector<uint32_t> want = {0xFF102030, 0xFF405060, 0xFF708090, 0x12345678, 0x12345678,
                                      0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203, 0x12345678, 0x12345678};
  EXPECT_EQ(out, want);
}

TEST(PresentConvert, ScaledCopiesTakeTheNearestPixel) {
  // 2 x 2 to 5 x 3: columns 0 0 0 1 1 (x * 2 / 5), rows 0 0 1 (y * 2 / 3).
  const uint16_t src[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  FrameView frame;
  frame.pixels = src;
  frame.width = 2;
  frame.height = 2;
  frame.pitch = 4;
  frame.format = PixelFormat::Rgb565;
  std::vector<uint32_t> out(15);
  ConvertFrameToXrgb(frame, out.data(), 5 * 4, 5, 3);
  const uint32_t r = 0xFFFF0000, g = 0xFF00FF00, b = 0xFF0000FF, w = 0xFFFFFFFF;
  const std::vector<uint32_t> want = {r, r, r, g, g, r, r, r, g, g, b, b, b, w, w};
  EXPECT_EQ(out, want);
}

}  // namespace
