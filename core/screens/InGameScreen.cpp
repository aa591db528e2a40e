// The in-game screen: its state machine, level start and end, the per-step level rules.
#include "InGameScreen.h"

#include <algorithm>

#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameConsole.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameScreenText.h"
#include "GameUiServices.h"
#include "GameVar.h"
#include "ModuleHooks.h"
#include "PlayProgress.h"

InGameScreen* gInGameScreen = nullptr;

namespace {

// Score and lives are kept under this mask, so that a memory scanner does not find them.
constexpr uint32_t kValueMask = 0x5A3C96E1u;

constexpr int32_t kLivesAtStart = 3;
constexpr int32_t kLostBallPenalty = 500;

void Log(int line, const std::string& text) { UiServices().Log("core\\InGameScreen", line, text); }

// Runs a script function by name with ARGS, as the console would.
void CallScript(const std::string& name, std::vector<std::string> args) {
  GetGlobalProperties().CallFunction(name, &args);
}

}  // namespace

InGameScreen::InGameScreen()
    : console(std::make_unique<GameConsole>()),
      scoreKey(kValueMask),
      scoreMasked(kValueMask),
      livesKey(kValueMask),
      livesMasked(kValueMask) {
  SetState(kStateIdle);
  InstallPlayContext(this);
}

InGameScreen::~InGameScreen() {
  ForgetMapObjects();
  delete map;
  map = nullptr;
  mapInput.reset();
  console.reset();
  if (&Play() == this) InstallPlayContext(nullptr);
  if (gInGameScreen == this) gInGameScreen = nullptr;
}

void InGameScreen::Create() {}
void InGameScreen::Arrange() {}

void InGameScreen::Show() {
  SetState(kStateIdle);
  Arrange();
  active = true;
  Progress().PlayMusic("Data\\Sound\\Music\\plinkar2_theme.ogg", false);
  Log(__LINE__, "In-game screen shown.");
}

void InGameScreen::Hide() {
  active = false;
  SetState(kStateIdle);
}

void InGameScreen::Think() {
  BeginPlay();
  if (map) {
    liveBalls.clear();
    blockCount = 0;
    maxBallSteps = 0;
    if (!gAreaManager || !gAreaManager->GetModalTop()) map->Update();
  }
  UpdateLevel();
}

void InGameScreen::StartLevel(int32_t level, int32_t newDifficulty) {
  PlayProgress& progress = Progress();
  progress.LoadCurrentProgress();
  if (newDifficulty == kDifficultyStored) newDifficulty = progress.StoredDifficulty();
  difficulty = newDifficulty;
  SetSpeedLevel(newDifficulty);

  int32_t current = progress.CurrentLevel();
  if (level == kLevelNext) {
    ++current;
  } else if (level == kLevelPrevious) {
    --current;
  } else if (level >= 0) {
    current = level;
  }
  progress.SetCurrentLevel(current);

  std::string name = progress.MapName(current);
  if (name.empty()) {
    progress.SetCurrentLevel(0);
    name = progress.MapName(0);
    if (name.empty()) {
      Log(__LINE__, "Empty map list!");
      return;
    }
  }
  SetScore(0);
  SetLives(kLivesAtStart);
  CallScript("mapload", {name});
  if (!map) return;
  CreateShip();
}

void InGameScreen::ResetGame() {
  SetScore(0);
  maxBallSteps = 0;
  CallScript("mapfree", {});
  SetState(kStateIdle);
  previousState = kStateIdle;
  ClearModifiers();
  ForgetMapObjects();
  blockCount = 0;
  caption.reset();
  captionAge = 0;
  aiming = 0;
  finalTextMode = 0;
  finalTextY = kFieldBottom;
  spyActive = 0;
  spyBlink = 0;
  levelEndCountdown = -1;
}

void InGameScreen::SetState(int32_t newState) {
  previousState = state;
  state = newState;
  switch (newState) {
    case kStateIdle:
      previousState = kStateIdle;
      playStarted = 0;
      break;
    case kStateWaiting:
      UpdateScoreLabel();
      maxBallSteps = 0;
      break;
    case kStatePlaying:
      if (!playStarted) {
        playStarted = 1;
        const std::string text = UiServices().Message(DemoRecording() ? 79 : 28);
        ShowCaption(text);
        ShowStaticText(text);
      }
      break;
    case kStateLevelComplete:
      if (!DemoPlaying()) AdvanceOrFinish();
      break;
    default:
      break;
  }
}

