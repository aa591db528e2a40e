// Surfaces and blitters: keyed copies at both depths, the vector forms against the plain ones, refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/blit.h"
#include "platform/display.h"
#include "platform/present.h"
#include "platform/surface.h"

namespace {

using platform::DisplayResult;
using platform::PixelFormat;
using platform::Rect;
using platform::Surface;

// Checks surface copies, fills, locks and the handing back of shown frames. Copies and fills are
// compared with a result worked out pixel by pixel or by the plain scalar form, on random pictures
// from fixed seeds. Pixel and Put find a pixel through pitch and pixel size, so the same test body
// serves 16 and 32 bits. Refusals are checked by result code: a surface that is locked, lost, of
// another format or too small for the rectangle turns the call down. The last test installs its
// own presenter and must put the former one back.
uint32_t Pixel(const Surface& s, int x, int y) {
  const uint8_t* p = s.Data() + y * s.Pitch() + x * s.BytesPerPixel();
  if (s.BytesPerPixel() == 2) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// At 16 bits the upper half of v is dropped. Writing goes through the non-const Data(), which
// counts as a change to the surface.
void Put(Surface& s, int x, int y, uint32_t v) {
  uint8_t* p = s.Data() + y * s.Pitch() + x * s.BytesPerPixel();
  if (s.BytesPerPixel() == 2) {
    uint16_t w = static_cast<uint16_t>(v);
    std::memcpy(p, &w, 2);
  } else {
    std::memcpy(p, &v, 4);
  }
}

// The three colours have to differ, so that a pixel read back shows whether it was skipped, copied
// or never touched.
struct Depth {
  PixelFormat format;
  uint32_t key;
  uint32_t opaque;
  uint32_t under;
};

class SurfaceKeyedBlit : public ::testing::TestWithParam<Depth> {};

TEST_P(SurfaceKeyedBlit, SkipsKeyPixelsAndCopiesTheRest) {
  Depth d = GetParam();
  Surface src(3, 2, d.format), dst(5, 4, d.format);
  ASSERT_GT(src.Pitch(), 3 * src.BytesPerPixel());  // padded rows catch width/pitch mix-ups
  ASSERT_EQ(dst.Fill(d.under), DisplayResult::Ok);
  // A checkerboard: cells where x + y is odd hold the key.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) Put(src, x, y, (x + y) % 2 ? d.key : d.opaque);
  ASSERT_EQ(src.SetColorKey(d.key), DisplayResult::Ok);
  ASSERT_EQ(dst.BltFast(1, 1, src, Rect{0, 0, 3, 2}, true), DisplayResult::Ok);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
      // Takes the offset (1, 1) off again to find the source cell: target (2, 1) comes from source
      // (1, 0), which is odd and so a key pixel.
      bool key = inside && ((x - 1 + y - 1) % 2);
      EXPECT_EQ(Pixel(dst, x, y), inside && !key ? d.opaque : d.under) << x << "," << y;
    }
  // Unkeyed, every source pixel arrives.
  ASSERT_EQ(dst.BltFast(1, 1, src, Rect{0, 0, 3, 2}, false), DisplayResult::Ok);
  // The same pixel was skipped by the keyed copy and now holds the key colour itself.
  EXPECT_EQ(Pixel(dst, 2, 1), d.key);
}

INSTANTIATE_TEST_SUITE_P(Depths, SurfaceKeyedBlit,
                         ::testing::Values(Depth{PixelFormat::Rgb565, 0xF81F, 0x07E0, 0x0001},
                                           Depth{PixelFormat::Rgb555, 0x7C1F, 0x03E0, 0x0001},
                                           Depth{PixelFormat::Xrgb8888, 0xFF00FF, 0x00FF00, 0x000001}));

TEST(SurfaceBlit, At32BitsAStrayTopByteStillCountsAsTheKey) {
  Surface src(1, 1, PixelFormat::Xrgb8888), dst(1, 1, PixelFormat::Xrgb8888);
  // The low 24 bits equal the key and the top byte differs, so the pixel must still be skipped.
  Put(src, 0, 0, 0xAAFF00FF);
  Put(dst, 0, 0, 0x123456);
  src.SetColorKey(0xFF00FF);
  ASSERT_EQ(dst.BltFast(0, 0, src, Rect{0, 0, 1, 1}, true), DisplayResult::Ok);
  EXPECT_EQ(Pixel(dst, 0, 0), 0x123456u);
}

TEST(SurfaceBlit, KeyedBlitFromASurfaceWithoutKeyCopiesWhole) {
  Surface src(1, 1, PixelFormat::Rgb565), dst(1, 1, PixelFormat::Rgb565);
  // This value is the key in other tests; here no key is set, so asking for a keyed copy must
  // still bring it over.
  Put(src, 0, 0, 0xF81F);
  ASSERT_EQ(dst.BltFast(0, 0, src, Rect{0, 0, 1, 1}, true), DisplayResult::Ok);
  EXPECT_EQ(Pixel(dst, 0, 0), 0xF81Fu);
}

// The same random tables go through every form the processor runs (not only the
// one it picks) and through the chosen entry points; each must match the plain form.
TEST(SurfaceBlit, VectorFormsMatchThePlainOnes) {
  std::vector<platform::blit::KeyedForm> forms;
  for (const auto& form : platform::blit::KeyedForms())
    if (form.supported) forms.push_back(form);
  forms.push_back({"chosen", true, &platform::blit::Keyed16, &platform::blit::Keyed32, &platform::blit::OpaqueTexels});
#if defined(__x86_64__)
  ASSERT_GE(forms.size(), 3u) << "the plain form, SSE2 and the chosen one at least";
  EXPECT_STREQ(platform::blit::KeyedForms()[1].name, "sse2");
#endif
  std::mt19937 rng(7);
  int drawing = 0;  // tables where the copy changes something: a form doing nothing fails them
  for (int round = 0; round < 200; ++round) {
    int w = 1 + static_cast<int>(rng() % 70), h = 1 + static_cast<int>(rng() % 5);
    for (int bpp : {2, 4}) {
      int pitch = w * bpp + 12;
      std::vector<uint8_t> src(pitch * h), start(pitch * h), expected;
      for (auto& v : src) v = static_cast<uint8_t>(rng() % 3 ? 0x1F : rng());
      for (auto& v : start) v = static_cast<uint8_t>(rng());
      expected = start;
      if (bpp == 2)
        platform::blit::Keyed16Scalar(expected.data(), pitch, src.data(), pitch, w, h, 0x1F1F);
      else
        platform::blit::Keyed32Scalar(expected.data(), pitch, src.data(), pitch, w, h, 0x1F1F1F1F);
      if (expected != start) ++drawing;
      for (const auto& form : forms) {
        std::vector<uint8_t> a = start;
        if (bpp == 2)
          form.keyed16(a.data(), pitch, src.data(), pitch, w, h, 0x1F1F);
        else
          form.keyed32(a.data(), pitch, src.data(), pitch, w, h, 0x1F1F1F1F);
        ASSERT_EQ(a, expected) << form.name << " w=" << w << " h=" << h << " bpp=" << bpp;
      }
    }
    // The copy of a texture's opaque texels: clear, opaque, half-clear and key texels mixed.
    const int pitch = w * 4 + 12;
    std::vector<uint8_t> texels(pitch * h), start(pitch * h);
    for (int i = 0; i + 4 <= pitch * h; i += 4) {
      const uint32_t alphas[] = {0, 0xFF000000u, 0x80000000u, 0xFE000000u};
      uint32_t v = (rng() % 4 ? 0x1F1F1Fu : rng() & 0xFFFFFFu) | alphas[rng() % 4];
      std::memcpy(&texels[i], &v, 4);
    }
    for (auto& v : start) v = static_cast<uint8_t>(rng());
    for (bool keyed : {false, true}) {
      std::vector<uint8_t> expected = start;
      platform::blit::OpaqueTexelsScalar(expected.data(), pitch, texels.data(), pitch, w, h, keyed, 0xAA1F1F1F);
      for (const auto& form : forms) {
        std::vector<uint8_t> a = start;
        form.opaque32(a.data(), pitch, texels.data(), pitch, w, h, keyed, 0xAA1F1F1F);
        ASSERT_EQ(a, expected) << form.name << " opaque texels w=" << w << " h=" << h << " keyed=" << keyed;
      }
    }
  }
  EXPECT_GT(drawing, 350);
}

// Keyed draws of round and speckled sprites of every size a game draws, at all three formats,
// cut at each edge in turn as a draw near the screen's border cuts them: the chosen copy (by
// runs or by masked stores) leaves exactly the pixels of the plain per-pixel copy.
TEST(SurfaceBlit, KeyedDrawsOfEverySizeMatchThePlainCopy) {
  std::vector<int> sizes;
  for (int n = 1; n <= 64; ++n) sizes.push_back(n);
  for (int n : {65, 95, 100, 127, 130, 200}) sizes.push_back(n);
  std::mt19937 rng(5);
  const PixelFormat formats[] = {PixelFormat::Rgb565, PixelFormat::Rgb555, PixelFormat::Xrgb8888};
  const uint32_t keys[] = {0xF81F, 0x7C1F, 0xFF00FF};
  for (int size : sizes)
    for (int f = 0; f < 3; ++f)
      for (int cut = 0; cut < 5; ++cut) {  // whole, then the left, top, right and bottom cut off
        const int w = size, h = size % 7 == 3 ? size / 2 + 1 : size;
        Surface src(w, h, formats[f]), dst(w + 6, h + 6, formats[f]);
        const bool speckled = size % 3 == 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
            const bool hole = dx * dx + dy * dy >= w * w || (speckled && rng() % 6 == 0);
            uint32_t v = static_cast<uint32_t>(rng()) & (f == 2 ? 0xFFFFFFFFu : 0xFFFFu);
            if ((v & (f == 2 ? 0xFFFFFFu : 0xFFFFu)) == keys[f]) v ^= 1;
            Put(src, x, y, hole ? keys[f] | (f == 2 && rng() % 2 ? 0x5A000000u : 0) : v);
          }
        for (int y = 0; y < dst.Height(); ++y)
          for (int x = 0; x < dst.Width(); ++x) Put(dst, x, y, static_cast<uint32_t>(rng()));
        src.SetColorKey(keys[f]);
        const int part = std::max(1, size / 3);
        Rect r{0, 0, w, h};
        if (cut == 1) r.left = std::min(part, w - 1);
        if (cut == 2) r.top = std::min(part, h - 1);
        if (cut == 3) r.right = std::max(1, w - part);
        if (cut == 4) r.bottom = std::max(1, h - part);
        const int px = cut == 1 ? 0 : 3, py = cut == 2 ? 0 : 3;
        std::vector<uint8_t> expected(dst.Data(), dst.Data() + dst.Pitch() * dst.Height());
        const int bpp = dst.BytesPerPixel();
        uint8_t* e = expected.data() + py * dst.Pitch() + px * bpp;
        const uint8_t* sp = src.Data() + r.top * src.Pitch() + r.left * bpp;
        if (bpp == 2)
          platform::blit::Keyed16Scalar(e, dst.Pitch(), sp, src.Pitch(), r.Width(), r.Height(),
                                        static_cast<uint16_t>(keys[f]));
        else
          platform::blit::Keyed32Scalar(e, dst.Pitch(), sp, src.Pitch(), r.Width(), r.Height(), keys[f]);
        ASSERT_EQ(dst.BltFast(px, py, src, r, true), DisplayResult::Ok);
        ASSERT_EQ(0, std::memcmp(dst.Data(), expected.data(), expected.size()))
            << "size=" << size << " format=" << f << " cut=" << cut;
      }
}

