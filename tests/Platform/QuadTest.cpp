// Textured quads: the blend formulas, clipping, the vector form against its twin, and the device's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/quad.h"

namespace {

using namespace platform;

// Draws small textures onto small surfaces and checks the pixels that come back. The blend and
// random tests run the same quad through DrawTexturedQuad and DrawTexturedQuadReference, so the
// second decides what the first must give. Get and Put move whole 32-bit values and step by Pitch,
// so they suit four-byte surfaces; other depths are read with memcpy of the pixel's own size. The
// last two tests go through Device3D, where a draw needs a begun scene and where successful draws
// land in a shared record that has to be reset around the test.
uint32_t Get(const Surface& s, int x, int y) {
  uint32_t v;
  std::memcpy(&v, s.Data() + y * s.Pitch() + 4 * x, 4);
  return v;
}
void Put(Surface& s, int x, int y, uint32_t v) { std::memcpy(s.Data() + y * s.Pitch() + 4 * x, &v, 4); }

// The result per channel is texel * a + destination * (255 - a), over 255. With modulateAlpha on,
// a is the texel's alpha times the diffuse alpha; fields not set here keep the defaults of
// QuadBlendState.
QuadBlendState AlphaBlend() {
  QuadBlendState st;
  st.blendEnable = true;
  st.source = Blend::SrcAlpha;
  st.destination = Blend::InvSrcAlpha;
  st.modulateAlpha = true;
  return st;
}

TEST(Quad, BlendsByTexelAlphaTimesVertexAlpha) {
  struct Case { uint32_t texel, dst, diffuse; Blend src, dstBlend; uint32_t expected; };
  // The third row traced: a = 255 * 128 / 255 = 128, so red is 255 * 128 / 255 = 0x80, blue is 255
  // * 127 / 255 = 0x7F, and alpha is 128 * 128 / 255 = 64 = 0x40.
  const Case cases[] = {
      {0xFF00FF00, 0x00FF0000, 0xFFFFFFFF, Blend::SrcAlpha, Blend::InvSrcAlpha, 0xFF00FF00},  // opaque texel
      {0x00123456, 0x00ABCDEF, 0xFFFFFFFF, Blend::SrcAlpha, Blend::InvSrcAlpha, 0x00ABCDEF},  // transparent margin
      {0xFFFF0000, 0x000000FF, 0x80FFFFFF, Blend::SrcAlpha, Blend::InvSrcAlpha, 0x4080007F},  // half alpha (the alpha channel blends too)
      {0xFF808080, 0x00A0A0A0, 0xFFFFFFFF, Blend::One, Blend::One, 0xFFFFFFFF},              // additive saturates
      {0x80404040, 0x00101010, 0xFFFFFFFF, Blend::SrcAlpha, Blend::One, 0x40303030},         // 64*128/255=32, +16
  };
  for (const Case& c : cases) {
    Surface target(4, 4, PixelFormat::Xrgb8888), texture(2, 2, PixelFormat::Xrgb8888);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) Put(texture, x, y, c.texel);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) Put(target, x, y, c.dst);
    QuadBlendState st = AlphaBlend();
    st.source = c.src;
    st.destination = c.dstBlend;
    // Both functions need the same signature, or the type of draw could not be deduced from this
    // list.
    for (auto draw : {&DrawTexturedQuad, &DrawTexturedQuadReference}) {
      // Each form gets its own copy of the target; drawing twice onto one surface would blend the
      // second quad over the first.
      Surface t2(4, 4, PixelFormat::Xrgb8888);
      std::memcpy(t2.Data(), target.Data(), target.Pitch() * 4);
      draw(t2, Rect{0, 0, 4, 4}, texture, 1, 1, 2, 2, c.diffuse, st);
      EXPECT_EQ(Get(t2, 1, 1), c.expected) << std::hex << c.texel;
      // The quad covers pixels 1 and 2 in both directions, so the corners (0, 0) and (3, 3) must
      // keep the destination value.
      EXPECT_EQ(Get(t2, 0, 0), c.dst);
      EXPECT_EQ(Get(t2, 3, 3), c.dst);
    }
  }
}

