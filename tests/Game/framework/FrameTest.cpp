// Maps drawn into the headless display: draw order, effect layers, and the same frame after a reload.
#include <cstring>

#include "EngineDdraw.h"
#include "EngineFont.h"
#include "EngineRgb.h"
#include "FrameworkFixture.h"
#include "GameUiServices.h"
#include "GameMapEffect.h"
#include "GameScreenText.h"
#include "EngineFrameClock.h"
#include "SurfaceManager.h"
#include "platform/headless.h"
#include "platform/window.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF;

// Draws a named sprite at a map point, on the back or front list.
class SpriteEffect : public GameMapEffect {
 public:
  SpriteEffect(const std::string& file, int32_t x, int32_t y, bool onFront)
      : file(file), x(x), y(y) {
    front = onFront;
  }
  void Think() override {}
  void Draw(GameMap* map) override {
    UiServices().DrawSprite(map->MapToScreenX(x), map->MapToScreenY(y), file, true, false, 255);
  }
  std::string file;
  int32_t x, y;
};

class FrameTest : public FrameworkTest {
 protected:
  std::unique_ptr<testsupport::HeadlessWindow> window_;

  void SetUp() override {
    FrameworkTest::SetUp();
    platform::ResetHeadless();
    window_ = std::make_unique<testsupport::HeadlessWindow>(800, 600);
    ASSERT_NE(window_->Id(), 0u);
    gDdraw = new EngineDdraw(window_->Id());
    gDdraw->Setup(800, 600, 16, true, false);
    ASSERT_TRUE(gDdraw->IsReady());
    gSurfaceManager = new SurfaceManager();
    RegisterTestClasses();
    // Skins of one frame each: solid blocks with a keyed top-left pixel.
    WriteImageSkin("Data\\Objects\\block\\red", 40, 20, 0xD00000);
    WriteImageSkin("Data\\Objects\\block\\blue", 40, 20, 0x0000D0);
    WriteImageSkin("Data\\Objects\\ball", 12, 12, 0x00D000);
    WriteImage("Data\\Images\\fx_back.rgb", 10, 10, 0xD0D000);
    WriteImage("Data\\Images\\fx_front.rgb", 6, 6, 0x00D0D0);
  }

  void TearDown() override {
    delete gSurfaceManager;
    gSurfaceManager = nullptr;
    delete gDdraw;
    gDdraw = nullptr;
    window_.reset();
    FrameworkTest::TearDown();
  }

  void WriteImage(const std::string& name, int32_t w, int32_t h, uint32_t colour) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, colour);
    pixels[0] = kKey;
    const std::vector<uint8_t> bytes = EncodeRgbFile(pixels.data(), w, h);
    folder_->Write(name, std::string(bytes.begin(), bytes.end()));
  }
  void WriteImageSkin(const std::string& folder, int32_t w, int32_t h, uint32_t colour) {
    WriteSkin(folder, {}, 1);
    WriteImage(folder + "\\00000.rgb", w, h, colour);
  }

  // One frame of the map, as the drawing buffer holds it after the flip.
  std::vector<uint8_t> DrawFrame(GameMap& map) {
    gDdraw->EraseLocked(true);
    map.Draw();
    std::vector<uint8_t> frame = BackBuffer();
    gDdraw->FlipLocked();
    return frame;
  }
  std::vector<uint8_t> BackBuffer() {
    auto& buffer = gDdraw->BackBuffer();
    uint8_t* bits = nullptr;
    int pitch = 0;
    EXPECT_EQ(buffer->Lock(&bits, &pitch), platform::DisplayResult::Ok);
    const int row = buffer->Width() * buffer->BytesPerPixel();
    std::vector<uint8_t> out(static_cast<size_t>(row) * buffer->Height());
    for (int y = 0; y < buffer->Height(); ++y)
      std::memcpy(out.data() + static_cast<size_t>(y) * row, bits + static_cast<size_t>(y) * pitch, row);
    buffer->Unlock();
    return out;
  }
  // The colour at (x, y) of a frame, as 0xRRGGBB.
  uint32_t At(const std::vector<uint8_t>& frame, int x, int y) {
    auto& buffer = gDdraw->BackBuffer();
    const int bpp = buffer->BytesPerPixel();
    const uint8_t* p = frame.data() + (static_cast<size_t>(y) * buffer->Width() + x) * bpp;
    if (bpp == 4) return (p[0] | p[1] << 8 | p[2] << 16) & 0xFFFFFF;
    const uint16_t v = static_cast<uint16_t>(p[0] | p[1] << 8);
    const platform::PixelMasks m = platform::MasksOf(buffer->Format());
    auto expand = [&](uint32_t mask) {
      if (!mask) return 0u;
      const int shift = __builtin_ctz(mask);
      const uint32_t bits = (v & mask) >> shift, max = mask >> shift;
      return bits * 255 / max;
    };
    return expand(m.red) << 16 | expand(m.green) << 8 | expand(m.blue);
  }
  static bool Reddish(uint32_t c) { return (c >> 16) > 0x80 && (c & 0xFFFF) < 0x4040; }
  static bool Bluish(uint32_t c) { return (c & 0xFF) > 0x80 && (c >> 8) < 0x4040; }
};