TEST(SurfaceBlit, RefusesWhatDoesNotFitOrIsBusy) {
  Surface src(4, 4, PixelFormat::Rgb565), dst(8, 8, PixelFormat::Rgb565);
  // 5 + 4 = 9 exceeds the width of 8; BltFast refuses such a rectangle and does not clip it.
  EXPECT_EQ(dst.BltFast(5, 0, src, Rect{0, 0, 4, 4}, false), DisplayResult::InvalidRect);
  EXPECT_EQ(dst.BltFast(-1, 0, src, Rect{0, 0, 4, 4}, false), DisplayResult::InvalidRect);
  EXPECT_EQ(dst.BltFast(0, 0, src, Rect{0, 0, 5, 4}, false), DisplayResult::InvalidRect);
  uint8_t* bits = nullptr;
  int pitch = 0;
  ASSERT_EQ(src.Lock(&bits, &pitch), DisplayResult::Ok);
  EXPECT_EQ(bits, src.Data());
  EXPECT_EQ(src.Lock(&bits, &pitch), DisplayResult::SurfaceBusy);
  // A lock on the source is enough to refuse the copy, even though the target is free.
  EXPECT_EQ(dst.BltFast(0, 0, src, Rect{0, 0, 4, 4}, false), DisplayResult::SurfaceBusy);
  EXPECT_EQ(src.Unlock(), DisplayResult::Ok);
  EXPECT_EQ(src.Unlock(), DisplayResult::NotLocked);
  Surface other(4, 4, PixelFormat::Xrgb8888);
  // BltFast does not convert between pixel formats.
  EXPECT_EQ(dst.BltFast(0, 0, other, Rect{0, 0, 4, 4}, false), DisplayResult::InvalidPixelFormat);
}

