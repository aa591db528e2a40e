// What the screenshot tools share: the game headless on a scratch program folder, a level played
// with the mouse, and its screenshot.
#include "ShotSession.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>

#include "Ball.h"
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

namespace toolgame {

namespace {

// Makes the parent folders first, as an output stream creates a file but never a missing folder.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

ShotSession::ShotSession(const fs::path& data, const std::string& tool, const std::string& extraConfig) : tool_(tool) {
  std::string pattern = "/tmp/plinkar-" + tool + "-XXXXXX";
  // mkdtemp fills in the X's in place, so the pattern then holds the real folder name. On failure
  // started_ stays false and the destructor has nothing to undo.
  if (!mkdtemp(pattern.data())) return;
  work_ = pattern;
  // The link's target is made absolute, as a relative one would be looked up from the scratch
  // folder.
  fs::create_symlink(fs::absolute(data), work_ / "Data");
  Write(work_ / "game.cfg", "Ask_Fullscreen 0\r\nWindowed_Mode 1\r\nUse_d3d 0\r\nBits_Per_Pixel 32\r\n" + extraConfig);
  Write(work_ / "Profiles" / "list.cfg", "Player\r\n");
  Write(work_ / "Profiles" / "Player" / "user.settings",
        "alpha=1\r\nskin=7\r\nmusic_vol=0\r\nsound_vol=0\r\nfirst_help=1\r\nmp3dir=mp3\r\n");

  // Backend, program folder and virtual clock are all set before the window is made and the module
  // starts.
  UseHeadlessBackend();
  platform::SetProgramFolder(work_.string() + "/");
  platform::UseVirtualClock(true);
  window_ = CreateLoaderWindow(800, 600);
  ModuleStartUp(window_);
  started_ = true;
}

ShotSession::~ShotSession() {
  if (!started_) return;
  ModuleShutDown();
  platform::DestroyWindow(window_);
  platform::SetProgramFolder("");
  std::error_code ec;
  // Removes the "Data" link itself and not what it points to, so the lent data set stays. The
  // error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(work_, ec);
}

void ShotSession::Step(int n) {
  for (int i = 0; i < n; ++i) {
    // Time moves before the think and the paint, so both see the new time.
    platform::AdvanceVirtualClock(16);
    ThinkModule();
    PaintModuleFrame();
  }
}

void ShotSession::StartLevel(int pack, const char* folder, int level) {
  EngineText maps;
  maps.Load(std::string("Data\\Levels\\") + folder + "\\maps.txt");
  gProfileMgr->OpenPack(pack, maps);
  SetCurrentScreen(gInGameScreen);
  gInGameScreen->ResetGame();
  gProfileMgr->SetCurrentLevel(level);
  gInGameScreen->StartLevel(kLevelCurrent, 1);
}

// The side changes every 90 steps (1440 ms): steps 0 to 89 aim at x - swing, 90 to 179 at x +
// swing. With several active balls the last in the list counts; with none the mouse goes to 300.
void ShotSession::Play(int steps, int swing) {
  for (int i = 0; i < steps; ++i) {
    int x = 300;
    Ship* ship = gInGameScreen->GetShip();
    for (Ball* b : gInGameScreen->LiveBalls())
      if (b && b->active) x = b->x + (i / 90 % 2 ? swing : -swing);
    InputMouseMove(x, 400);
    // Even steps press and odd steps release, so a ball held for two steps gets both halves of a
    // click.
    if (ship && ship->HeldBall()) (i % 2 ? InputLButtonUp : InputLButtonDown)(x, 400);
    Step();
  }
}

bool ShotSession::Shot(const fs::path& file) const {
  const std::string path = file.string();
  const bool ok = gDdraw && gDdraw->Screenshot(path, RECT{0, 0, 0, 0}, -1, -1);
  if (!ok) std::fprintf(stderr, "%s: could not save %s\n", tool_.c_str(), path.c_str());
  return ok;
}

}  // namespace toolgame