TEST(Quad, ClipsToViewportAndTarget) {
  Surface target(8, 8, PixelFormat::Xrgb8888), texture(4, 4, PixelFormat::Xrgb8888);
  // Each texel holds its own index, y * 4 + x, at full alpha, so a pixel read back tells exactly
  // which texel landed there.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) Put(texture, x, y, 0xFF000000u | (y * 4 + x));
  DrawTexturedQuad(target, Rect{0, 0, 8, 8}, texture, -2, -1, 4, 4, 0xFFFFFFFF, AlphaBlend());
  EXPECT_EQ(Get(target, 0, 0) & 0xFFFFFF, 1u * 4 + 2);  // texel (2, 1)
  // A quad four wide starting at -2 ends after column 1, so column 2 keeps the zero of a new
  // surface.
  EXPECT_EQ(Get(target, 2, 0), 0u);
  // This viewport is the single pixel (6, 6), as right and bottom are exclusive. The quad starts
  // at 5, so that pixel shows texel (1, 1), and (7, 7) stays untouched although quad and target
  // both reach it.
  DrawTexturedQuad(target, Rect{6, 6, 7, 7}, texture, 5, 5, 4, 4, 0xFFFFFFFF, AlphaBlend());
  EXPECT_EQ(Get(target, 6, 6) & 0xFFFFFF, 1u * 4 + 1);
  EXPECT_EQ(Get(target, 7, 7), 0u);
}

TEST(Quad, SixteenBitTargetAndScaledQuadsTakeThePlainForm) {
  // A 2x1 texture over a 4x2 quad makes each texel two pixels wide. Full red becomes 31 << 11 =
  // 0xF800 and full blue becomes 31 = 0x001F.
  Surface target(4, 2, PixelFormat::Rgb565), texture(2, 1, PixelFormat::Xrgb8888);
  Put(texture, 0, 0, 0xFFFF0000);
  Put(texture, 1, 0, 0xFF0000FF);
  DrawTexturedQuad(target, Rect{0, 0, 4, 2}, texture, 0, 0, 4, 2, 0xFFFFFFFF, AlphaBlend());
  uint16_t px[4];
  std::memcpy(px, target.Data(), 8);
  EXPECT_EQ(px[0], 0xF800);
  EXPECT_EQ(px[1], 0xF800);
  EXPECT_EQ(px[2], 0x001F);
  EXPECT_EQ(px[3], 0x001F);
}

