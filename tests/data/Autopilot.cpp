// The autopilot and a session of the module that it plays in.
#include "Autopilot.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Ball.h"
#include "DataFiles.h"
#include "EngineText.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameStep.h"
#include "InGameScreen.h"
#include "ModuleGlobals.h"
#include "ModuleInput.h"
#include "ModuleLifecycle.h"
#include "ProfileMgr.h"
#include "Screen.h"
#include "Ship.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless.h"

namespace autopilot {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kLandingY = 498;  // where a ball's centre meets the ship's front

}  // namespace

std::vector<LevelCase> AllLevels() {
  std::vector<LevelCase> cases;
  const std::string dist = testsupport::DistDir();
  const auto packs = datatest::ReadSettings(datatest::Read(datatest::Find(dist, "Data\\Text\\levelpacks.txt")));
  int index = 0;
  for (const auto& [key, path] : packs) {
    auto config = datatest::ReadSettings(datatest::Read(datatest::Find(dist, path)));
    const auto maps = datatest::ReadLines(datatest::Read(datatest::Find(dist, config["maplist"])));
    for (size_t i = 0; i < maps.size(); ++i)
      if (!maps[i].empty()) cases.push_back({index, key, static_cast<int>(i), config["maplist"]});
    ++index;
  }
  return cases;
}

namespace {

// Where a ball moving along (dx, dy) from (x, y) crosses the landing line, folded at the walls;
// the steps it takes there in STEPS.
double LandingX(const Ball& b, double* steps) {
  const double len = std::hypot(b.direction.x, b.direction.y);
  const double vx = b.direction.x / len * b.speed, vy = b.direction.y / len * b.speed;
  const double t = (kLandingY - b.y) / vy;
  *steps = t;
  double x = b.x + vx * t;
  const double lo = 10, hi = 590;
  for (int i = 0; i < 8 && (x < lo || x > hi); ++i) x = x < lo ? 2 * lo - x : 2 * hi - x;
  return std::clamp(x, lo, hi);
}

}  // namespace

void Autopilot::Step(InGameScreen& screen, int* mouseX, bool* press, bool* release) {
  *press = *release = false;
  Ship* ship = screen.GetShip();
  if (!ship || !screen.map) return;
  // A held ball (at the start, or on the magnet) is launched at once: press, then release.
  if (screen.GetState() == kStateWaiting || ship->HeldBall()) {
    clickPhase_ = !clickPhase_;
    (clickPhase_ ? *press : *release) = true;
  }
  const Ball* threat = nullptr;
  double best = 1e9, landX = ship->x;
  for (Ball* b : screen.LiveBalls()) {
    if (!b || !b->active || !b->IsMoving() || b->lost || b->direction.y <= 0) continue;
    double steps = 0;
    const double x = LandingX(*b, &steps);
    if (steps >= 0 && steps < best) {
      best = steps;
      threat = b;
      landX = x;
    }
  }
  if (!threat) {
    // Nothing falls: wait under the lowest ball.
    int lowest = -1;
    for (Ball* b : screen.LiveBalls())
      if (b && b->active && b->y > lowest) {
        lowest = b->y;
        landX = b->x;
      }
    *mouseX = static_cast<int>(landX);
    return;
  }
  // A new fall of the ball: pick another block to send it at, drawn from all that are left,
  // so no path repeats for ever.
  if (best > lastSteps_ + 5) approach_ = approach_ * 1103515245u + 12345u;
  lastSteps_ = best;
  // Only blocks open from below are aimed at: nothing else stands under them.
  std::vector<const GameMapObject*> blocks;
  for (GameMapObject* o : screen.map->Objects()) {
    if (!o || !o->visible || !o->IsKind("Breakable") || o->y >= 450) continue;
    bool open = true;
    for (GameMapObject* u : screen.map->Objects())
      if (u && u != o && u->visible && u->IsKind("Block") && u->y > o->y && u->y < 450 && std::abs(u->x - o->x) < 30)
        open = false;
    if (open) blocks.push_back(o);
  }
  std::sort(blocks.begin(), blocks.end(), [](const GameMapObject* a, const GameMapObject* b) {
    return a->y != b->y ? a->y > b->y : a->x < b->x;
  });
  double offset = 0;
  if (!blocks.empty()) {
    const GameMapObject* target = blocks[(approach_ >> 16) % blocks.size()];
    // The rebound leaves at 90 degrees less the offset from the front's centre times
    // 90 / half the front (136 pixels wide). A block beside a wall is also aimed at by
    // way of that wall, as its mirror image: whichever needs the smaller offset.
    offset = 1e9;
    for (double tx : {double(target->x), 20.0 - target->x, 1180.0 - target->x}) {
      const double angle = std::atan2(kLandingY - target->y, tx - landX);
      const double o = (kPi / 2 - angle) * 2 * 136 / kPi;
      if (std::fabs(o) < std::fabs(offset)) offset = o;
    }
    offset += static_cast<double>((approach_ >> 8) % 9) - 4.0;
    offset = std::clamp(offset, -56.0, 56.0);
  }
  int x = static_cast<int>(std::lround(landX - offset));
  // A rocket coming down onto the ship costs a life: while the ball is still far off,
  // step aside from it.
  for (GameMapObject* o : screen.map->Objects())
    if (o && o->visible && o->IsKind("Rocket") && o->y > 300 && o->y < 530 && std::abs(o->x - x) < 95 && best > 20)
      x = o->x + (landX >= o->x ? 100 : -100);
  *mouseX = x;
}