TEST_F(FrameTest, MapDrawsInDrawOrderAndTheReloadedMapDrawsTheSameFrame) {
  GameMap map("", false);
  // Red at y 100 and blue at y 105 overlap; blue is lower, so it is drawn in front.
  GameMapObject* red = gClassRegistry->Create(&map, "red");
  red->SetPosition(200, 100);
  GameMapObject* blue = gClassRegistry->Create(&map, "blue");
  blue->SetPosition(210, 105);
  blue->AddToMap();
  red->AddToMap();
  GameMapObject* ball = gClassRegistry->Create(&map, "ball");
  ball->SetPosition(400, 300);
  ball->AddToMap();
  ASSERT_EQ(map.Objects()[0], red);

  const std::vector<uint8_t> first = DrawFrame(map);
  EXPECT_TRUE(Reddish(At(first, 185, 95)));   // red alone
  EXPECT_TRUE(Bluish(At(first, 205, 105)));   // the overlap shows blue, drawn later
  const uint32_t green = At(first, 400, 300);
  EXPECT_TRUE(((green >> 8) & 0xFF) > 0x80 && (green >> 16) < 0x40) << std::hex << green;
  EXPECT_EQ(At(first, 180, 90), 0u);  // the keyed corner of red shows the erased buffer

  ASSERT_TRUE(map.SaveToFile("data\\maps\\frame.map"));
  GameMap loaded("", false);
  ASSERT_TRUE(loaded.LoadFromFile("data\\maps\\frame.map"));
  const std::vector<uint8_t> second = DrawFrame(loaded);
  EXPECT_TRUE(first == second);
}

TEST_F(FrameTest, EffectsDrawAfterObjectsBackListBeforeFrontList) {
  GameMap map("", false);
  GameMapObject* red = gClassRegistry->Create(&map, "red");
  red->SetPosition(300, 300);
  red->AddToMap();
  // Both effects cover the block's centre; the front one is the smaller.
  map.Effects().Add(new SpriteEffect("Data\\Images\\fx_front.rgb", 300, 300, true));
  map.Effects().Add(new SpriteEffect("Data\\Images\\fx_back.rgb", 300, 300, false));
  const std::vector<uint8_t> frame = DrawFrame(map);
  const uint32_t front = At(frame, 302, 302);
  const uint32_t back = At(frame, 307, 307);
  const uint32_t block = At(frame, 315, 305);
  EXPECT_TRUE((front & 0xFF) > 0x80 && (front >> 16) < 0x40) << std::hex << front;   // cyan on top
  EXPECT_TRUE((back >> 16) > 0x80 && (back & 0xFF) < 0x40 && ((back >> 8) & 0xFF) > 0x80) << std::hex << back;
  EXPECT_TRUE(Reddish(block)) << std::hex << block;
}

