// The constant-alpha blend: the formulas of each depth, the row split, keys, and the vector form against its twin.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/alpha.h"

namespace {

using platform::BlendParams;

// Blends small pixel buffers and checks the bytes that come out. Params wraps two byte vectors as
// tightly packed rows and only borrows their storage, so both vectors must outlive the blend call.
// The parameterised tests send each case through GetParam(), so the reference and the MMX function
// face the same expectations. The last test fills its own BlendParams with padded rows and random
// content, and compares the two functions with each other instead of with fixed numbers.
BlendParams Params(std::vector<uint8_t>& dst, const std::vector<uint8_t>& src, int w, int h, int bpp, int alpha,
                   bool useKey = false, uint32_t key = 0xFFFFFFFFu, bool is565 = true) {
  BlendParams p;
  const int b = bpp / 8;
  p.destination = dst.data();
  p.destinationPitch = w * b;
  p.source = src.data();
  p.sourcePitch = w * b;
  p.width = w;
  p.height = h;
  p.alpha = alpha;
  p.useKey = useKey;
  p.keyColor = key;
  p.bitsPerPixel = bpp;
  p.is565 = is565;
  return p;
}

// The words are copied in host byte order, so on a little-endian machine 0xFF8000 lies in memory
// as 00 80 FF 00.
std::vector<uint8_t> Pixels32(std::initializer_list<uint32_t> values) {
  std::vector<uint8_t> out(values.size() * 4);
  std::memcpy(out.data(), values.begin(), out.size());
  return out;
}
std::vector<uint8_t> Pixels16(std::initializer_list<uint16_t> values) {
  std::vector<uint8_t> out(values.size() * 2);
  std::memcpy(out.data(), values.begin(), out.size());
  return out;
}
uint32_t At32(const std::vector<uint8_t>& v, int i) { uint32_t x; std::memcpy(&x, &v[4 * i], 4); return x; }
uint16_t At16(const std::vector<uint8_t>& v, int i) { uint16_t x; std::memcpy(&x, &v[2 * i], 2); return x; }

using BlendFn = void (*)(const BlendParams&);

class AlphaBlendBoth : public ::testing::TestWithParam<BlendFn> {};

TEST_P(AlphaBlendBoth, PairedAndLastPixelOf32BitRowsUseTheirOwnFormulas) {
  // Black over (1, 1, 1) at 128: the pair keeps 1 (1 + 0 - 0), the odd last pixel
  // becomes 0 (1 + floor(-128/256) = 0).
  auto dst = Pixels32({0x010101, 0x010101, 0x010101});
  auto src = Pixels32({0x000000, 0x000000, 0x000000});
  GetParam()(Params(dst, src, 3, 1, 32, 128));
  EXPECT_EQ(At32(dst, 0), 0x010101u);
  EXPECT_EQ(At32(dst, 1), 0x010101u);
  // The top byte is masked out, so only the three colour bytes of the single pixel are checked.
  EXPECT_EQ(At32(dst, 2) & 0xFFFFFFu, 0x000000u);
}

TEST_P(AlphaBlendBoth, SixteenBitFields) {
  struct Case { bool is565; uint16_t src, dst; int alpha; uint16_t expected; };
  const Case cases[] = {
      {true, 31 << 11, 0, 128, 15 << 11},             // red 31 over black at half: red 15
      {true, 0x07E0, 0, 128, 31 << 5},                 // green 63 -> 31
      {false, 31 << 10, 0, 128, 15 << 10},             // 5-5-5 red
      {true, 0, 31 << 11, 128, 15 << 11},              // black over red: 31 + floor(-31*128/256) = 15
      {true, 0xFFDF, 0x1234, 0, 0x1234},               // alpha 0 changes nothing
  };
  for (const Case& c : cases) {
    // Five pixels: one group of four and one single pixel, all alike.
    std::vector<uint8_t> dst = Pixels16({c.dst, c.dst, c.dst, c.dst, c.dst});
    std::vector<uint8_t> src = Pixels16({c.src, c.src, c.src, c.src, c.src});
    // The layout flag decides how wide green is and where red starts. Full green in 5-6-5 is 63,
    // and 63 * 128 / 256 floors to 31; red starts at bit 11 there but at bit 10 in 5-5-5.
    GetParam()(Params(dst, src, 5, 1, 16, c.alpha, false, 0xFFFFFFFFu, c.is565));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(At16(dst, i), c.expected) << "pixel " << i << " src " << c.src;
  }
}

TEST_P(AlphaBlendBoth, KeyPixelsNeverChangeTheDestination) {
  auto dst = Pixels32({0x101010, 0x101010, 0x101010, 0x101010, 0x101010});
  // Pixel 0 is a key pixel paired with a normal one, pixels 2 and 3 are a pair of keys, and pixel
  // 4 is a key left over at the end of the row. A pair therefore has to decide for each of its
  // pixels separately.
  auto src = Pixels32({0xFF00FF, 0x808080, 0xFF00FF, 0xFF00FF, 0xFF00FF});
  GetParam()(Params(dst, src, 5, 1, 32, 200, true, 0xFF00FF));
  EXPECT_EQ(At32(dst, 0), 0x101010u);
  EXPECT_NE(At32(dst, 1), 0x101010u);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(At32(dst, i), 0x101010u);

  auto dst16 = Pixels16({0x1111, 0x1111, 0x1111, 0x1111, 0x1111});
  // The one pixel that differs from the key sits inside the group of four, so the group can be
  // neither skipped nor blended as a whole. Pixel 4 takes the single-pixel path.
  auto src16 = Pixels16({0xF81F, 0xF81F, 0x07E0, 0xF81F, 0xF81F});
  GetParam()(Params(dst16, src16, 5, 1, 16, 200, true, 0xF81F));
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(At16(dst16, i), 0x1111) << i;
  EXPECT_NE(At16(dst16, 2), 0x1111);
}

TEST_P(AlphaBlendBoth, TwentyFourBitPixelsAndUnknownDepths) {
  std::vector<uint8_t> dst = {10, 20, 30, 0xFF, 0x00, 0xFF};
  std::vector<uint8_t> src = {200, 100, 0, 0xFF, 0x00, 0xFF};
  GetParam()(Params(dst, src, 2, 1, 24, 128, true, 0xFF00FF));
  // Each byte is the old value plus the scaled source minus the scaled old value, both floored.
  // The first is 10 + 200 * 128 / 256 - 10 * 128 / 256 = 10 + 100 - 5 = 105.
  EXPECT_EQ(dst, (std::vector<uint8_t>{10 + 100 - 5, 20 + 50 - 10, 30 + 0 - 15, 0xFF, 0x00, 0xFF}));
  std::vector<uint8_t> before = dst;
  // A depth of 8 has no blend formula, and the call must leave the destination as it was.
  GetParam()(Params(dst, src, 2, 1, 8, 128));
  EXPECT_EQ(dst, before);
}

INSTANTIATE_TEST_SUITE_P(Forms, AlphaBlendBoth,
                         ::testing::Values(&platform::AlphaBlendReference, &platform::AlphaBlendMmx));

// The one test that keeps the fast form honest: random sizes, alphas, keys and
// pitches at every depth, compared byte for byte with the reference.
TEST(AlphaBlend, VectorFormMatchesTheReference) {
  // The fixed seed gives the same sequence each time, so a failing run number can be reproduced.
  std::mt19937 rng(12345);
  for (int run = 0; run < 600; ++run) {
    const int bpp = (run % 3 == 0) ? 16 : (run % 3 == 1 ? 32 : 24);
    const int b = bpp / 8;
    const int w = 1 + rng() % 37, h = 1 + rng() % 5;
    // Up to 8 spare bytes per row give odd pitches and unaligned row starts. The spare bytes are
    // random too and are part of the final comparison, so a write past the row's end in just one
    // form shows up.
    const int pad = rng() % 9;
    const int pitch = w * b + pad;
    std::vector<uint8_t> src(pitch * h), dst(pitch * h);
    for (auto& x : src) x = rng();
    for (auto& x : dst) x = rng();
    const uint32_t key = bpp == 16 ? 0xF81F : 0xFF00FF;
    // Sprinkle key pixels (and whole-white ones, which a keyless pair skips).
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        unsigned r = rng() % 4;
        uint8_t* p = &src[y * pitch + x * b];
        // Copies only the first b bytes of the key, which on a little-endian machine are its low
        // ones: two at 16 bits, three at 24, and all four at 32 with a zero top byte.
        if (r == 0) std::memcpy(p, &key, b);
        if (r == 1 && bpp == 32) std::memset(p, 0xFF, 4);
      }
    BlendParams p;
    p.destinationPitch = p.sourcePitch = pitch;
    p.width = w;
    p.height = h;
    p.alpha = rng() % 255;
    p.useKey = rng() % 2;
    p.keyColor = key;
    p.bitsPerPixel = bpp;
    p.is565 = rng() % 2;
    // Blending works in place, so each form needs its own copy of the same starting destination.
    std::vector<uint8_t> a = dst, c = dst;
    p.source = src.data();
    p.destination = a.data();
    platform::AlphaBlendReference(p);
    p.destination = c.data();
    platform::AlphaBlendMmx(p);
    ASSERT_EQ(a, c) << "run " << run << " bpp " << bpp << " w " << w << " alpha " << p.alpha;
  }
}

}  // namespace