namespace {

void GameStep() {
  platform::AdvanceVirtualClock(16);
  ThinkModule();
}

}  // namespace

Session::Session() {
  const std::string data = testsupport::DistDir() + "/Data";
  if (symlink(data.c_str(), (folder_.Path() + "Data").c_str()) != 0) return;
  folder_.Write("game.cfg", "Windowed_Mode 1\r\nAsk_Fullscreen 0\r\nUse_d3d 0\r\nNo_Env 1\r\n");
  // The first-level help stays shut: the autopilot plays, it does not read.
  folder_.Write("Profiles/list.cfg", "Pilot\r\n");
  folder_.Write("Profiles/Pilot/user.settings", "alpha=1\r\nskin=7\r\nmusic_vol=0\r\nsound_vol=0\r\nfirst_help=1\r\nmp3dir=mp3\r\n");
  platform::ResetHeadless();
  window_ = std::make_unique<testsupport::HeadlessWindow>();
  platform::UseVirtualClock(true);
  ModuleStartUp(window_->Id());
}

Session::~Session() {
  if (gModuleInitialized) ModuleShutDown();
  window_.reset();
  platform::ResetHeadless();
  platform::ResetHeadlessDisplay();
}

bool Session::Started() const { return window_ && gInGameScreen && gProfileMgr; }

Outcome Session::Play(const LevelCase& c, int difficulty, uint32_t seed) {
  Outcome result;
  if (!Started()) return result;
  for (int i = 0; i < 120; ++i) GameStep();  // the logo gives way to the main menu
  // Open the pack and start the level as its icon on the level screen does.
  EngineText maps;
  maps.Load(c.mapList);
  gProfileMgr->OpenPack(c.pack, maps);
  SetCurrentScreen(gInGameScreen);
  gInGameScreen->ResetGame();
  gProfileMgr->SetCurrentLevel(c.level);
  gInGameScreen->StartLevel(kLevelCurrent, difficulty);
  if (!gInGameScreen->map) return result;
  result.started = true;

  Autopilot pilot(seed);
  int lastBlocksFrom = -1;
  int lives = gInGameScreen->GetLives();
  for (; result.steps < kStepBound && !result.cleared; ++result.steps) {
    int x = 300;
    bool press = false, release = false;
    pilot.Step(*gInGameScreen, &x, &press, &release);
    x = std::clamp(x, 0, 600);
    InputMouseMove(x, 400);
    if (press) InputLButtonDown(x, 400);
    if (release) InputLButtonUp(x, 400);
    GameStep();
    if (gInGameScreen->GetLives() < lives) ++result.livesLost;
    lives = gInGameScreen->GetLives();
    const int state = gInGameScreen->GetState();
    if (state == kStateGameOver) {
      result.gameOver = true;
      break;
    }
    if (lastBlocksFrom < 0 && gInGameScreen->BlockCount() <= 3) lastBlocksFrom = result.steps;
    result.cleared = state == kStateLevelComplete || gProfileMgr->CurrentLevel() != c.level ||
                     gInGameScreen->FinalTextScrolling();
  }
  if (lastBlocksFrom >= 0) result.lastBlocksSteps = result.steps - lastBlocksFrom;
  if (!result.cleared && gInGameScreen->map)
    for (GameMapObject* o : gInGameScreen->map->Objects())
      if (o && o->visible && (o->IsKind("Breakable") || o->IsKind("ShadowBlock")))
        result.left += " " + o->className + "@" + std::to_string(o->x) + "," + std::to_string(o->y);
  return result;
}

}  // namespace autopilot