void InGameScreen::AdvanceOrFinish() {
  SaveProgress(true);
  if (Progress().AdvanceLevel()) {
    ShowCaption(UiServices().Message(29));
    ShowStaticText(UiServices().Message(77));
    ResetGame();
    StartLevel(kLevelCurrent, kDifficultyStored);
    return;
  }
  ForgetMapObjects();
  if (map) map->DeleteObjects();
  finalTextMode = 1;
  finalText.Clear();
  finalText.Load("Data\\Text\\final.txt");
}

void InGameScreen::SwapState() { std::swap(state, previousState); }

void InGameScreen::BeginPlay() {
  if (state == kStateWaiting) SetState(kStatePlaying);
}

void InGameScreen::SetSpeedLevel(int32_t level) {
  difficulty = level;
  switch (level) {
    case 0: defaultBallSpeed = 6.0; break;
    case 1: defaultBallSpeed = 8.0; break;
    case 2: defaultBallSpeed = 10.0; break;
    default: break;  // leaves the speed as it was
  }
}

void InGameScreen::QuitToMenu() { EndGame(); }

void InGameScreen::EndGame() {
  ShowPauseMenu(false);
  ToggleHelp(false);
  if (!DemoPlaying()) Progress().EnterBestPlayers();
  CallScript("mapfree", {});
}

void InGameScreen::CreateShip() {}

void InGameScreen::SaveProgress(bool unlock) {
  if (DemoPlaying()) return;
  // A lost ball may leave the score below zero; what is stored for a level never is.
  Progress().SaveProgress(difficulty, std::max(GetScore(), 0), unlock);
}

void InGameScreen::RegisterBall(Ball* ball) { liveBalls.push_back(ball); }
void InGameScreen::CountBlock(Block*) { ++blockCount; }
std::vector<Ball*> InGameScreen::LiveBalls() const { return liveBalls; }

void InGameScreen::ExecCommand(const std::string& line) {
  if (console) console->Execute(line);
}

void InGameScreen::SetCreatedObject(GameMapObject* object) {
  lastCreated = object;
  lastCreatedName = object ? object->name : std::string();
  undoPending = 1;
}

GameMapObject* InGameScreen::CreatedObject() const {
  if (!lastCreated || !map) return nullptr;
  const auto& objects = map->Objects();
  if (std::find(objects.begin(), objects.end(), lastCreated) == objects.end()) return nullptr;
  return lastCreated->name == lastCreatedName ? lastCreated : nullptr;
}

void InGameScreen::ClearUndo() {
  undoPending = 0;
  lastCreated = nullptr;
  lastCreatedName.clear();
}

Ship* InGameScreen::GetShip() { return ship; }

bool InGameScreen::ShipMayFollowCursor() {
  return IsCurrentScreen(this) && !consoleSliding && !IsConsoleShown();
}

void InGameScreen::ForgetMapObjects() {
  ship = nullptr;
  liveBalls.clear();
  aiming = 0;
}

void InGameScreen::ToggleDisplayMode() {}
void InGameScreen::PaintPlayfield() {
  if (map) map->Draw();
}
void InGameScreen::PaintRail() {}

void InGameScreen::OnMapMouse(int32_t type, int32_t x, int32_t y, int32_t delta, bool* handled) {
  if (!map) return;
  switch (type) {
    case kUiRButtonDown: map->OnRButtonDown(x, y); break;
    case kUiRButtonUp: map->OnRButtonUp(x, y); break;
    case kUiLButtonDown: map->OnLButtonDown(x, y); break;
    case kUiLButtonUp: map->OnLButtonUp(x, y); break;
    case kUiMouseMove: map->OnMouseMove(x, y); break;
    case kUiMouseWheel: map->OnMouseWheel(x, y, delta); break;
    default: return;
  }
  if (handled) *handled = true;
}

