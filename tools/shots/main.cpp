// shots DATAFOLDER OUTFOLDER: starts the game headless on a scratch program folder lent DATAFOLDER,
// goes through the main menu, the level screen and a level in play with the mouse, and saves each
// screen with the game's own screenshot as OUTFOLDER/main_menu.bmp, level_screen.bmp, in_play.bmp.
// With --text it also saves the other screens that show much text, to judge the fonts and their
// fit: settings.bmp, scores.bmp, help.bmp, console.bmp, levels.bmp (a
// pack's levels) and demo.bmp (an idle demo).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Ball.h"
#include "BestPlayers.h"
#include "DemoManager.h"
#include "EngineDdraw.h"
#include "EngineText.h"
#include "FramePaint.h"
#include "GameStep.h"
#include "HeadlessWindow.h"
#include "InGameScreen.h"
#include "ModuleInput.h"
#include "ModuleLifecycle.h"
#include "ProfileMgr.h"
#include "Screen.h"
#include "Ship.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// One game step of 16 ms and the frame it shows.
void Step(int n = 1) {
  for (int i = 0; i < n; ++i) {
    platform::AdvanceVirtualClock(16);
    ThinkModule();
    PaintModuleFrame();
  }
}

void Click(int x, int y) {
  InputMouseMove(x, y);
  Step();
  InputLButtonDown(x, y);
  Step();
  InputLButtonUp(x, y);
  Step(20);
}

bool Shot(const fs::path& out, const char* name) {
  const std::string path = (out / name).string();
  const bool ok = gDdraw && gDdraw->Screenshot(path, RECT{0, 0, 0, 0}, -1, -1);
  if (!ok) std::fprintf(stderr, "shots: could not save %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const bool text = argc == 4 && std::string(argv[3]) == "--text";
  if (argc != 3 && !text) {
    std::fprintf(stderr, "usage: shots DATAFOLDER OUTFOLDER [--text]\n");
    return 2;
  }
  const fs::path data = fs::absolute(argv[1]), out = fs::absolute(argv[2]);
  fs::create_directories(out);
  char pattern[] = "/tmp/plinkar-shots-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path work = pattern;
  fs::create_symlink(data, work / "Data");
  Write(work / "game.cfg", std::string("Ask_Fullscreen 0\r\nWindowed_Mode 1\r\nUse_d3d 0\r\nBits_Per_Pixel 32\r\n") +
                                (text ? "Allow_Console 1\r\n" : ""));
  Write(work / "Profiles" / "list.cfg", "Player\r\n");
  Write(work / "Profiles" / "Player" / "user.settings",
        "alpha=1\r\nskin=7\r\nmusic_vol=0\r\nsound_vol=0\r\nfirst_help=1\r\nmp3dir=mp3\r\n");

  toolgame::UseHeadlessBackend();
  platform::SetProgramFolder(work.string() + "/");
  platform::UseVirtualClock(true);
  const uint32_t window = toolgame::CreateLoaderWindow(800, 600);
  ModuleStartUp(window);
  if (text) {
    const char* const names[] = {"Player", "Wendy Mallow", "Quentin", "Maximilian W."};
    for (int i = 0; i < 4; ++i) BestPlayers::Insert(names[i], 48210 - 9750 * i, "");
  }

  bool ok = true;
  Step(150);  // the logo fades in and out
  InputMouseMove(700, 267);  // the pointer on Play
  Step(10);
  ok = Shot(out, "main_menu.bmp") && ok;
  if (text) {
    // Each of these buttons opens its page and closes it on a second click.
    Click(700, 302);
    ok = Shot(out, "settings.bmp") && ok;
    Click(700, 302);
    Click(700, 337);
    Step(60);  // the table slides in
    ok = Shot(out, "scores.bmp") && ok;
    InputKeyDown(27);  // the table is a message box: Esc closes it
    Step(20);
    InputMouseMove(700, 267);
    Step(10);
  }
  Click(700, 267);
  ok = Shot(out, "level_screen.bmp") && ok;
  if (text) {
    Click(300, 200);  // the first pack: its levels
    ok = Shot(out, "levels.bmp") && ok;
  }

  // A level of the second pack in play: the ship follows the ball with the mouse.
  EngineText maps;
  maps.Load("Data\\Levels\\reef\\maps.txt");
  gProfileMgr->OpenPack(1, maps);
  SetCurrentScreen(gInGameScreen);
  gInGameScreen->ResetGame();
  gProfileMgr->SetCurrentLevel(10);
  gInGameScreen->StartLevel(kLevelCurrent, 1);
  for (int i = 0; i < 700; ++i) {
    int x = 300;
    Ship* ship = gInGameScreen->GetShip();
    for (Ball* b : gInGameScreen->LiveBalls())
      if (b && b->active) x = b->x + (i / 90 % 2 ? 25 : -25);
    InputMouseMove(x, 400);
    if (ship && ship->HeldBall()) (i % 2 ? InputLButtonUp : InputLButtonDown)(x, 400);
    Step();
  }
  ok = Shot(out, "in_play.bmp") && ok;
  if (text) {
    InputKeyDown(0x70);  // F1
    Step(40);
    ok = Shot(out, "help.bmp") && ok;
    InputKeyDown(0x70);
    Step(40);
    InputKeyDown(0xC0);  // the console key opens the console on its release
    InputKeyUp(0xC0);
    Step(80);
    ok = Shot(out, "console.bmp") && ok;
    // Back on the main menu, left alone until an idle demo plays with its caption.
    InputKeyDown(0xC0);
    InputKeyUp(0xC0);
    Step(80);
    gInGameScreen->QuitToMenu();
    for (int i = 0; i < 4000 && !DemoPlaying(); ++i) Step();
    Step(200);
    for (int i = 0; i < 100 && !gBlinkOn; ++i) Step();  // the caption blinks: catch it shown
    ok = Shot(out, "demo.bmp") && ok;
  }

  ModuleShutDown();
  platform::DestroyWindow(window);
  platform::SetProgramFolder("");
  std::error_code ec;
  fs::remove_all(work, ec);
  return ok ? 0 : 1;
}