// Every blend the game and its self-test use (and the other pairs of the four factors), keyed
// textures or not, opaque, clear and half-clear texels, onto 32-bit and both 16-bit targets,
// placed partly outside: the vector form must leave the reference's bytes.
TEST(Quad, VectorFormMatchesTheReference) {
  // The fixed seed gives the same pictures on each run of the test, so a reported run number can
  // be reproduced.
  std::mt19937 rng(99);
  const Blend factors[] = {Blend::Zero, Blend::One, Blend::SrcAlpha, Blend::InvSrcAlpha};
  const PixelFormat targets[] = {PixelFormat::Xrgb8888, PixelFormat::Rgb565, PixelFormat::Rgb555};
  // The kind repeats every 5 runs and the target format every 3, so any 15 runs in a row pair each
  // kind with each format once.
  for (int run = 0; run < 600; ++run) {
    const int kind = run % 5;  // random, mostly opaque, mostly clear, keyed, a disc in a clear margin
    const int tw = 1 + rng() % (kind == 4 ? 40 : 19), th = 1 + rng() % 6;
    Surface texture(tw, th, PixelFormat::Xrgb8888);
    const uint32_t key = 0x00FF00FF;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        uint32_t v = rng();
        // The clearing mask comes after the opaque one and wins where both apply. At kind 2 it
        // clears the alpha of all texels.
        if (kind == 1 || rng() % 3 == 0) v |= 0xFF000000;
        if (kind == 2 || rng() % 4 == 0) v &= 0x00FFFFFF;
        // The key colour is put under whatever alpha the texel already has, so keyed texels occur
        // with different top bytes.
        if (kind == 3 && rng() % 3 == 0) v = (v & 0xFF000000) | key;
        if (kind == 4) {  // long opaque and clear runs with a blended rim, as the game's pictures have
          // Doubled coordinates keep the centre a whole number at even widths. For tw = 8, dx runs
          // from -7 to 7 and edge / 2 is 32, so columns 1 to 6 (dx * dx at most 25) become opaque.
          const int dx = 2 * x - tw + 1, r = dx * dx, edge = tw * tw;
          v = r < edge / 2 ? v | 0xFF000000 : r < edge ? v : v & 0x00FFFFFF;
        }
        Put(texture, x, y, v);
      }
    // Other kinds have no key set, yet colorKeyEnable below may still be on, so that pairing is
    // drawn too.
    if (kind == 3) texture.SetColorKey(key);
    const PixelFormat format = targets[run % 3];
    Surface a(24, 10, format), b(24, 10, format);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 24 * a.BytesPerPixel(); ++x) {
        // Both targets must start with the same bytes, since blending reads the destination.
        const uint8_t v = static_cast<uint8_t>(rng());
        a.Data()[y * a.Pitch() + x] = v;
        b.Data()[y * b.Pitch() + x] = v;
      }
    // x runs from -6 to 23 and y from -4 to 9, which gives quads cut at each side of the 24x10
    // target and some wholly outside it.
    const int x = static_cast<int>(rng() % 30) - 6, y = static_cast<int>(rng() % 14) - 4;
    // The diffuse colour stays white and its alpha varies; about half the draws use full alpha.
    const uint32_t diffuse = (rng() % 2 ? 0xFF000000u : rng() << 24) | 0xFFFFFF;
    QuadBlendState st = AlphaBlend();
    // Even runs keep the ordinary alpha blend, odd runs take a random pair of factors.
    if (run % 2) {
      st.source = factors[rng() % 4];
      st.destination = factors[rng() % 4];
    }
    st.modulateAlpha = rng() % 2;
    st.modulateColour = rng() % 2;
    st.colorKeyEnable = rng() % 4 != 0;
    DrawTexturedQuad(a, Rect{0, 0, 24, 10}, texture, x, y, tw, th, diffuse, st);
    DrawTexturedQuadReference(b, Rect{0, 0, 24, 10}, texture, x, y, tw, th, diffuse, st);
    // Compares whole rows by pitch, so bytes after the visible width count as well.
    ASSERT_EQ(0, std::memcmp(a.Data(), b.Data(), a.Pitch() * 10)) << "run " << run;
    // The texture's runs follow a change of its texels.
    Put(texture, 0, 0, 0xFF000000u | static_cast<uint32_t>(rng()));
    // The second draw lands on the first one's result in both targets, which were just found
    // equal.
    DrawTexturedQuad(a, Rect{0, 0, 24, 10}, texture, x, y, tw, th, diffuse, st);
    DrawTexturedQuadReference(b, Rect{0, 0, 24, 10}, texture, x, y, tw, th, diffuse, st);
    ASSERT_EQ(0, std::memcmp(a.Data(), b.Data(), a.Pitch() * 10)) << "run " << run << " after a change";
  }
}