TEST(SurfaceBlit, StretchReplicatesPixels) {
  Surface src(2, 1, PixelFormat::Xrgb8888), dst(4, 2, PixelFormat::Xrgb8888);
  Put(src, 0, 0, 1);
  Put(src, 1, 0, 2);
  // Null rectangles stand for the whole surface, so 2x1 goes to 4x2 and each pixel doubles in both
  // directions.
  ASSERT_EQ(dst.Blt(nullptr, src, nullptr), DisplayResult::Ok);
  const uint32_t want[2][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(dst, x, y), want[y][x]);
}

TEST(SurfaceBlit, LostSurfacesRefuseUntilRestored) {
  Surface s(2, 2, PixelFormat::Rgb565), t(2, 2, PixelFormat::Rgb565);
  // Marks surfaces that already exist, so both s and t need their own Restore below before a copy
  // works.
  platform::LoseAllSurfaces();
  EXPECT_EQ(s.Fill(0), DisplayResult::SurfaceLost);
  EXPECT_EQ(s.Lock(nullptr, nullptr), DisplayResult::SurfaceLost);
  EXPECT_EQ(t.BltFast(0, 0, s, Rect{0, 0, 2, 2}, false), DisplayResult::SurfaceLost);
  EXPECT_EQ(s.Restore(), DisplayResult::Ok);
  EXPECT_EQ(t.Restore(), DisplayResult::Ok);
  EXPECT_EQ(t.BltFast(0, 0, s, Rect{0, 0, 2, 2}, false), DisplayResult::Ok);
}