TEST_F(FrameTest, TilesWithImagesMakeTheMapLargerThanTheScreen) {
  folder_->Write("Data\\Images\\Tiles\\grass\\tiles.txt", "a=a.rgb\r\n");
  WriteImage("Data\\Images\\Tiles\\grass\\a.rgb", 32, 16, 0x208020);
  GameMap map("grass", false);
  EXPECT_EQ(map.GetWidth(), 3200);
  EXPECT_EQ(map.GetHeight(), 1600);
  EXPECT_EQ(map.view.left, 1600 - 400);
  EXPECT_EQ(map.PointToTile(-5, 99999), std::make_pair(0, 99));
  EXPECT_TRUE(map.Scroll(-100, 0));
  EXPECT_FALSE(map.Scroll(-5000, 0));  // cut at the left edge
  EXPECT_EQ(map.view.left, 0);
  EXPECT_EQ(map.view.right, 800);

  // The cursor at the right edge scrolls by a hundredth of the screen width per
  // update. Only the drawn cursor is pulled back by its width for the next frame:
  // the real pointer is not moved, so after that frame the view scrolls on.
  map.restNoticeOn = false;
  gDdraw->cursor.pointer = gDdraw->cursor.position = POINT{799, 300};
  gDdraw->cursor.size = SIZE{16, 16};
  platform::ClearHeadlessRecord();
  const int32_t top = map.view.top;
  map.Update();
  EXPECT_EQ(map.view.left, 8);
  EXPECT_EQ(map.view.top, top);
  EXPECT_EQ(gDdraw->cursor.position.x, 799 - 16);
  EXPECT_EQ(gDdraw->cursor.position.y, 300);
  EXPECT_EQ(gDdraw->cursor.pointer.x, 799);
  for (const std::string& entry : platform::HeadlessRecord()) EXPECT_NE(entry.rfind("warp", 0), 0u) << entry;
  DrawFrame(map);
  map.Update();
  EXPECT_EQ(map.view.left, 16);
  map.edgeScrollOn = false;
  map.Update();
  EXPECT_EQ(map.view.left, 16);
}

TEST_F(FrameTest, HitTestsUseTheFramePixels) {
  GameMap map("", false);
  GameMapObject* red = gClassRegistry->Create(&map, "red");
  red->SetPosition(100, 100);
  red->AddToMap();
  // The mask is taken with the key when the picture loads: before any draw the keyed
  // corner already misses, and the test leaves the surface's drawing key unread.
  EXPECT_TRUE(map.HitTest(100, 100, red));
  EXPECT_FALSE(map.HitTest(80, 90, red));
  EXPECT_EQ(red->GetAnim()->GetSurface()->keyColor, 0xFFFFFFFFu);
  DrawFrame(map);
  EXPECT_TRUE(map.HitTest(100, 100, red));
  EXPECT_FALSE(map.HitTest(80, 90, red));  // the keyed top-left pixel
  EXPECT_FALSE(map.HitTest(130, 100, red));
  red->pixelTest = false;
  EXPECT_TRUE(map.HitTest(80, 90, red));
  red->visible = false;
  EXPECT_FALSE(map.HitTest(100, 100, red));

  // After all surfaces are released the animation fetches its frame again.
  red->visible = true;
  EngineSurface* before = red->GetAnim()->GetSurface();
  gSurfaceManager->ReleaseAll();
  EngineSurface* after = red->GetAnim()->GetSurface();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after, gSurfaceManager->Find(red->GetAnim()->GetFrameName()));
  (void)before;
}