// The game's sprite quads: a texture of clear and opaque texels only (a keyed picture made a
// texture), drawn at its own size with the usual blend. Every size from 1 to 64 and larger, odd
// widths, cut by each edge of the target and by a smaller viewport, keyed or not, at full and at
// partial vertex alpha, with one texel turned half-clear: the quick form leaves the reference's bytes.
TEST(Quad, SpriteQuadsOfClearAndOpaqueTexelsMatchTheReference) {
  std::vector<int> sizes;
  for (int n = 1; n <= 64; ++n) sizes.push_back(n);
  for (int n : {65, 99, 100, 130}) sizes.push_back(n);
  std::mt19937 rng(17);
  const uint32_t key = 0x00FF00FF;
  int changed = 0;
  for (int size : sizes)
    for (int place = 0; place < 6; ++place) {  // inside, over the left, top, right and bottom edges, a small viewport
      // The picture, in the corner of a texture padded to powers of two as the 3D path makes
      // them (every other placing), and with no opaque texel at all for one size.
      const int pw = size, ph = size % 5 == 2 ? size / 2 + 1 : size;
      int tw = pw, th = ph;
      while (place % 2 && (tw & (tw - 1))) ++tw;
      while (place % 2 && (th & (th - 1))) ++th;
      Surface texture(tw, th, PixelFormat::Xrgb8888);
      for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
          const int dx = 2 * x - pw + 1, dy = 2 * y - ph + 1;
          uint32_t v = static_cast<uint32_t>(rng()) & 0xFFFFFFu;
          if (rng() % 9 == 0) v = key;  // key colours among the opaque texels too
          const bool opaque = x < pw && y < ph && dx * dx + dy * dy < pw * pw && size != 7;
          Put(texture, x, y, opaque ? v | 0xFF000000u : v);
        }
      texture.SetColorKey(key);
      const int tgt = 140;
      Surface a(tgt, tgt, PixelFormat::Xrgb8888), b(tgt, tgt, PixelFormat::Xrgb8888);
      for (int i = 0; i < a.Pitch() * tgt; ++i) a.Data()[i] = b.Data()[i] = static_cast<uint8_t>(rng());
      const std::vector<uint8_t> before(a.Data(), a.Data() + a.Pitch() * tgt);
      const int xs[] = {5, -tw / 2, 7, tgt - tw / 2, 3, 1}, ys[] = {4, 2, -th / 2, 6, tgt - th / 2, 1};
      const Rect clip = place == 5 ? Rect{3, 2, 3 + std::max(1, tw / 2), 2 + std::max(1, th / 2)} : Rect{0, 0, tgt, tgt};
      for (int variant = 0; variant < 4; ++variant) {
        QuadBlendState st = AlphaBlend();
        st.colorKeyEnable = variant & 1;
        st.modulateColour = variant != 3;
        const uint32_t diffuse = variant == 2 ? 0xC0FFFFFFu : 0xFFFFFFFFu;
        if (variant == 3) Put(texture, tw / 2, th / 2, 0x80123456u);  // no longer only clear and opaque
        std::memcpy(a.Data(), before.data(), before.size());
        std::memcpy(b.Data(), before.data(), before.size());
        DrawTexturedQuad(a, clip, texture, xs[place], ys[place], tw, th, diffuse, st);
        DrawTexturedQuadReference(b, clip, texture, xs[place], ys[place], tw, th, diffuse, st);
        ASSERT_EQ(0, std::memcmp(a.Data(), b.Data(), a.Pitch() * tgt))
            << "size " << size << " place " << place << " variant " << variant;
        changed += std::memcmp(a.Data(), before.data(), before.size()) != 0;
      }
    }
  EXPECT_GT(changed, static_cast<int>(sizes.size()) * 20);  // a draw that left nothing would pass the comparison
}

// A texture too wide for the runs the quick forms keep is still drawn, texel by texel, keyed or not.
TEST(Quad, ATextureTooWideForRunsStillDraws) {
  Surface texture(70000, 1, PixelFormat::Xrgb8888);
  for (int x = 0; x < 70000; ++x) Put(texture, x, 0, x % 3 ? 0xFF123456u : 0x00ABCDEFu);
  for (bool keyed : {false, true}) {
    Surface a(16, 2, PixelFormat::Xrgb8888), b(16, 2, PixelFormat::Xrgb8888);
    QuadBlendState st = AlphaBlend();
    st.colorKeyEnable = keyed;
    DrawTexturedQuad(a, Rect{0, 0, 16, 2}, texture, -4, 0, 70000, 1, 0xFFFFFFFFu, st);
    DrawTexturedQuadReference(b, Rect{0, 0, 16, 2}, texture, -4, 0, 70000, 1, 0xFFFFFFFFu, st);
    EXPECT_EQ(Get(a, 0, 0), 0xFF123456u);  // texel 4
    EXPECT_EQ(0, std::memcmp(a.Data(), b.Data(), a.Pitch() * 2));
  }
}

