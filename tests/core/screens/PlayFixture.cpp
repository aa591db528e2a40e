// The play fixture: skins and classes for the ship, the ball and a few blocks, and the panel's pictures.
#include "PlayFixture.h"

#include "EngineRandom.h"
#include "GameAreaManager.h"
#include "GameSkin.h"
#include "ObjectKinds.h"
#include "Screen.h"

namespace playtest {
namespace {

// kind picks the factory that makes the objects, and folder is the skin folder handed to Register
// together with name.
struct UserClass {
  const char* name;
  const char* kind;
  const char* folder;
};
// plain, red and block5 share the breakable factory and differ only in name and folder. Each
// folder named here needs a skin written by WriteData.
const UserClass kClasses[] = {
    {"ball", "ball", "Data\\Objects\\ball"},
    {"ship", "ship", "Data\\Objects\\ship"},
    {"bullet", "bullet", "Data\\Objects\\bullet"},
    {"plain", "breakable", "Data\\Objects\\breakable\\plain"},
    {"red", "breakable", "Data\\Objects\\breakable\\red"},
    {"block5", "breakable", "Data\\Objects\\breakable\\block5"},
    {"shadow", "shadow_block", "Data\\Objects\\shadow_block\\shadow"},
    {"iron", "iron_block", "Data\\Objects\\iron_block\\iron"},
};

void WriteData(const objtest::ImageBuilder& img) {
  for (const char* look : {"ball", "inactive_ball", "multi_ball", "heavy_ball"})
    img.DiscSkin(std::string("Data\\Objects\\") + look, 1, 20, 20, 0x20C020);
  img.SolidSkin("Data\\Objects\\ship", {0, 1}, 2, 40, 10, 0x404040);
  img.SolidSkin("Data\\Objects\\Ship\\body", {0, 1, 2, 3, 4, 5, 6, 7}, 8, 60, 16, 0x808080);
  img.SolidSkin("Data\\Objects\\Ship\\front_normal", {0, 1}, 6, 136, 24, 0xC0C0C0);
  img.SolidSkin("Data\\Objects\\Ship\\front_big", {0, 1}, 6, 180, 24, 0xC0C0C0);
  img.SolidSkin("Data\\Objects\\Ship\\front_small", {0, 1}, 6, 136, 24, 0xC0C0C0);
  for (const char* gun : {"left_gun", "right_gun", "blaster"})
    img.SolidSkin(std::string("Data\\Images\\Anim\\") + gun, {0, 1}, 4, 8, 16, 0xD0D000);
  img.SolidSkin("Data\\Objects\\bullet", {}, 1, 4, 8, 0xF0F000);
  img.SolidSkin("Data\\Objects\\breakable\\plain", {}, 1, 40, 20, 0xD06000);
  img.SolidSkin("Data\\Objects\\breakable\\red", {}, 1, 40, 20, 0xD00000);
  img.SolidSkin("Data\\Objects\\breakable\\block5", {}, 1, 30, 10, 0x6060F0);
  img.SolidSkin("Data\\Objects\\shadow_block\\shadow", {}, 1, 40, 20, 0x5050D0);
  img.SolidSkin("Data\\Objects\\iron_block\\iron", {}, 1, 40, 20, 0x707070);
  // The aiming path and the lose-life animation.
  img.SolidSkin("Data\\Images\\Anim\\BallPath", {}, 1, 4, 4, 0xFFFF80);
  img.SolidSkin("Data\\Images\\Anim\\BallPathEnd", {}, 1, 16, 16, 0xFF8080);
  img.SolidSkin("Data\\Images\\Anim\\loselife", {}, 2, 40, 40, 0xE02020);
  // The side panel, its modifier icons and the rail.
  img.Image("Data\\Images\\Gui\\bk_iron.rgb", 200, 600, [](int32_t x, int32_t y) {
    // A checkerboard of 20-pixel squares: (0, 0) gives 0 and the darker colour, (20, 0) gives 1
    // and the lighter, (20, 20) gives 2 and the darker again.
    return ((x / 20 + y / 20) % 2) ? 0x505860u : 0x404850u;
  });
  img.Solid("Data\\Images\\Gui\\modifiers_panel.rgb", 176, 40, 0x202830);
  const char* icons[] = {"magnet", "cannon", "blaster", "ship_small", "ship_big",
                         "ball_fast", "ball_slow", "ball_fire", "ball_multi", "ball_heavy"};
  uint32_t colour = 0x30A0A0;
  for (const char* icon : icons) {
    img.Solid(std::string("Data\\Images\\Gui\\Modifiers\\") + icon + ".rgb", 36, 34, colour);
    // The step gives each icon a colour of its own. Green runs over at the seventh icon, 0x9100D0,
    // and carries into red, so the values still differ; the tenth is 0xC130E8.
    colour += 0x101008;
  }
  img.Solid("Data\\Images\\Gui\\lifeimg.rgb", 30, 30, 0xC04040);
  img.Image("Data\\Images\\Gui\\MainMenu\\rail.rgb", 600, 6, [](int32_t x, int32_t) {
    return (x % 8) < 4 ? 0x909090u : 0x606060u;
  });
}

}  // namespace

// The order matters: the skins are on disk before anything can load them, the display stands
// before the engine objects, and the user classes, the UI services and the area manager are in
// place before the screen is created and arranged.
void PlayFixture::SetUp() {
  DisplayFixture::SetUp();
  images = std::make_unique<objtest::ImageBuilder>(*folder_);
  displaytest::WriteFixtureFont(*folder_);
  WriteData(*images);
  platform::UseVirtualClock(true);
  // A fixed virtual time keeps whatever is timed by this clock the same from run to run.
  platform::SetVirtualClock(100000);
  StartDisplay(DisplayBits(), true);
  // The display fixture keeps the log.
  engine_ = std::make_unique<testsupport::EngineSingletons>(testsupport::EngineSingletons::Options{.log = false});
  ResetRandom();
  RegisterObjectKinds();
  for (const UserClass& c : kClasses) gClassRegistry->Register(c.name, c.folder, GetClassFactoryMap()[c.kind]);
  InstallUiServices(&ui);
  gAreaManager = new GameAreaManager();
  InstallPlayProgress(&progress);
  functions = std::make_unique<ingametest::MapFunctions>();
  InGameScreen::ResetSharedCounters();
  screen = new InGameScreen();
  gInGameScreen = screen;
  screen->Create();
  screen->Arrange();
}

// Roughly the reverse of SetUp. The current screen is forgotten before it is deleted, so the
// screen switch keeps no pointer to it, and the area manager outlives the screen.
void PlayFixture::TearDown() {
  ClearCurrentScreen();
  delete screen;
  screen = nullptr;
  gInGameScreen = nullptr;
  functions.reset();
  InstallPlayProgress(nullptr);
  delete gAreaManager;
  gAreaManager = nullptr;
  InstallUiServices(nullptr);
  engine_.reset();
  images.reset();
  DisplayFixture::TearDown();
}

// The map list and the builder are set first because the screen's StartLevel gets its map through
// them.
void PlayFixture::StartLevel(const std::function<void(GameMap*)>& build) {
  progress.maps = {"level"};
  functions->build = build;
  SetCurrentScreen(screen);
  screen->StartLevel(kLevelCurrent, 1);
}

std::vector<Ball*> PlayFixture::Balls() const {
  std::vector<Ball*> balls;
  // An object queued for removal still stands in the map's list for a while, so it is left out
  // here and in CountOf.
  for (GameMapObject* o : screen->map->Objects())
    if (auto* b = dynamic_cast<Ball*>(o); b && !screen->map->IsQueuedForRemoval(o)) balls.push_back(b);
  return balls;
}

// Matches the user class name exactly: red does not count plain, though both are breakable blocks.
size_t PlayFixture::CountOf(const std::string& className) const {
  size_t n = 0;
  for (GameMapObject* o : screen->map->Objects())
    n += o->className == className && !screen->map->IsQueuedForRemoval(o) ? 1 : 0;
  return n;
}

// Erases, paints the areas and flips, in that order. Nothing thinks here, so the state of the game
// stands still.
void PlayFixture::Frame() {
  gDdraw->EraseLocked(true);
  gAreaManager->Paint();
  gDdraw->FlipLocked();
}

}  // namespace playtest