void InGameScreen::AckLocationChange() {
  PropertySet& globals = GetGlobalProperties();
  const std::string value = globals.GetString("ChangeLocation", "");
  if (!value.empty() && value != " ") globals.SetProperty("ChangeLocation", " ");
}

void InGameScreen::UpdateLevel() {}
void InGameScreen::UpdateFinalText() {}
void InGameScreen::PaintFinalText() {}

void InGameScreen::AddScore(int32_t points) {
  SetScore(static_cast<int32_t>(static_cast<uint32_t>(GetScore()) + static_cast<uint32_t>(points)));
  UpdateScoreLabel();
}
void InGameScreen::AddBlockScore(Ball*, Block*) {}
void InGameScreen::SetScore(int32_t score) { scoreMasked = static_cast<uint32_t>(score) ^ scoreKey; }
int32_t InGameScreen::GetScore() const { return static_cast<int32_t>(scoreMasked ^ scoreKey); }
void InGameScreen::SetLives(int32_t lives) { livesMasked = static_cast<uint32_t>(lives) ^ livesKey; }
int32_t InGameScreen::GetLives() const { return static_cast<int32_t>(livesMasked ^ livesKey); }
void InGameScreen::UpdateScoreLabel() {
  if (GetScore() < 0) SetScore(0);
}
void InGameScreen::UpdateMaxLabel(int32_t steps) {
  if (steps > maxBallSteps) maxBallSteps = steps;
}
bool InGameScreen::LoseLife() { return false; }
void InGameScreen::ShowCaption(const std::string&) {}
void InGameScreen::ShowPopupText(const std::string&) {}
void InGameScreen::ShowStaticText(const std::string&) {}
void InGameScreen::PaintSidePanel() {}
void InGameScreen::UpdateBanners() {}

void InGameScreen::SetModifier(int32_t n) {
  if (n >= 0 && n < 10) modifiers[n] = 1;
}
void InGameScreen::ClearModifier(int32_t n) {
  if (n >= 0 && n < 10) modifiers[n] = 0;
}
void InGameScreen::ClearModifiers() { std::fill(std::begin(modifiers), std::end(modifiers), 0u); }
bool InGameScreen::HasModifier(int32_t n) { return n >= 0 && n < 10 && modifiers[n] == 1; }

void InGameScreen::RemoveBalls() {}
void InGameScreen::SlowBalls() {}
void InGameScreen::SpeedUpBalls() {}
void InGameScreen::ResetBalls() {}
void InGameScreen::SetFireBalls() {}
void InGameScreen::SetMultiBalls() {}
void InGameScreen::SetHeavyBalls() {}
void InGameScreen::SplitBalls() {}
void InGameScreen::MoveBlocks() {}
void InGameScreen::RevealShadowBlocks(int32_t) {}
void InGameScreen::NewBallOnShip() {}
void InGameScreen::StartLevelEndCountdown() { levelEndCountdown = 10; }
void InGameScreen::StartSpy() {
  spyActive = 1;
  spyBlink = 0;
}
void InGameScreen::AddRandomBlocks(int32_t) {}
void InGameScreen::BuildProtectionRow() {}
void InGameScreen::SpawnObject(const std::string&) {}

bool InGameScreen::BeginAim() { return false; }
bool InGameScreen::RotateAim(int16_t) { return false; }
bool InGameScreen::ReleaseOrFire() { return false; }
void InGameScreen::UpdateAimPath() {}

void InGameScreen::ToggleConsole() {}
bool InGameScreen::IsConsoleShown() const { return consoleArea && consoleArea->IsVisible(); }
void InGameScreen::ExecConsoleLine() {}
void InGameScreen::RecallCommand() {}
void InGameScreen::ToggleHelp(bool) {}
bool InGameScreen::IsHelpShown() const { return helpArea && helpArea->IsVisible(); }
void InGameScreen::ShowPauseMenu(bool) {}
void InGameScreen::ShowGameOverMenu(bool) {}
bool InGameScreen::IsGameMenuShown() const { return gameMenu && gameMenu->IsVisible(); }
void InGameScreen::OnMenuContinue() {}
void InGameScreen::OnMenuQuit() { QuitToMenu(); }