// Keyed copies by opaque runs against the plain per-pixel copy: discs (one run a row), pictures
// with a few holes and speckled ones (left to the vector copy), cut to random rectangles as the
// drawing code clips them, at both depths, through the surface's own blit.
TEST(SurfaceBlit, CopiesByRunsMatchThePlainKeyedCopy) {
  std::mt19937 rng(11);
  // The first two kinds have no random holes, and on even rounds they are cut to a disc instead.
  const int holesPerHundred[] = {0, 0, 3, 30, 90};
  int byRuns = 0;
  for (int round = 0; round < 300; ++round) {
    const int holes = holesPerHundred[round % 5];
    const int w = 1 + static_cast<int>(rng() % 90), h = 1 + static_cast<int>(rng() % 40);
    for (PixelFormat format : {PixelFormat::Rgb565, PixelFormat::Xrgb8888}) {
      const uint32_t key = format == PixelFormat::Rgb565 ? 0xF81F : 0xFF00FF;
      // The target is 8 larger each way, so an offset of 0 to 7 fits whatever the size of the cut.
      Surface src(w, h, format), dst(w + 8, h + 8, format);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Distances from the centre are doubled to stay whole numbers, so comparing with w * w
          // gives a disc of diameter w.
          const int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
          const bool hole = (holes == 0 && round % 2 == 0 && dx * dx + dy * dy >= w * w) ||
                            static_cast<int>(rng() % 100) < holes;
          uint32_t v = hole ? key : static_cast<uint32_t>(rng());
          // Flipping the lowest bit keeps a pixel meant to be opaque from matching the key by
          // chance. At 16 bits a chance match does no harm, as the plain copy skips it too.
          if (format == PixelFormat::Xrgb8888 && !hole && (v & 0xFFFFFF) == key) v ^= 1;
          if (format == PixelFormat::Xrgb8888 && hole && rng() % 2) v |= 0xAB000000u;  // a stray top byte
          Put(src, x, y, v);
        }
      for (int y = 0; y < dst.Height(); ++y)
        for (int x = 0; x < dst.Width(); ++x) Put(dst, x, y, static_cast<uint32_t>(rng()));
      src.SetColorKey(key);
      const int l = static_cast<int>(rng() % w), t = static_cast<int>(rng() % h);
      // Right and bottom lie at least one past left and top and at most at the picture's edge, so
      // the cut is never empty.
      const int r = l + 1 + static_cast<int>(rng() % (w - l)), b = t + 1 + static_cast<int>(rng() % (h - t));
      const int px = static_cast<int>(rng() % 8), py = static_cast<int>(rng() % 8);
      // Copies the whole target, row padding included, so that the comparison also shows writes
      // outside the rectangle.
      std::vector<uint8_t> expected(dst.Data(), dst.Data() + dst.Pitch() * dst.Height());
      const int bpp = dst.BytesPerPixel();
      // The plain form knows nothing of rectangles, so both pointers are moved to the first pixel
      // of the cut by hand.
      uint8_t* e = expected.data() + py * dst.Pitch() + px * bpp;
      const uint8_t* sp = src.Data() + t * src.Pitch() + l * bpp;
      if (bpp == 2)
        platform::blit::Keyed16Scalar(e, dst.Pitch(), sp, src.Pitch(), r - l, b - t, static_cast<uint16_t>(key));
      else
        platform::blit::Keyed32Scalar(e, dst.Pitch(), sp, src.Pitch(), r - l, b - t, key);
      // Twice: the runs found by the first copy serve the second.
      for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(dst.BltFast(px, py, src, Rect{l, t, r, b}, true), DisplayResult::Ok);
        ASSERT_EQ(0, std::memcmp(dst.Data(), expected.data(), expected.size()))
            << "w=" << w << " h=" << h << " holes=" << holes << " bpp=" << bpp << " pass=" << pass;
      }
      // Built here just to count the pictures whose runs are marked useful; the copies above do
      // not use this object.
      platform::blit::OpaqueRuns runs;
      platform::blit::BuildOpaqueRuns(src.Data(), src.Pitch(), w, h, bpp, key, &runs);
      if (runs.useful) ++byRuns;
    }
  }
  EXPECT_GT(byRuns, 150);  // the discs and the few-holed pictures went by runs
}