// Positions from a map file may lie at the ends of the 32-bit range: hovering, selecting and
// drawing compute them without overflow (the sanitizer build checks) and never hit them.
TEST_F(FrameTest, ObjectsAtTheEndsOfTheRangeAreNeverHitNorOverflow) {
  GameMap map("", false);
  const int32_t far[][2] = {{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MAX - 1, 100}, {100, INT32_MIN + 1}};
  for (const auto& p : far) {
    GameMapObject* o = gClassRegistry->Create(&map, "red");
    o->x = p[0];
    o->y = p[1];
    o->AddToMap();
  }
  DrawFrame(map);
  for (int32_t x : {0, 100, 599}) {
    map.OnMouseMove(x, x);
    EXPECT_EQ(map.hovered, nullptr) << x;
    EXPECT_EQ(map.SelectAt(x, x), nullptr) << x;
  }
  for (GameMapObject* o : map.Objects()) {
    EXPECT_FALSE(map.HitTest(INT32_MAX, INT32_MIN, o));
    o->pixelTest = false;
    EXPECT_FALSE(map.HitTest(0, 0, o));
  }
  map.OnLButtonDown(0, 0);
  map.OnMouseMove(599, 599);
  map.OnLButtonUp(599, 599);
  EXPECT_EQ(map.CountSelected(), 0);
}

class Watcher : public GameMapListener {
 public:
  void OnClick(int32_t, int32_t) override { calls.push_back("click"); }
  void OnObjectClick(GameMapObject* o, int32_t, int32_t) override { calls.push_back("objclick " + o->name); }
  void OnObjectLButtonDown(GameMapObject* o, int32_t, int32_t) override { calls.push_back("objdown " + o->name); }
  void OnObjectMouseMove(GameMapObject* o, int32_t, int32_t) override { calls.push_back("objmove " + o->name); }
  void OnMouseMove(int32_t, int32_t) override { calls.push_back("move"); }
  void OnSelected(GameMapObject* o) override { calls.push_back("selected " + o->name); }
  void OnObjectMouseRest(GameMapObject* o, int32_t, int32_t) override { calls.push_back("objrest " + o->name); }
  std::vector<std::string> calls;
};

TEST_F(FrameTest, TheMouseHoversGrabsClicksAndSelectsWithABand) {
  GameMap map("", false);
  Watcher watcher;
  map.listener = &watcher;
  GameMapObject* red = gClassRegistry->Create(&map, "red");
  red->SetPosition(100, 100);
  red->AddToMap();
  GameMapObject* blue = gClassRegistry->Create(&map, "blue");
  blue->SetPosition(300, 300);
  blue->selected = true;  // as a map file may bring it
  blue->AddToMap();
  ASSERT_TRUE(gDdraw->cursor.visible);

  map.OnMouseMove(100, 100);
  EXPECT_EQ(map.hovered, red);
  map.OnLButtonDown(100, 100);
  EXPECT_TRUE(red->dragged);
  map.OnLButtonUp(100, 100);
  EXPECT_FALSE(red->dragged);
  map.OnMouseMove(500, 500);
  EXPECT_EQ(map.hovered, nullptr);
  map.OnLButtonDown(500, 500);
  map.OnLButtonUp(510, 510);  // less than 24 pixels: a click
  EXPECT_EQ(watcher.calls, (std::vector<std::string>{"objmove " + red->name, "objdown " + red->name,
                                                     "objclick " + red->name, "move", "click"}));

  // A band around blue alone reports it. Selection flags come only from map files:
  // SetSelected does nothing in the base class, so red keeps its flag.
  red->selected = true;
  watcher.calls.clear();
  map.OnLButtonDown(250, 250);
  map.OnMouseMove(350, 350);
  const std::vector<uint8_t> frame = DrawFrame(map);
  EXPECT_EQ(gSurfaceManager->Find("GameMap_Selection"), nullptr);  // made and dropped each frame
  EXPECT_NE(At(frame, 260, 260), 0u);
  map.OnLButtonUp(350, 350);
  EXPECT_EQ(watcher.calls, std::vector<std::string>{"selected " + blue->name});
  EXPECT_TRUE(red->selected);
  EXPECT_EQ(map.GetSelected(), nullptr);  // two are selected

  // A band dragged up and left is inverted and selects nothing.
  watcher.calls.clear();
  map.OnLButtonDown(350, 350);
  map.OnMouseMove(250, 250);
  map.OnLButtonUp(250, 250);
  EXPECT_TRUE(watcher.calls.empty());
  EXPECT_EQ(map.CountSelected(), 2);

  // Resting over an object tells which one.
  map.edgeScrollOn = false;
  map.OnMouseMove(100, 100);
  watcher.calls.clear();
  for (int i = 0; i < 49; ++i) map.Update();
  EXPECT_EQ(watcher.calls, std::vector<std::string>{"objrest " + red->name});

  // A point selects the first object under it whose flag is set.
  watcher.calls.clear();
  EXPECT_EQ(map.SelectAt(100, 100), red);
  EXPECT_EQ(map.SelectAt(700, 500), nullptr);
  EXPECT_EQ(watcher.calls, std::vector<std::string>{"selected " + red->name});
}

