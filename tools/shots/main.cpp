// shots DATAFOLDER OUTFOLDER: starts the game headless on a scratch program folder lent DATAFOLDER,
// goes through the main menu, the level screen and a level in play with the mouse, and saves each
// screen with the game's own screenshot as OUTFOLDER/main_menu.bmp, level_screen.bmp, in_play.bmp.
// With --text it also saves the other screens that show much text, to judge the fonts and their
// fit: settings.bmp, scores.bmp, help.bmp, console.bmp, levels.bmp (a
// pack's levels) and demo.bmp (an idle demo).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BestPlayers.h"
#include "DemoManager.h"
#include "FramePaint.h"
#include "InGameScreen.h"
#include "ModuleInput.h"
#include "ShotSession.h"

namespace fs = std::filesystem;

namespace {

using toolgame::ShotSession;

void Step(int n = 1) { ShotSession::Step(n); }

void Click(int x, int y) {
  InputMouseMove(x, y);
  Step();
  InputLButtonDown(x, y);
  Step();
  InputLButtonUp(x, y);
  Step(20);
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
  ShotSession session(data, "shots", text ? "Allow_Console 1\r\n" : "");
  if (!session.Started()) return 1;
  const auto Shot = [&session](const fs::path& folder, const char* name) { return session.Shot(folder / name); };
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
  ShotSession::StartLevel(1, "reef", 10);
  ShotSession::Play(700, 25);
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

  return ok ? 0 : 1;
}