// The runs follow the pixels and the key: a picture changed after its first keyed copy, or
// given another key, copies as it now is.
TEST(SurfaceBlit, RunsFollowChangedPixelsAndKeys) {
  Surface src(4, 1, PixelFormat::Xrgb8888), dst(4, 1, PixelFormat::Xrgb8888);
  // Pixels 1 and 3 hold the key, pixels 0 and 2 are green.
  for (int x = 0; x < 4; ++x) Put(src, x, 0, x % 2 ? 0xFF00FF : 0x00FF00);
  src.SetColorKey(0xFF00FF);
  ASSERT_EQ(dst.BltFast(0, 0, src, Rect{0, 0, 4, 1}, true), DisplayResult::Ok);
  EXPECT_EQ(Pixel(dst, 1, 0), 0u);
  uint8_t* bits = nullptr;
  int pitch = 0;
  ASSERT_EQ(src.Lock(&bits, &pitch), DisplayResult::Ok);
  uint32_t red = 0xFF0000;
  // Four bytes in is pixel 1, which turns from key to red. The next copy must bring it over, so
  // runs kept from the first copy no longer apply.
  std::memcpy(bits + 4, &red, 4);
  ASSERT_EQ(src.Unlock(), DisplayResult::Ok);
  ASSERT_EQ(dst.BltFast(0, 0, src, Rect{0, 0, 4, 1}, true), DisplayResult::Ok);
  EXPECT_EQ(Pixel(dst, 1, 0), 0xFF0000u);
  // The target's pixel 0 is already green from the earlier copies; without a new value here,
  // skipping and copying would look the same.
  Put(dst, 0, 0, 0x123456);
  src.SetColorKey(0x00FF00);  // now the green pixels are the holes
  ASSERT_EQ(dst.BltFast(0, 0, src, Rect{0, 0, 4, 1}, true), DisplayResult::Ok);
  EXPECT_EQ(Pixel(dst, 0, 0), 0x123456u);
  // Pixel 3 still has the old key colour, which is now an ordinary colour and gets copied.
  EXPECT_EQ(Pixel(dst, 3, 0), 0xFF00FFu);
}

