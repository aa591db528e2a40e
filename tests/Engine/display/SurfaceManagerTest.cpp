// The surface cache: name forms, one load per name, the key colour, refused images, clipping, release.
#include <cstring>

#include "DisplayFixture.h"
#include "EngineRgb.h"

namespace displaytest {
namespace {

// Checks how images become cached surfaces, how those are clipped and drawn, and how they leave
// the cache. Most tests write small image files into the fixture's folder, start the display at a
// given depth, ask gSurfaceManager for a surface by its backslash name, then read pixels, the
// entry count or the log. The cache outlives a single request within a test, so a changed file
// shows up only after ReleaseAll. The clipping test needs no display and works on bare numbers.
class Surfaces : public DisplayFixture {
 protected:
  // The pixels come row by row from the top, one 0xAARRGGBB value each, and argb must hold w x h
  // of them. The name is a path with forward slashes, while the cache is asked with backslashes.
  void WriteRgba(const std::string& name, int w, int h, const std::vector<uint32_t>& argb) {
    std::vector<uint8_t> bytes = EncodeRgbaFile(argb.data(), w, h);
    folder_->Write(name, std::string(bytes.begin(), bytes.end()));
  }
  uint32_t SurfacePixel(EngineSurface* s, int x, int y) { return s->GetPixel(x, y); }
};

TEST_F(Surfaces, LoadsOnceAndCachesUnderTheRequestedName) {
  StartDisplay(32, true);
  WriteRgb(*folder_, "Data/Images/x.rgb", 6, 4, SpritePixels(0x404040));
  EngineSurface* a = gSurfaceManager->GetSurface("Data\\Images\\x.rgb");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(gSurfaceManager->GetSurface("Data\\Images\\x.rgb"), a);
  EXPECT_EQ(gSurfaceManager->Count(), 1u);
  // The cache compares names exactly: another spelling is another entry.
  EngineSurface* b = gSurfaceManager->GetSurface("data\\images\\x.rgb");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(gSurfaceManager->Count(), 2u);
  SIZE s = gSurfaceManager->GetSurfaceSize("Data\\Images\\x.rgb");
  EXPECT_EQ(s.cx, 6);
  EXPECT_EQ(s.cy, 4);
}

TEST_F(Surfaces, TheAlphaFormsStandInForAMissingPlainFile) {
  StartDisplay(32, true);
  // Only the RGBA form: alpha 180 or less becomes the key colour.
  WriteRgba("Data/Images/r.rgba", 2, 2, {0xFF102030, 0xB4102030, 0xB5102030, 0x00102030});
  EngineSurface* r = gSurfaceManager->GetSurface("Data\\Images\\r.rgb");
  ASSERT_NE(r, nullptr);
  // The entry keeps the name that was asked for, not that of the .rgba file it was read from.
  EXPECT_EQ(r->name, "Data\\Images\\r.rgb");
  EXPECT_EQ(SurfacePixel(r, 0, 0), 0xFF00FFu);  // forced
  EXPECT_EQ(SurfacePixel(r, 1, 0), 0xFF00FFu);  // alpha 180
  EXPECT_EQ(SurfacePixel(r, 0, 1), 0x102030u);  // alpha 181
  EXPECT_EQ(SurfacePixel(r, 1, 1), 0xFF00FFu);
  // The split form: a colour file and an alpha map whose green is the alpha.
  WriteRgb(*folder_, "data/images/s_aa.rgb", 2, 1, {0x112233, 0x445566});
  WriteRgb(*folder_, "data/images/s_aa_.rgb", 2, 1, {0x00FF00, 0x001000});
  EngineSurface* s = gSurfaceManager->GetSurface("Data\\Images\\S.rgb");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SurfacePixel(s, 0, 0), 0xFF00FFu);  // top-left forced to the key
  EXPECT_EQ(SurfacePixel(s, 1, 0), 0xFF00FFu);  // alpha 16
  // The plain file wins on the plain path.
  WriteRgb(*folder_, "Data/Images/r.rgb", 1, 1, {0x0A0B0C});
  // The surface made from r.rgba is still cached under this very name, so without the release the
  // new plain file would not be read.
  gSurfaceManager->ReleaseAll();
  // The corner keeps its own colour here: only the alpha forms force it to the key.
  EXPECT_EQ(SurfacePixel(gSurfaceManager->GetSurface("Data\\Images\\r.rgb"), 0, 0), 0x0A0B0Cu);
}

TEST_F(Surfaces, AtSixteenBitsImagesArriveInTheBuffersLayout) {
  StartDisplay(16, false);
  WriteRgb(*folder_, "Data/Images/m.rgb", 2, 1, {0xFF00FF, 0xFFFFFF});
  EngineSurface* m = gSurfaceManager->GetSurface("Data\\Images\\m.rgb");
  ASSERT_NE(m, nullptr);
  // Magenta in 5-6-5 bits; a 5-5-5 layout would give 0x7C1F.
  EXPECT_EQ(SurfacePixel(m, 0, 0), 0xF81Fu);
  EXPECT_EQ(SurfacePixel(m, 1, 0), 0xFFDFu);  // white keeps one green step off
}

TEST_F(Surfaces, TheKeyColourIsTheTopLeftPixelWhateverItIs) {
  StartDisplay(32, true);
  WriteRgb(*folder_, "Data/Images/k.rgb", 3, 1, {0x123456, 0xFF00FF, 0x123456});
  EngineSurface* k = gSurfaceManager->GetSurface("Data\\Images\\k.rgb");
  ASSERT_NE(k, nullptr);
  gDdraw->BackBuffer()->Fill(0x000001);
  k->Draw(10, 10, true);
  EXPECT_EQ(k->keyColor, 0x123456u);
  // The corner pixel equals the key, so the fill colour set before the draw still shows through.
  EXPECT_EQ(BackPixel(10, 10), 0x000001u);
  EXPECT_EQ(BackPixel(11, 10), 0xFF00FFu);  // magenta is an ordinary colour here
}

TEST_F(Surfaces, BadImagesAreRefusedWithTheirLines) {
  StartDisplay(32, true);
  struct Bad {
    const char* file;
    std::string bytes;
    const char* line;
  };
  // Builds a file image: four magic bytes, an unread field, width and height, then one more field
  // for RGB only, so the header is 20 bytes, or 16 for RGBA. The length 4 is given because "RGB\0"
  // holds a zero byte that a plain string copy would drop.
  auto header = [](const char* magic, uint32_t w, uint32_t h, size_t pixelBytes, bool rgba) {
    std::string s(magic, 4);
    auto put = [&s](uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    put(0);
    put(w);
    put(h);
    if (!rgba) put(0);
    s.append(pixelBytes, '\x10');
    return s;
  };
  // Each case breaks one rule. 0x10000 x 0x10000 is 2^32, which wraps to 0 in 32 bits; 0x80000000
  // is negative as a signed int; 20000 x 1 comes with all its 60000 bytes, so the width itself is
  // refused. 4 x 4 x 3 needs 48 bytes and gets 47, 3 x 3 x 4 needs 36 and gets 35.
  Bad cases[] = {
      {"zero.rgb", header("RGB\0", 0, 5, 0, false), "Bad RGB format."},
      {"wide.rgb", header("RGB\0", 0x10000, 0x10000, 12, false), "Bad RGB format."},
      {"neg.rgb", header("RGB\0", 0x80000000u, 1, 12, false), "Bad RGB format."},
      {"long.rgb", header("RGB\0", 20000, 1, 60000, false), "Bad RGB format."},
      {"short.rgb", header("RGB\0", 4, 4, 47, false), "Bad RGB format."},
      {"magic.rgb", header("RGBA", 1, 1, 4, true), "Bad RGB format."},
      {"tiny.rgb", std::string("RGB"), "Bad RGB format."},
      {"short2.rgba", header("RGBA", 3, 3, 35, true), "Bad RGBA format."},
  };
  for (const Bad& b : cases) {
    folder_->Write(std::string("Data/Images/") + b.file, b.bytes);
    // Most cases expect the same line, so one left from the case before would hide a missing one.
    gLog->ClearLines();
    std::string name = std::string("Data\\Images\\") + b.file;
    if (name.back() == 'a') name.pop_back();  // asked for as .rgb, found as .rgba
    EXPECT_EQ(gSurfaceManager->GetSurface(name), nullptr) << b.file;
    EXPECT_TRUE(LogHas(b.line)) << b.file;
    EXPECT_TRUE(LogHas("Unable to create surface from: " + name)) << b.file;
  }
  // Not found at all.
  gLog->ClearLines();
  EXPECT_EQ(gSurfaceManager->GetSurface("Data\\Images\\none.rgb"), nullptr);
  EXPECT_TRUE(LogHas("Bitmap not extracted: Data\\Images\\none.rgb"));
  SIZE s = gSurfaceManager->GetSurfaceSize("Data\\Images\\none.rgb");
  EXPECT_EQ(s.cx, 0);
}

TEST_F(Surfaces, ClipsAgainstTheDisplay) {
  // Only the size matters to the clipping, so no pixels are needed.
  EngineSurface s;
  s.surfaceWidth = 30;
  s.surfaceHeight = 20;
  const RECT clip{0, 0, 800, 600};
  struct Case {
    int x, y;
    bool visible;
    RECT src;
    POINT dst;
  } cases[] = {{10, 10, true, {0, 0, 30, 20}, {10, 10}},   {-10, 5, true, {10, 0, 30, 20}, {0, 5}},
               {800, 5, false, {}, {}},                     {-30, 5, false, {}, {}},
               {790, 590, true, {0, 0, 10, 10}, {790, 590}}, {-5, -5, true, {5, 5, 30, 20}, {0, 0}}};
  for (const Case& c : cases) {
    RECT src{};
    POINT dst{};
    ASSERT_EQ(ClipBlitRect(s, clip, c.x, c.y, src, dst), c.visible) << c.x << "," << c.y;
    if (!c.visible) continue;
    EXPECT_EQ(src.left, c.src.left);
    EXPECT_EQ(src.top, c.src.top);
    EXPECT_EQ(src.right, c.src.right);
    EXPECT_EQ(src.bottom, c.src.bottom);
    EXPECT_EQ(dst.x, c.dst.x);
    EXPECT_EQ(dst.y, c.dst.y);
  }
  // The smallest answer is 2, even for 1, while a larger power of two stays as it is.
  EXPECT_EQ(NextPowerOfTwo(1), 2);
  EXPECT_EQ(NextPowerOfTwo(100), 128);
  EXPECT_EQ(NextPowerOfTwo(128), 128);
  EXPECT_EQ(NextPowerOfTwo(30), 32);
}

TEST_F(Surfaces, RemoveAndReleaseAll) {
  StartDisplay(32, true);
  WriteRgb(*folder_, "Data/Images/x.rgb", 6, 4, SpritePixels(0x404040));
  EngineSurface* a = gSurfaceManager->GetSurface("Data\\Images\\x.rgb");
  EngineSurface stranger;
  EngineSurface* p = &stranger;
  // A surface the cache does not hold leaves both the caller's pointer and the count alone; a held
  // one is dropped and the pointer set to null.
  gSurfaceManager->Remove(p);
  EXPECT_EQ(p, &stranger);
  EXPECT_EQ(gSurfaceManager->Count(), 1u);
  gSurfaceManager->Remove(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(gSurfaceManager->Count(), 0u);
  gSurfaceManager->GetSurface("Data\\Images\\x.rgb");
  uint32_t g = gSurfaceManager->generation;
  gSurfaceManager->ReleaseAll();
  EXPECT_EQ(gSurfaceManager->generation, g + 1);
  EXPECT_EQ(gSurfaceManager->Count(), 0u);
}

TEST_F(Surfaces, CellsOutsideTheirStripAreRefused) {
  StartDisplay(32, true);
  WriteRgb(*folder_, "Data/Images/strip.rgb", 16, 8, std::vector<uint32_t>(16 * 8, 0xFF00FF));
  EngineSurface* strip = gSurfaceManager->GetSurface("Data\\Images\\strip.rgb");
  ASSERT_NE(strip, nullptr);
  // The right edge may equal the strip's width of 16, but a cell starting there, an empty cell or
  // a null strip gives null.
  EXPECT_NE(gSurfaceManager->CreateFromRect("c1", RECT{8, 0, 16, 8}, strip), nullptr);
  EXPECT_EQ(gSurfaceManager->CreateFromRect("c2", RECT{16, 0, 24, 8}, strip), nullptr);
  EXPECT_EQ(gSurfaceManager->CreateFromRect("c3", RECT{0, 0, 0, 8}, strip), nullptr);
  EXPECT_EQ(gSurfaceManager->CreateFromRect("c4", RECT{0, 0, 8, 8}, nullptr), nullptr);
}

TEST_F(Surfaces, AKeyColourOfZeroEndsTheGame) {
  StartDisplay(32, true);
  // A black pixel loaded from a plain file is stored as 1, so a key of 0 is reached with a surface
  // created directly and added by hand.
  std::shared_ptr<platform::Surface> blank;
  int32_t w = 2, h = 2;
  gDdraw->CreateSurface(&blank, w, h);
  EngineSurface* s = gSurfaceManager->Add(blank, "blank", w, h);
  EXPECT_THROW(s->Draw(0, 0, true), FatalExitSignal);
  EXPECT_TRUE(LogHas("Invalid keycolor: blank"));
}

}  // namespace
}  // namespace displaytest