TEST(Quad, DeviceDrawsStripsInASceneAndRecordsThem) {
  ResetHeadless3D();
  auto target = std::make_shared<Surface>(16, 16, PixelFormat::Xrgb8888);
  auto texture = std::make_shared<Surface>(4, 4, PixelFormat::Xrgb8888);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) Put(*texture, x, y, 0xFF112233);
  Device3D device(target);
  QuadVertex v[4];
  auto quad = [&](float x, float y, float w, float h, uint32_t diffuse) {
    // The corners go top left, bottom left, top right, bottom right, with u and v spanning the
    // whole texture.
    v[0].x = x; v[0].y = y; v[0].u = 0; v[0].v = 0;
    v[1].x = x; v[1].y = y + h; v[1].u = 0; v[1].v = 1;
    v[2].x = x + w; v[2].y = y; v[2].u = 1; v[2].v = 0;
    v[3].x = x + w; v[3].y = y + h; v[3].u = 1; v[3].v = 1;
    for (auto& e : v) e.diffuse = diffuse;
  };
  quad(2, 3, 4, 4, 0xFFFFFFFF);
  EXPECT_EQ(device.DrawPrimitive(Primitive::TriangleStrip, v, 4), DisplayResult::Generic);  // outside a scene
  ASSERT_EQ(device.BeginScene(), DisplayResult::Ok);
  ASSERT_EQ(device.Clear(0xFF000000, 1.0f, 0), DisplayResult::Ok);
  ASSERT_EQ(device.SetTexture(0, texture), DisplayResult::Ok);
  ASSERT_EQ(device.DrawPrimitive(Primitive::TriangleStrip, v, 4), DisplayResult::Ok);
  EXPECT_EQ(Get(*target, 2, 3) & 0xFFFFFF, 0x112233u);
  // The quad is 4 wide from x = 2, so column 6 is the first outside it and shows the clear colour.
  EXPECT_EQ(Get(*target, 6, 3) & 0xFFFFFF, 0u);
  // Swapping the middle corners describes the same rectangle row by row, and the device refuses
  // that order.
  std::swap(v[1], v[2]);
  EXPECT_EQ(device.DrawPrimitive(Primitive::TriangleStrip, v, 4), DisplayResult::InvalidParams);
  // 3e9 does not fit a 32-bit int, so the coordinate must be refused before any conversion to one.
  quad(3e9f, 0, 4, 4, 0xFFFFFFFF);
  EXPECT_EQ(device.DrawPrimitive(Primitive::TriangleStrip, v, 4), DisplayResult::InvalidParams);
  // The last argument lets one call through: the next draw succeeds and the one after it fails.
  Inject3DFailure(Op3D::DrawPrimitive, DisplayResult::Generic, 1);
  quad(0, 0, 4, 4, 0x80FFFFFF);
  EXPECT_EQ(device.DrawPrimitive(Primitive::TriangleStrip, v, 4), DisplayResult::Ok);
  EXPECT_EQ(device.DrawPrimitive(Primitive::TriangleStrip, v, 4), DisplayResult::Generic);
  target->MarkLost();
  EXPECT_EQ(device.DrawPrimitive(Primitive::TriangleStrip, v, 4), DisplayResult::SurfaceLost);
  EXPECT_EQ(device.EndScene(), DisplayResult::Ok);
  auto quads = HeadlessQuads();
  // Two draws returned Ok, and refused or failed ones leave no entry in the record.
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].diffuse, 0x80FFFFFFu);
  EXPECT_EQ(quads[0].textureWidth, 4);
  ResetHeadless3D();
}

// The clear fills the viewport's rows with the colour in the target's format and leaves the
// rest of the target as it was.
TEST(Quad, ClearFillsTheViewportInTheTargetsFormat) {
  struct Case {
    PixelFormat format;
    uint32_t expected;
  };
  // For 0x84C3E7 the 5-6-5 parts are 16, 48 and 28, giving 0x8000 + 0x600 + 0x1C = 0x861C. With
  // five green bits the parts are 16, 24 and 28, giving 0x431C.
  for (const Case& c : {Case{PixelFormat::Xrgb8888, 0xFF84C3E7u}, Case{PixelFormat::Rgb565, 0x861Cu},
                        Case{PixelFormat::Rgb555, 0x431Cu}}) {
    auto target = std::make_shared<Surface>(9, 6, c.format);
    const int bpp = target->BytesPerPixel();
    auto at = [&](int x, int y) { return target->Data() + y * target->Pitch() + x * bpp; };
    // The value fits in 16 bits, so it reads back the same at either pixel size.
    const uint32_t before = 0x0123u;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 9; ++x) std::memcpy(at(x, y), &before, bpp);
    Device3D device(target);
    Viewport vp;
    // Covers columns 2 to 6 and rows 1 to 3, leaving a border on all four sides to show a spill.
    vp.x = 2; vp.y = 1; vp.width = 5; vp.height = 3;
    ASSERT_EQ(device.SetViewport(vp), DisplayResult::Ok);
    ASSERT_EQ(device.Clear(0xFF84C3E7u, 1.0f, 0), DisplayResult::Ok);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 9; ++x) {
        const bool inside = x >= 2 && x < 7 && y >= 1 && y < 4;
        // Must start at zero, because at two bytes a pixel the memcpy leaves the upper half alone.
        uint32_t v = 0;
        std::memcpy(&v, at(x, y), bpp);
        EXPECT_EQ(v, inside ? c.expected : before) << x << "," << y;
      }
  }
}

}  // namespace