// Row fills set every pixel of the block and nothing past its rows' ends, whatever the width,
// the colour (one repeated byte or not) and the depth.
TEST(SurfaceBlit, FillsSetTheBlockAndNothingElse) {
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    const int w = static_cast<int>(rng() % (round % 2 ? 40 : 300)), h = 1 + static_cast<int>(rng() % 4);
    for (int bpp : {2, 4}) {
      const int pitch = w * bpp + 20;
      uint32_t value = round % 4 == 0 ? 0x7F7F7F7Fu : static_cast<uint32_t>(rng());
      if (bpp == 2) value &= 0xFFFF;
      std::vector<uint8_t> buffer(static_cast<size_t>(pitch) * h + 8), expected;
      for (auto& v : buffer) v = static_cast<uint8_t>(rng());
      expected = buffer;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) std::memcpy(&expected[static_cast<size_t>(y) * pitch + x * bpp], &value, bpp);
      if (bpp == 2)
        platform::blit::Fill16(buffer.data(), pitch, w, h, static_cast<uint16_t>(value));
      else
        platform::blit::Fill32(buffer.data(), pitch, w, h, value);
      ASSERT_EQ(buffer, expected) << "w=" << w << " h=" << h << " bpp=" << bpp;
    }
  }
}

// A presenter that keeps reading a shown frame after Present (as the window's does, copying
// it on its own thread) gets it back before anything changes the pixels or frees them.
class HoldingPresenter : public platform::Presenter {
 public:
  // Keeps the pointer without copying and marks the frame as held; the pixels are not read until
  // Reclaim.
  bool Present(uint32_t, const platform::FrameView& frame) override {
    EXPECT_TRUE(frame.reclaimed);
    pixels_ = static_cast<const uint8_t*>(frame.pixels);
    platform::HoldFrame(pixels_);
    return true;
  }
  // Reads the first byte before ReleaseFrame, while the surface still has to wait with its change.
  void Reclaim(const void* pixels) override {
    ASSERT_EQ(pixels, pixels_);
    seen.push_back(pixels_[0]);  // what the frame held when it was given back
    pixels_ = nullptr;
    platform::ReleaseFrame();
  }
  // One entry for each frame given back, in order.
  std::vector<uint8_t> seen;

 private:
  const uint8_t* pixels_ = nullptr;
};

TEST(SurfacePresent, AShownFrameIsGivenBackBeforeItsPixelsChange) {
  HoldingPresenter holding;
  // The presenter installed here is a local object, so the former one is kept and put back before
  // the test ends.
  platform::Presenter* before = &platform::CurrentPresenter();
  platform::InstallPresenter(&holding);
  Surface src(2, 2, PixelFormat::Rgb565);
  // Five ways to reach the pixels. Lock and the non-const Data() count as writes in themselves,
  // since the surface cannot see what is done through the pointer.
  const std::vector<std::function<void(Surface&)>> writers = {
      [](Surface& s) { s.Fill(0x0202); },
      [&](Surface& s) { s.BltFast(0, 0, src, Rect{0, 0, 2, 2}, false); },
      [&](Surface& s) { s.Blt(nullptr, src, nullptr); },
      [](Surface& s) {
        uint8_t* bits = nullptr;
        int pitch = 0;
        s.Lock(&bits, &pitch);
        s.Unlock();
      },
      [](Surface& s) { s.Data()[0] = 7; },
  };
  // Held by pointer so the test can free the surface while its frame is still shown.
  auto frame = std::make_unique<Surface>(2, 2, PixelFormat::Rgb565);
  for (size_t i = 0; i < writers.size(); ++i) {
    // Both bytes of the pixel become i + 1, so the first byte reads the same in either byte order:
    // for i = 2 the fill is 0x0303 and 3 is expected.
    frame->Fill(0x0101 * static_cast<uint32_t>(i + 1));
    ASSERT_TRUE(platform::CurrentPresenter().Present(0, frame->View()));
    writers[i](*frame);
    // Exactly one frame comes back per writer. If it came back after the change, the first writer
    // would show 2 where 1 is expected.
    ASSERT_EQ(holding.seen.size(), i + 1) << "writer " << i;
    EXPECT_EQ(holding.seen.back(), i + 1) << "writer " << i;
  }
  ASSERT_TRUE(platform::CurrentPresenter().Present(0, frame->View()));
  frame.reset();  // freed pixels are given back first too
  EXPECT_EQ(holding.seen.size(), writers.size() + 1);
  platform::InstallPresenter(before);
}

}  // namespace