TEST_F(FrameTest, ABoxedStaticTextDrawsOverADarkBoxMadeOnce) {
  GameMap map("", false);
  map.SetViewSize(600, 600);
  map.InitView();
  gFrameClock = 5000;
  // A bright backdrop, so the half-transparent dark box shows as a darker square.
  map.Effects().Add(new SpriteEffect("Data\\Images\\fx_back.rgb", 300, 300, false));
  map.Texts().AddStatic("Well done", true, 0, -1);
  const std::vector<uint8_t> frame = DrawFrame(map);
  auto* text = static_cast<StaticText*>(map.Texts().List(0)[0]);
  ASSERT_FALSE(text->backgroundName.empty());
  EXPECT_EQ(text->backgroundName.rfind("static_text_bkgnd", 0), 0u);
  const size_t surfaces = gSurfaceManager->Count();
  ASSERT_NE(gSurfaceManager->Find(text->backgroundName), nullptr);
  map.Texts().AddStatic("Well done", true, 0, -1);
  DrawFrame(map);
  EXPECT_EQ(gSurfaceManager->Count(), surfaces);  // boxes of one size share one surface
  gFrameClock = 0;
  (void)frame;
}

// A font of fixed metrics: every glyph 10 pixels wide, a blank 8, lines 20 high.
void InstallFixedFont() {
  EngineFont font;
  font.loaded = true;
  font.cellWidth = 8;
  font.cellHeight = 20;
  for (auto& glyph : font.glyphs) glyph = {10, 20};
  gDdraw->Fonts()->fonts.clear();
  gDdraw->Fonts()->fonts.push_back(font);
}

TEST_F(FrameTest, TextsAreMeasuredStackedAndWrappedInTheirFont) {
  InstallFixedFont();
  GameMap map("", false);
  map.SetViewSize(600, 600);
  map.InitView();
  gFrameClock = 10000;
  for (const char* t : {"one", "two", "three"}) map.Texts().AddFading(t, 0, -1);
  DrawFrame(map);
  auto fading = [&] {
    std::vector<int32_t> ys;
    for (ScreenText* t : map.Texts().List(2)) ys.push_back(static_cast<FadingText*>(t)->y);
    return ys;
  };
  EXPECT_EQ(fading(), (std::vector<int32_t>{5, 25, 45}));
  static_cast<FadingText*>(map.Texts().List(2)[0])->alpha = 5;
  gFrameClock += 31;
  DrawFrame(map);  // the first fades out in this frame
  DrawFrame(map);
  EXPECT_EQ(fading(), (std::vector<int32_t>{5, 25}));

  map.Texts().AddStatic("Well done", true, 0, -1);
  DrawFrame(map);
  auto* text = static_cast<StaticText*>(map.Texts().List(0)[0]);
  EXPECT_EQ(text->backgroundName, "static_text_bkgnd108,40");  // 88 x 20 and 10 on every side
  EXPECT_EQ(text->x, 300);
  EXPECT_EQ(text->y, 310);

  // A line breaks where the words, measured without the blank, reach the width.
  StaticText caption(0, "aa bb cc dddddd", 45);
  EXPECT_EQ(caption.lines, (std::vector<std::string>{"aa bb", "cc", "dddddd"}));
  gFrameClock = 0;
}

}  // namespace
