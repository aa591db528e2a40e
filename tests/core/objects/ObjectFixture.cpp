// The play objects' test bench.
#include "ObjectFixture.h"

#include "EngineBitmap.h"
#include "EngineDdraw.h"
#include "EngineLog.h"
#include "EngineRandom.h"
#include "GameSkin.h"
#include "ModuleGlobals.h"
#include "ObjectKinds.h"
#include "SurfaceManager.h"
#include "platform/headless.h"
#include "platform/quad.h"
#include "platform/window.h"

namespace objtest {

namespace {

// Builds and takes down the world a play-object test runs in: a temporary program folder with
// synthetic skins, a headless display, the class registry, and a map with its recorders. SetUp
// works from the ground up, since each layer uses the ones before it, and TearDown releases the
// map first and the folder last. This table ties a class name to a built-in kind and a skin
// folder; SetUp registers its rows and Make() creates objects by the name. Classes may share a
// kind and differ by skin and definition file, as the three breakables do. A new row also needs
// its skin in WriteSkins.
const std::vector<UserClass> kClasses = {
    {"ball", "ball", "Data\\Objects\\ball"},
    {"ship", "ship", "Data\\Objects\\ship"},
    {"bullet", "bullet", "Data\\Objects\\bullet"},
    {"blast", "blast", "Data\\Objects\\blast"},
    {"red", "breakable", "Data\\Objects\\breakable\\red"},        // three damage states
    {"plain", "breakable", "Data\\Objects\\breakable\\plain"},    // breaks at once
    {"two", "breakable", "Data\\Objects\\breakable\\two"},        // two states
    {"bomb_block", "expl_block", "Data\\Objects\\expl_block\\bomb"},
    {"multi", "multiball_block", "Data\\Objects\\multiball_block\\multi"},
    {"default", "defaultball_block", "Data\\Objects\\defaultball_block\\default"},
    {"heavy", "heavyball_block", "Data\\Objects\\heavyball_block\\heavy"},
    {"mover", "um_block", "Data\\Objects\\um_block\\mover"},
    {"touchmover", "um_block", "Data\\Objects\\um_block\\touchmover"},
    {"acc", "acc_block", "Data\\Objects\\acc_block\\acc"},
    {"brake", "brake_block", "Data\\Objects\\brake_block\\brake"},
    {"shadow", "shadow_block", "Data\\Objects\\shadow_block\\shadow"},
    {"lock", "button_lock", "Data\\Objects\\button_lock\\lock"},
    {"iron", "iron_block", "Data\\Objects\\iron_block\\iron"},
    {"gen", "ballgen_block", "Data\\Objects\\ballgen_block\\gen"},
    {"gen2", "ballgen_block", "Data\\Objects\\ballgen_block\\gen2"},
    {"gen3", "ballgen_block", "Data\\Objects\\ballgen_block\\gen3"},
    {"button", "button", "Data\\Objects\\button\\button"},
};

// SolidSkin takes the first frame of each sequence, the frame count, the width, the height and the
// colour. The guns' {0, 1} with 4 frames thus means frame 0 alone, then frames 1 to 3.
void WriteSkins(const ImageBuilder& img) {
  // Discs, so a ball's corners are keyed: pixel (1, 1) of 20 x 20 lies 8.5 from the centre both
  // ways, and 0.7225 + 0.7225 is more than 1.
  for (const char* look : {"ball", "inactive_ball", "multi_ball", "heavy_ball"})
    img.DiscSkin(std::string("Data\\Objects\\") + look, 1, 20, 20, 0x20C020);
  img.SolidSkin("Data\\Objects\\ship", {0, 1}, 2, 40, 10, 0x404040);  // wheels: right, left
  img.SolidSkin("Data\\Objects\\Ship\\body", {0, 1, 2}, 3, 60, 16, 0x808080);
  // Fronts: sequence 0 is frame 0, the rebound sequence 1 is frames 1 to 5.
  img.SolidSkin("Data\\Objects\\Ship\\front_normal", {0, 1}, 6, 136, 24, 0xC0C0C0);
  // The big front is 44 pixels wider than the normal one; the small front has the normal one's
  // 136, so width does not tell those two apart here.
  img.SolidSkin("Data\\Objects\\Ship\\front_big", {0, 1}, 6, 180, 24, 0xC0C0C0);
  img.SolidSkin("Data\\Objects\\Ship\\front_small", {0, 1}, 6, 136, 24, 0xC0C0C0);
  for (const char* gun : {"left_gun", "right_gun", "blaster"})
    img.SolidSkin(std::string("Data\\Images\\Anim\\") + gun, {0, 1}, 4, 8, 16, 0xD0D000);
  img.SolidSkin("Data\\Images\\Anim\\rfire", {}, 2, 4, 20, 0xF08000);
  img.SolidSkin("Data\\Objects\\bullet", {}, 1, 4, 8, 0xF0F000);
  img.SolidSkin("Data\\Objects\\blast", {}, 1, 8, 8, 0xF0F0F0);
  img.SolidSkin("Data\\Objects\\breakable\\red", {0, 1, 2}, 3, 40, 20, 0xD00000);
  img.SolidSkin("Data\\Objects\\breakable\\plain", {}, 1, 40, 20, 0xD06000);
  img.SolidSkin("Data\\Objects\\breakable\\two", {0, 1}, 2, 40, 20, 0xD0A000);
  img.SolidSkin("Data\\Objects\\expl_block\\bomb", {}, 1, 40, 20, 0x900000);
  for (const char* f : {"multiball_block\\multi", "defaultball_block\\default", "heavyball_block\\heavy",
                        "um_block\\mover", "um_block\\touchmover", "acc_block\\acc", "brake_block\\brake",
                        "shadow_block\\shadow", "button_lock\\lock", "iron_block\\iron", "button\\button"})
    img.SolidSkin(std::string("Data\\Objects\\") + f, {}, 1, 40, 20, 0x5050D0);
  // Generators: idle frame 0; the release runs frames 1 to 10, from 2 to 10, or from 3 to 10.
  img.SolidSkin("Data\\Objects\\ballgen_block\\gen", {0, 1}, 11, 40, 20, 0x50D050);
  img.SolidSkin("Data\\Objects\\ballgen_block\\gen2", {0, 2}, 11, 40, 20, 0x50D050);
  img.SolidSkin("Data\\Objects\\ballgen_block\\gen3", {0, 3}, 11, 40, 20, 0x50D050);
  // Definition files of the classes that need one.
  for (const char* kind : {"red", "plain", "two"})
    img.Text(std::string("Data\\Objects\\breakable\\") + kind + "\\" + kind + ".txt",
             {"contact_snd=Data\\Sound\\blocks\\tick.wav", "bullet_snd=Data\\Sound\\blocks\\shot.wav",
              "break_snd=Data\\Sound\\blocks\\break.wav", "parts=Data\\Images\\Anim\\red_parts"});
  // The folder that the three definitions above name as their parts.
  img.SolidSkin("Data\\Images\\Anim\\red_parts", {}, 2, 6, 6, 0xD00000);
  img.Text("Data\\Objects\\um_block\\mover\\mover.txt", {"vertical_move=1", "move_dir=1"});
  img.Text("Data\\Objects\\um_block\\touchmover\\touchmover.txt", {"move_on_contact=1", "move_dist=20", "move_dir=1"});
  img.Text("Data\\Objects\\shadow_block\\shadow\\shadow.txt", {"contact_snd=Data\\Sound\\blocks\\dull.wav"});
}
}  // namespace

// The order matters: the ImageBuilder keeps a reference to the folder, the display needs the
// window's id, and the skins are on disk before the classes that name them are registered.
void ObjectTest::SetUp() {
  folder = std::make_unique<testsupport::TempProgramFolder>();
  images = std::make_unique<ImageBuilder>(*folder);
  engine = std::make_unique<testsupport::EngineSingletons>();
  // Keeps a test's random draws from depending on the tests run before it.
  ResetRandom();

  platform::ResetHeadless();
  window = std::make_unique<testsupport::HeadlessWindow>(800, 600);
  gMainWindow = window->Id();
  ASSERT_NE(gMainWindow, 0u);
  if (DisplayD3D()) {
    // The 3D path comes up only after its self-test picture passed.
    platform::ResetHeadless3D();
    platform::SetHeadlessDesktopBpp(32);
    // Four 32-bit pixels, two to a row, hence the pitch of 8 bytes. The file has to be in the
    // folder before Setup is called below.
    uint32_t px[4] = {0xFF00FF, 0x336699, 0x336699, 0x336699};
    BitmapPicture p;
    PictureFromPixels(px, 8, platform::PixelFormat::Xrgb8888, 2, 2, RECT{0, 0, 2, 2}, 2, 2, p);
    const std::vector<uint8_t> bmp = BitmapFileBytes(p);
    folder->Write("Data/img.bmp", std::string(bmp.begin(), bmp.end()));
  }
  gDdraw = new EngineDdraw(gMainWindow);
  gDdraw->Setup(800, 600, DisplayBits(), true, DisplayD3D());
  ASSERT_TRUE(gDdraw->IsReady());
  gSurfaceManager = new SurfaceManager();
  InstallUiServices(&ui);

  WriteSkins(*images);
  RegisterObjectKinds();
  // The kinds must be registered first: looking up an unknown kind with [] would add an empty
  // factory instead of failing.
  for (const UserClass& c : kClasses) gClassRegistry->Register(c.name, c.folder, GetClassFactoryMap()[c.kind]);

  play = std::make_unique<RecordingPlayContext>();
  effects = std::make_unique<EffectRecorder>();
  map = std::make_unique<GameMap>("", false);
  map->view = MapRect{0, 0, 600, 600};
  map->edgeScrollOn = false;
  map->restNoticeOn = false;
  // Objects keep the order they were made in, so "the map's order" reads from the test.
  map->zOrderOn = false;
  // Without a map the recorder only notes "objcreate" lines; with it they create real objects.
  play->map = map.get();
  // The recorder's default is true; off, the ship is not told to follow the recorded pointer and
  // tests can place it by hand.
  play->shipFollows = false;
}

void ObjectTest::TearDown() {
  play->ship = nullptr;
  // The map goes while the play context and the effect listener are still installed, so objects
  // being destroyed can still reach them.
  map.reset();
  effects.reset();
  play.reset();
  InstallUiServices(nullptr);
  delete gSurfaceManager;
  gSurfaceManager = nullptr;
  delete gDdraw;
  gDdraw = nullptr;
  window.reset();
  gMainWindow = 0;
  if (DisplayD3D()) platform::ResetHeadless3D();
  engine.reset();
  // The builder refers to the folder, so it is released first.
  images.reset();
  folder.reset();
}

// Gives null when Make() failed, which has already been reported as a test failure.
Ball* ObjectTest::MakeBall(int32_t x, int32_t y, double dx, double dy) {
  Ball* ball = Make<Ball>("ball", x, y);
  if (ball) ball->SetDirection(dx, dy);
  return ball;
}

// Y is fixed at 520. The position is the picture's centre: a front of 40 x 20 on a ship at 300 has
// its corner at (280, 510). A second call changes the ship the play context answers with, but
// leaves the earlier one on the map.
Ship* ObjectTest::MakeShip(int32_t x) {
  Ship* ship = Make<Ship>("ship", x, 520);
  play->ship = ship;
  return ship;
}

// An object queued for removal in one step is taken off at the start of the next, so a test may
// need one more step to see it deleted.
void ObjectTest::Step(int n) {
  for (int i = 0; i < n; ++i) map->Update();
}

// Compares addresses without reading the object, so a pointer to a deleted one may be passed. An
// object still listed but queued for removal counts as dead. Where a new object may have taken the
// address, use a LiveHandle with Gone() instead.
bool ObjectTest::Alive(const GameMapObject* object) const {
  for (const GameMapObject* o : map->Objects())
    if (o == object) return !map->IsQueuedForRemoval(o);
  return false;
}

// The whole line must match, not a part of it.
bool ObjectTest::LogHas(const std::string& line) const {
  for (uint32_t i = 0; i < gLog->LineCount(); ++i)
    if (gLog->Line(i) == line) return true;
  return false;
}

}  // namespace objtest
