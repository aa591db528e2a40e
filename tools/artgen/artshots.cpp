// artshots DATAFOLDER OUTFOLDER: the screens where the pictures meet each other, taken by the game's
// own screenshot on the headless backend, to look at the art as a player sees it: the best-players
// board over the menu, the settings page, a message box, the level screen and the desert pack's
// levels, the side panel with a banner, and a desert level with bonuses falling over the sand (OUTFOLDER/art_*.bmp).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BestPlayers.h"
#include "InGameScreen.h"
#include "MainMenuScreen.h"
#include "MessageBox.h"
#include "ModuleInput.h"
#include "ShotSession.h"
#include "SidePanel.h"

namespace fs = std::filesystem;

namespace {

using toolgame::ShotSession;

void Step(int n = 1) { ShotSession::Step(n); }
void Play(int steps) { ShotSession::Play(steps, 20); }
void StartLevel(int pack, const char* folder, int level) { ShotSession::StartLevel(pack, folder, level); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: artshots DATAFOLDER OUTFOLDER\n");
    return 2;
  }
  const fs::path data = fs::absolute(argv[1]), out = fs::absolute(argv[2]);
  fs::create_directories(out);
  ShotSession session(data, "artshots");
  if (!session.Started()) return 1;
  const auto Shot = [&session](const fs::path& folder, const std::string& name) {
    return session.Shot(folder / (name + ".bmp"));
  };

  bool ok = true;
  Step(150);
  // A full table of best players, the longest names and scores a table holds.
  std::vector<std::string> names;
  std::vector<int32_t> scores;
  for (int i = 0; i < 20; ++i) {
    names.push_back(i == 0 ? "Wwwwwwwwwwwwwwww" : "Player " + std::to_string(i + 1));
    scores.push_back(999999 - i * 43210);
  }
  BestPlayers::Save(names, scores);
  InputMouseMove(790, 590);
  gMainMenuScreen->ToggleBestPlayers();
  Step(60);
  ok = Shot(out, "scores_board") && ok;
  gMainMenuScreen->ToggleBestPlayers();
  Step(60);
  gMainMenuScreen->ToggleSettingsPage();
  Step(20);
  ok = Shot(out, "settings_page") && ok;
  gMainMenuScreen->ToggleSettingsPage();
  Step(20);
  ShowMessageBox(
      "A long message that fills the box from one side to the other, so that its lines show how close they "
      "come to the frame: Wwwwwwwwww Mmmmmmmmmm Wwwwwwwwww Mmmmmmmmmm, and then some more words to wrap.");
  Step(10);
  ok = Shot(out, "message_box") && ok;
  CloseMessageBox();
  Step(10);
  gMainMenuScreen->OnPlay();
  Step(20);
  ok = Shot(out, "level_screen") && ok;
  // The desert pack's levels, the third button.
  InputMouseMove(300, 397);
  Step();
  InputLButtonDown(300, 397);
  Step();
  InputLButtonUp(300, 397);
  Step(20);
  ok = Shot(out, "level_grid_dunes") && ok;

  // The side panel: a level played until no caption is left and the first banner has faded in.
  StartLevel(1, "reef", 0);
  Play(200);
  for (int i = 0; i < 3000 && (gInGameScreen->Side().HasCaption() || !gInGameScreen->Side().BannerShown()); ++i) Play(1);
  Play(12);
  ok = Shot(out, "side_panel") && ok;

  // The desert: the ball in flight and capsules of every colour falling over the haze and the sand.
  StartLevel(2, "dunes", 0);
  Play(300);
  const char* capsules[] = {"100", "500", "ship_big", "ball_fast", "spy", "ball_multi", "ship_gun", "protection"};
  for (int i = 0; i < 8; ++i) gInGameScreen->ExecCommand(std::string("objcreate ") + capsules[i] + " " +
                                                          std::to_string(40 + i * 70) + " " + std::to_string(280 + (i % 4) * 60));
  Play(3);
  ok = Shot(out, "dunes") && ok;

  return ok ? 0 : 1;
}
