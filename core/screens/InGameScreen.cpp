// The in-game screen: its areas, its state machine, level start and end, the per-step level rules.
#include "InGameScreen.h"

#include <algorithm>

#include "Ball.h"
#include "BonusEffects.h"
#include "BonusGrid.h"
#include "Block.h"
#include "Environment.h"
#include "EngineErrors.h"
#include "EngineRandom.h"
#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameConsole.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameScreenText.h"
#include "GameUiButton.h"
#include "GameUiEditBox.h"
#include "GameUiLabel.h"
#include "GameUiLogArea.h"
#include "GameUiServices.h"
#include "GameVar.h"
#include "DemoManager.h"
#include "LoadingClock.h"
#include "MapInputHandler.h"
#include "ModuleGlobals.h"
#include "PlayProgress.h"
#include "Ship.h"

// Runs a level of play: it builds the screen's areas, starts levels through script commands, moves
// the map step by step and judges the result. In a step, Think clears the block and ball counts,
// the map's objects report themselves through CountBlock and RegisterBall, and UpdateLevel then
// decides on a win or a lost ball. A win passes through SetState, which saves and then starts the
// next level or shows the final text. Handles to ship and balls are dropped by ForgetMapObjects
// when the map's objects go. Panels, aiming and bonus effects are left to helpers.
InGameScreen* gInGameScreen = nullptr;

namespace {

// Score and lives are kept under this mask, so that a memory scanner does not find them.
constexpr uint32_t kValueMask = 0x5A3C96E1u;

constexpr int32_t kLivesAtStart = 3;
constexpr int32_t kLostBallPenalty = 500;
constexpr int32_t kConsoleLogLines = 6;
constexpr uint8_t kConsoleMaxLength = 50;

// The level-end countdown and the spy run on step counters that all levels share.
struct SharedCounters {
  // ResetGame leaves these three counters alone, so they carry over from level to level; only
  // ResetSharedCounters sets them back to 0.
  int32_t countdown = 0;  // 0..6
  int32_t spyBlink = 0;   // 0..18
  int32_t spyRun = 0;     // 0..180
} gCounters;

void Log(int line, const std::string& text) { UiServices().Log("core\\InGameScreen", line, text); }

// Runs a script function by name with ARGS, as the console would.
void CallScript(const std::string& name, std::vector<std::string> args) {
  // The list is the function's own copy, because CallFunction takes it by a pointer that is not
  // const.
  GetGlobalProperties().CallFunction(name, &args);
}

bool SetupEngineDisplay(int32_t width, int32_t height, int32_t bpp, bool windowed, bool useD3d,
                        bool* cameUpWindowed) {
  const bool ready = UiServices().SetupDisplay(width, height, bpp, windowed, useD3d);
  // Asked after the setup, so the caller learns the mode that came up, which may differ from the
  // one requested. Null means that the caller does not want to know.
  if (cameUpWindowed) *cameUpWindowed = UiServices().DisplayWindowed();
  return ready;
}

// The cast is unchecked, so userData must hold an InGameScreen pointer, as MakePanel,
// MakeMenuButton and CreateAreas set it. The result is null when there is no area or no owner, and
// the callbacks then do nothing.
InGameScreen* Owner(GameArea* area) { return area ? static_cast<InGameScreen*>(area->userData) : nullptr; }

// Does nothing with the event yet marks it as handled, so a mouse event on one of the panels
// counts as taken.
void SetHandled(GameArea*, int32_t, int32_t, int32_t, int32_t, bool* handled) {
  if (handled) *handled = true;
}
void OnPlayfieldEvent(GameArea* area, int32_t type, int32_t x, int32_t y, int32_t z, bool* handled) {
  if (InGameScreen* s = Owner(area)) s->OnMapMouse(type, x, y, z, handled);
}
void OnPaintPlayfield(GameArea* area) {
  if (InGameScreen* s = Owner(area)) s->PaintPlayfield();
}
void OnPaintSidePanel(GameArea* area) {
  if (InGameScreen* s = Owner(area)) s->PaintSidePanel();
}
void OnContinue(GameArea* area) {
  if (InGameScreen* s = Owner(area)) s->OnMenuContinue();
}
void OnQuit(GameArea* area) {
  if (InGameScreen* s = Owner(area)) s->OnMenuQuit();
}
void OnCloseHelp(GameArea* area) {
  if (InGameScreen* s = Owner(area)) s->ToggleHelp(false);
}
void OnConsoleKey(GameArea* area, int32_t key) {
  if (key != 13) return;
  if (InGameScreen* s = Owner(area)) s->ExecConsoleLine();
}
void OnConsoleUp(GameArea* area) {
  if (UiServices().ShiftDown()) return;
  if (InGameScreen* s = Owner(area)) s->RecallCommand();
}
void OnConsoleChange(GameEditBox* box, const std::string& text) {
  if (InGameScreen* s = Owner(box)) s->commandLine = text;
}

// The screen goes into userData, where Owner finds it when the click callback runs.
GameButton* MakeMenuButton(InGameScreen* screen, int32_t message, AreaCallback onClick) {
  auto* button = new GameButton(false);
  button->style = kButtonImage;
  button->normalImage = "Data\\Images\\Gui\\menu_item_default.rgb";
  button->focusImage = "Data\\Images\\Gui\\menu_item_active.rgb";
  button->pressedImage = "Data\\Images\\Gui\\menu_item_active.rgb";
  button->imageKey = 1;
  button->Caption()->SetFont(0);
  button->SetCaption(UiServices().Message(message));
  button->onActivate = onClick;
  button->userData = screen;
  return button;
}

GameArea* MakePanel(InGameScreen* screen, AreaCallback paint, AreaEventCallback event) {
  auto* area = new GameArea();
  area->onPaint = paint;
  area->onEvent = event;
  area->userData = screen;
  return area;
}

// Without an area manager the areas are still made, only not registered, so CreateAreas works
// either way.
void Register(GameArea* area) {
  if (gAreaManager) gAreaManager->Register(area);
}

}  // namespace

InGameScreen::InGameScreen()
    : displaySetup(&SetupEngineDisplay),
      console(std::make_unique<GameConsole>()),
      scoreKey(kValueMask),
      scoreMasked(kValueMask),
      livesKey(kValueMask),
      livesMasked(kValueMask) {
  // Goes through SetState so that previousState and playStarted take their idle values too.
  SetState(kStateIdle);
  InstallPlayContext(this);
}

InGameScreen::~InGameScreen() {
  // The handles go first, while the objects they name still exist, and then the map itself. The
  // two globals at the end are cleared only while they still name this screen, so a newer one
  // stays installed.
  ForgetMapObjects();
  delete map;
  map = nullptr;
  mapInput.reset();
  console.reset();
  delete environment;
  environment = nullptr;
  if (&Play() == this) InstallPlayContext(nullptr);
  if (gInGameScreen == this) gInGameScreen = nullptr;
}

void InGameScreen::ResetSharedCounters() { gCounters = SharedCounters{}; }

// ---------------------------------------------------------------------------
// Areas and layout.

void InGameScreen::Create() { CreateAreas(); }

void InGameScreen::CreateAreas() {
  // The order of registration decides who is asked first (the last registered).
  playfieldArea = MakePanel(this, &OnPaintPlayfield, &OnPlayfieldEvent);
  Register(playfieldArea);

  consoleArea = MakePanel(this, &InGamePanels::PaintConsole, &SetHandled);
  Register(consoleArea);
  consoleLog = new GameLogArea();
  consoleLog->SetLineCount(kConsoleLogLines);
  Register(consoleLog);
  // Sized to its text and drawn from its left edge, so a long line keeps its start in view.
  consoleEdit = new GameEditBox(true);
  consoleEdit->maxLength = kConsoleMaxLength;
  consoleEdit->enterBlurs = false;
  consoleEdit->onKeyDown = &OnConsoleKey;
  consoleEdit->onUp = &OnConsoleUp;
  consoleEdit->onChange = &OnConsoleChange;
  consoleEdit->userData = this;
  consoleEdit->SetText("");
  Register(consoleEdit);
  consoleArea->AddChild(consoleLog);
  consoleArea->AddChild(consoleEdit);

  sidePanel = MakePanel(this, &OnPaintSidePanel, &SetHandled);
  Register(sidePanel);
  // Positive numbers are message ids for headings; -1 marks a number label that starts at "0".
  // Index 1 is the score and index 3 the highest step count, so the order here is tied to
  // UpdateScoreLabel, UpdateMaxLabel and the font and position tables in Arrange.
  const int32_t texts[5] = {57, -1, 58, -1, 59};
  for (int i = 0; i < 5; ++i) {
    sideLabels[i] = new GameLabel(false);
    sideLabels[i]->SetText(texts[i] < 0 ? std::string("0") : UiServices().Message(texts[i]));
    Register(sideLabels[i]);
  }
  for (GameLabel* label : sideLabels) sidePanel->AddChild(label);

  gameMenu = MakePanel(this, &InGamePanels::PaintGameMenu, &SetHandled);
  Register(gameMenu);
  menuContinue = MakeMenuButton(this, 60, &OnContinue);
  Register(menuContinue);
  menuQuit = MakeMenuButton(this, 61, &OnQuit);
  Register(menuQuit);
  gameMenu->AddChild(menuContinue);
  gameMenu->AddChild(menuQuit);

  helpArea = MakePanel(this, &InGamePanels::PaintHelp, &SetHandled);
  Register(helpArea);
  helpClose = MakeMenuButton(this, 62, &OnCloseHelp);
  Register(helpClose);
  helpArea->AddChild(helpClose);

  // Show brings back the playfield and the side panel; the console, the menu and the help stay
  // hidden until they are asked for.
  for (GameArea* area : {playfieldArea, consoleArea, sidePanel, gameMenu, helpArea}) area->Hide();
}

void InGameScreen::Arrange() {
  GameUiServices& ui = UiServices();
  const int32_t w = ui.DisplayWidth();
  const int32_t h = ui.DisplayHeight();
  finalFont = 0;
  finalLineHeight = ui.TextExtent(0, "A").height;
  // Before CreateAreas there is nothing to place; the font measures above are taken all the same.
  if (!playfieldArea) return;

  playfieldArea->SetRect(0, 0, w, h);

  // A hidden console is parked just above the screen at its full height, ready to slide: with a
  // display height of 600 it lies from -200 to 0, and from 0 to 200 when shown.
  if (consoleArea->IsVisible())
    consoleArea->SetRect(0, 0, w, h / 3);
  else
    consoleArea->SetRect(0, -h / 3, w, 0);
  const UiRect console = consoleArea->GetRect();
  // The log and the edit box hang from the console's bottom edge, so the console must be placed
  // before them. The log's font is set before its height is read.
  consoleLog->SetFont(0);
  consoleLog->SetRect(kFieldLeft + 14, console.bottom - finalLineHeight - consoleLog->GetHeight() - 14, 0, 0);
  consoleEdit->SetFont(0);
  consoleEdit->SetRect(kFieldLeft + 14, console.bottom - finalLineHeight - 14, 100, console.bottom);

  sidePanel->SetRect(kFieldRight, 0, w, h);
  const int32_t fonts[5] = {1, 0, 1, 0, 1};
  const int32_t tops[5] = {229, 252, 285, 308, 341};
  for (int i = 0; i < 5; ++i) {
    sideLabels[i]->SetFont(fonts[i]);
    sideLabels[i]->SetRect(kFieldRight + 14, tops[i], kFieldRight + 186, tops[i] + 18);
  }

  // The menu is a box of 200 by 102 pixels, centred between the display's top left corner and the
  // field's right and bottom edges. Its two buttons are 175 by 35 pixels and meet at top + 51.
  const int32_t left = kFieldRight / 2 - 100;
  const int32_t top = kFieldBottom / 2 - 51;
  gameMenu->SetRect(left, top, kFieldRight / 2 + 100, kFieldBottom / 2 + 51);
  menuContinue->Caption()->SetFont(0);
  menuContinue->SetRect(left + 14, top + 16, left + 189, top + 51);
  menuQuit->Caption()->SetFont(0);
  menuQuit->SetRect(left + 14, top + 51, left + 189, top + 86);

  helpArea->SetRect(0, 0, kFieldRight, kFieldBottom);
  helpClose->Caption()->SetFont(0);
  helpClose->SetRect(kFieldRight / 2 - 87, kFieldBottom - 50, kFieldRight / 2 + 87, kFieldBottom - 10);
}

void InGameScreen::Show() {
  LoadingClockHandle clock;
  if (playfieldArea) playfieldArea->Show();
  if (sidePanel) sidePanel->Show();
  // Idle clears playStarted, so the start caption shows again when play begins.
  SetState(kStateIdle);
  Arrange();
  active = true;
  GameUiServices& ui = UiServices();
  ui.SetCursorVisible(false);
  Progress().PlayMusic("Data\\Sound\\Music\\plinkar2_theme.ogg", false);
  Log(__LINE__, "In-game screen shown.");
  // Pictures are loaded here, while the loading clock handle is alive, rather than at their first
  // use in play. Areas that were not created are skipped.
  for (GameArea* area : {consoleArea, sidePanel, gameMenu, helpArea}) {
    if (!area) continue;
    area->Preload();
    for (GameArea* child : area->Children()) child->Preload();
  }
  static const char* const kImages[] = {
      "Data\\Images\\Gui\\MainMenu\\console.rgb",    "Data\\Images\\Gui\\bk_iron.rgb",
      "Data\\Images\\Gui\\gameover.rgb",             "Data\\Images\\Gui\\gameover_shadow.rgb",
      "Data\\Images\\Gui\\modifiers_panel.rgb",      "Data\\Images\\Gui\\Modifiers\\magnet.rgb",
      "Data\\Images\\Gui\\Modifiers\\cannon.rgb",    "Data\\Images\\Gui\\Modifiers\\blaster.rgb",
      "Data\\Images\\Gui\\Modifiers\\ship_small.rgb", "Data\\Images\\Gui\\Modifiers\\ship_big.rgb",
      "Data\\Images\\Gui\\Modifiers\\ball_fast.rgb", "Data\\Images\\Gui\\Modifiers\\ball_slow.rgb",
      "Data\\Images\\Gui\\Modifiers\\ball_fire.rgb", "Data\\Images\\Gui\\Modifiers\\ball_multi.rgb",
      "Data\\Images\\Gui\\Modifiers\\ball_heavy.rgb", "Data\\Images\\Gui\\gamemenu.rgb",
      "Data\\Images\\Gui\\mainmenu\\bk.rgb",         "Data\\Images\\Gui\\MainMenu\\rail.rgb",
  };
  for (const char* image : kImages) ui.PreloadImage(image);
}

void InGameScreen::Hide() {
  // The map is being freed (its script function hides the screen) or play ends.
  ForgetMapObjects();
  if (playfieldArea) playfieldArea->Hide();
  if (sidePanel) sidePanel->Hide();
  active = false;
  SetState(kStateIdle);
  UiServices().SetCursorVisible(true);
}

// ---------------------------------------------------------------------------
// The step.

void InGameScreen::Think() {
  // A sliding or open console holds up the whole step, map and rules included; while it slides,
  // only the slide moves on.
  if (panels_.Sliding()) {
    panels_.SlideStep();
    return;
  }
  if (panels_.ConsoleShown()) return;

  aim_.Advance();
  side_.AdvanceLoseLife();

  if (!DemoPlaying()) side_.AgeCaption();
  if (!side_.HasCaption()) side_.UpdateBanners();

  if (console) console->RunAutoexec();
  // Turns waiting into playing before the map moves, so the first step is already judged by the
  // rules.
  BeginPlay();

  bool mapRan = false;
  if (map) {
    // Blocks and balls are counted afresh in each step, so these must be cleared before Update.
    // Values kept from the last step would hide a broken last block or a lost ball.
    liveBalls.clear();
    blockCount = 0;
    maxBallSteps = 0;
    if (!gAreaManager || !gAreaManager->GetModalTop()) {
      map->Update();
      UpdateEnvironment();
      mapRan = true;
    }
  }
  UpdateLevel(mapRan);
  // Checked after UpdateLevel, because a level that ended there may have changed the current
  // screen.
  if (IsCurrentScreen(this) && mapInput) {
    AckLocationChange();
    // The editing input may have been bound to another map by a script.
    if (auto* handler = dynamic_cast<MapInputHandler*>(mapInput.get())) map = handler->Map();
  }
}

void InGameScreen::UpdateLevel(bool mapRan) {
  if (state == kStateLevelComplete && finalTextMode) {
    // The text rises one pixel per step. When it has left the field, finalTextY is set far beyond
    // kFieldBottom, which the next step takes as the sign to quit. A normal run starts at
    // kFieldBottom, so after the first decrement it is already below that limit.
    --finalTextY;
    // An empty or missing final text has no last line to rise: the level still ends.
    if (finalTextY > kFieldBottom || finalText.Count() == 0) {
      QuitToMenu();
      return;
    }
    if (FinalTextRisen()) finalTextY = 10 * kFieldBottom;
    return;
  }
  // The rules judge what the map's objects reported in this step: a step in which
  // the map stood still counted no block and no ball, and wins or loses nothing.
  if (state == kStatePlaying && mapRan) UpdatePlaying();
}

void InGameScreen::UpdatePlaying() {
  // With at most three blocks left, a single ball in play and a ship hit counter of three or more,
  // a "level_end" object is dropped in. The counter then restarts, so the next one has to wait for
  // further hits.
  if (ship.Get() && blockCount <= 3 && ShipHitCounter() >= 3 && LiveBalls().size() == 1) {
    SpawnObject("level_end");
    ResetShipHitCounter();
  }
  // Tested before the balls, so a step that breaks the last block and loses the last ball is won.
  // The return is needed because LevelWon may already have loaded the next level.
  if (blockCount == 0 || levelEndCountdown == 0) {
    LevelWon();
    return;
  }
  // One count takes seven steps. From 10 the countdown reaches 0 after 64 to 70 steps, depending
  // on where the shared counter stands, and the step after that wins. At -1 no countdown runs.
  if (gCounters.countdown == 6) {
    gCounters.countdown = 0;
    if (levelEndCountdown > 0) --levelEndCountdown;
  } else {
    ++gCounters.countdown;
  }
  // The blink flag flips every 19 steps. The spy ends on its 181st step when its run counter
  // started at 0.
  if (spyActive) {
    if (gCounters.spyBlink == 18) {
      gCounters.spyBlink = 0;
      spyBlink = spyBlink ? 0 : 1;
    } else {
      ++gCounters.spyBlink;
    }
    if (gCounters.spyRun == 180) {
      gCounters.spyRun = 0;
      spyActive = 0;
      spyBlink = 0;
    } else {
      ++gCounters.spyRun;
    }
  }
  if (!LiveBalls().empty()) return;
  LoseBall();
}

void InGameScreen::LoseBall() {
  if (DemoPlaying()) {
    if (gDemoManager) gDemoManager->NextDemo(true);
    return;
  }
  GameUiServices& ui = UiServices();
  ShowCaption(ui.Message(27));
  ShowPopupText(ui.Message(93));
  // Unsigned arithmetic wraps where signed overflow would be undefined. The score may drop below
  // zero here: 300 becomes -200, which UpdateScoreLabel raises to 0 when play goes on.
  SetScore(static_cast<int32_t>(static_cast<uint32_t>(GetScore()) - kLostBallPenalty));
  // With the last life gone the game over menu has been asked for, so no new ball is placed.
  if (LoseLife()) return;
  UpdateScoreLabel();
  NewBallOnShip();
}

void InGameScreen::LevelWon() {
  if (DemoPlaying()) {
    if (gDemoManager) gDemoManager->NextDemo(true);
    return;
  }
  levelEndCountdown = -1;
  UiServices().PlaySound("Data\\sound\\music\\plinkar2_complete.ogg");
  // Comes last because it may save, free this map and load the whole next level before it returns.
  SetState(kStateLevelComplete);
}

// ---------------------------------------------------------------------------
// Level control.

void InGameScreen::StartLevel(int32_t level, int32_t newDifficulty) {
  ClosePanels();
  PlayProgress& progress = Progress();
  // The record is read first because the stored difficulty comes from it. The current level is not
  // part of the file and survives the reading.
  progress.LoadCurrentProgress();
  if (newDifficulty == kDifficultyStored) newDifficulty = progress.StoredDifficulty();
  difficulty = newDifficulty;
  // A difficulty of -1, as in a record never saved, leaves the ball speed as it was.
  SetSpeedLevel(newDifficulty);

  int32_t current = progress.CurrentLevel();
  // A negative value that is neither next nor previous keeps the current level, which
  // AdvanceOrFinish relies on after AdvanceLevel has moved it.
  if (level == kLevelNext) {
    ++current;
  } else if (level == kLevelPrevious) {
    --current;
  } else if (level >= 0) {
    current = level;
  }
  progress.SetCurrentLevel(current);

  std::string name = progress.MapName(current);
  // A level outside the map list has no name and falls back to the first map: with 30 maps, level
  // 30 starts level 0. Only a list without a first map stops the start.
  if (name.empty()) {
    progress.SetCurrentLevel(0);
    name = progress.MapName(0);
    if (name.empty()) {
      Log(__LINE__, "Empty map list!");
      return;
    }
  }
  // The score starts at 0 for each level because it is stored per level; the lives are refilled as
  // well.
  SetScore(0);
  SetLives(kLivesAtStart);
  CallScript("mapload", {name});
  if (!map) {
    // The console's MapLoad only logs a map it can't load; a level that can't start ends
    // the game and goes back to the main menu.
    QuitToMenu();
    return;
  }
  if (!progress.FirstHelpShown() && GetGlobalProperties().GetString("DemoPlaying", "") != "1") {
    ToggleHelp(true);
    // Marked only when it really opened, so that a refused panel shows next time.
    if (IsHelpShown()) progress.MarkFirstHelpShown();
  }
  // Comes after the load, because the ship and its ball are added to the map that mapload made.
  CreateShip();
}

void InGameScreen::ResetGame() {
  SetScore(0);
  maxBallSteps = 0;
  // Freed first, since its script function hides the screen and so changes the state and the
  // handles; the resets below then have the last word.
  CallScript("mapfree", {});
  SetState(kStateIdle);
  previousState = kStateIdle;
  ClearModifiers();
  ForgetMapObjects();
  blockCount = 0;
  side_.ClearCaption();
  aiming = 0;
  finalTextMode = 0;
  // The start of the rising final text; UpdateLevel takes a larger value as finished.
  finalTextY = kFieldBottom;
  spyActive = 0;
  spyBlink = 0;
  levelEndCountdown = -1;
}

// The new state is stored before its entry actions run, because they may call SetState again:
// completing a level can start the next one inside this call. Code after the switch could
// therefore not rely on newState still being the current state.
void InGameScreen::SetState(int32_t newState) {
  previousState = state;
  state = newState;
  switch (newState) {
    case kStateIdle:
      // Idle forgets what came before, so SwapState cannot bring back an old state of play.
      previousState = kStateIdle;
      playStarted = 0;
      break;
    case kStateWaiting:
      UpdateScoreLabel();
      maxBallSteps = 0;
      break;
    case kStatePlaying:
      // Only the first entry after idle shows the start text; a later entry within the same level
      // stays quiet.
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
  // The order matters: the save stores the score and the unlock under the current level,
  // AdvanceLevel then moves on, and StartLevel reads the saved difficulty back from the file.
  SaveProgress(true);
  if (Progress().AdvanceLevel()) {
    GameUiServices& ui = UiServices();
    ShowCaption(ui.Message(29));
    ShowStaticText(ui.Message(77));
    DrawFrameNow();
    ResetGame();
    StartLevel(kLevelCurrent, kDifficultyStored);
    return;
  }
  // The last map of the pack: its objects go, its tiles and effects stay under the text.
  ForgetMapObjects();
  if (map) map->DeleteObjects();
  finalTextMode = 1;
  finalText.Clear();
  // If the file gives no lines, UpdateLevel finds an empty text in its next step and quits to the
  // menu.
  finalText.Load("Data\\Text\\final.txt");
}

// The text for the way to the next level shows during its load.
void InGameScreen::DrawFrameNow() {
  GameUiServices& ui = UiServices();
  if (!ui.MayPaint()) return;
  ui.EraseFrame();
  if (gAreaManager) gAreaManager->Paint();
  ui.FlipFrame();
}

// Swaps without SetState, so no entry action runs: going back to an earlier state repeats no
// caption and no save.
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

void InGameScreen::QuitToMenu() {
  // Freeing the map hides this screen through its script function, so the menu is made current
  // only afterwards.
  EndGame();
  if (menuScreen) SetCurrentScreen(menuScreen);
}

void InGameScreen::EndGame() {
  ClosePanels();
  // The player's total is entered before the map is freed; a demo is not the player's own play and
  // enters nothing.
  if (!DemoPlaying()) Progress().EnterBestPlayers();
  CallScript("mapfree", {});
}

void InGameScreen::SaveProgress(bool unlock) {
  if (DemoPlaying()) return;
  // A lost ball may leave the score below zero; what is stored for a level never is.
  Progress().SaveProgress(difficulty, std::max(GetScore(), 0), unlock);
}

// Counts calls, not different blocks, so a block may report only once per step.
void InGameScreen::CountBlock(Block*) { ++blockCount; }

// ---------------------------------------------------------------------------
// Commands and objects.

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
  // The address is looked up among the living objects before it is read, because the object may be
  // gone. The name is compared as well, since a new object can be given the address of a deleted
  // one.
  const auto& objects = map->Objects();
  if (std::find(objects.begin(), objects.end(), lastCreated) == objects.end()) return nullptr;
  return lastCreated->name == lastCreatedName ? lastCreated : nullptr;
}

void InGameScreen::ClearUndo() {
  undoPending = 0;
  lastCreated = nullptr;
  lastCreatedName.clear();
}

bool InGameScreen::ShipMayFollowCursor() {
  return IsCurrentScreen(this) && !panels_.Sliding() && !panels_.ConsoleShown();
}

// ---------------------------------------------------------------------------
// Display and drawing hooks.

void InGameScreen::ToggleDisplayMode() {
  if (panels_.Sliding() || !displaySetup) return;
  const bool windowed = !UiServices().DisplayWindowed();
  bool cameUpWindowed = windowed;
  bool ready = windowed ? displaySetup(800, 600, 16, true, gUseD3D, &cameUpWindowed)
                        : displaySetup(gScreenWidth, gScreenHeight, gBitsPerPixel, false, gUseD3D, &cameUpWindowed);
  // The fallback asks for full screen at 800 by 600 without Direct3D, even when a window was
  // wanted. The globals take that size, so the next switch to full screen uses it too. If this
  // fails as well, there is no display to play on and the game ends.
  if (!ready) {
    gScreenWidth = 800;
    gScreenHeight = 600;
    ready = displaySetup(800, 600, 16, false, false, &cameUpWindowed);
    if (!ready) {
      Log(__LINE__, "Unable to setup DirectDraw.");
      FatalExit();
    }
  }
  // What is written back at shutdown is the mode that really came up.
  gWindowed = cameUpWindowed;
  // The display has been set up anew, perhaps in another size, so the map's view, the layout and
  // the hidden cursor must be restored.
  if (map) {
    map->InitView();
    map->SetViewRect(0, 0, kFieldRight, kFieldBottom);
  }
  ArrangeCurrentScreen();
  if (IsCurrentScreen(this)) UiServices().SetCursorVisible(false);
}

void InGameScreen::PaintPlayfield() {
  if (!map) return;
  // A background that is not ready yet holds back the whole map; a map without one is drawn at
  // once.
  if (!EnvironmentReady()) return;
  map->Draw();
  if (finalTextMode) {
    PaintFinalText();
  } else if (aiming) {
    PaintAimPath();
  }
}

// Repeats the line spacing of PaintFinalText up to the last line, so both must change together. It
// lets the text come to its end even in steps that are not painted.
bool InGameScreen::FinalTextRisen() const {
  const uint32_t n = finalText.Count();
  if (n == 0) return false;
  GameUiServices& ui = UiServices();
  int32_t y = finalTextY;
  for (uint32_t i = 0; i + 1 < n; ++i) y += finalLineHeight / 2 + ui.TextExtent(finalFont, finalText.Get(i)).height;
  return y + finalLineHeight < kFieldTop;
}

void InGameScreen::PaintFinalText() {
  GameUiServices& ui = UiServices();
  int32_t y = finalTextY;
  const uint32_t n = finalText.Count();
  for (uint32_t i = 0; i < n; ++i) {
    const std::string& line = finalText.Get(i);
    const UiRect rect{kFieldLeft, y, kFieldRight, y + finalLineHeight};
    // With a line height of 20, lines of that height start 30 pixels apart. The position moves on
    // before the visibility test, so lines already above the field still take their room.
    y += finalLineHeight / 2 + ui.TextExtent(finalFont, line).height;
    if (rect.bottom >= kFieldTop)
      ui.DrawTextCentred(finalFont, rect, line, false, 0);
    else if (i + 1 == n)
      finalTextY = 10 * kFieldBottom;
  }
}

void InGameScreen::PaintRail() {
  if (gInGameScreen) gInGameScreen->DrawEnvironment();
  UiServices().DrawSprite(kFieldLeft, kShipLine + 9, "Data\\Images\\Gui\\MainMenu\\rail.rgb", true, false, 0);
}

void InGameScreen::OnMapMouse(int32_t type, int32_t x, int32_t y, int32_t delta, bool* handled) {
  if (!map) return;
  switch (type) {
    case kUiRButtonDown: map->OnRButtonDown(x, y); break;
    case kUiRButtonUp: map->OnRButtonUp(x, y); break;
    case kUiLButtonDown: map->OnLButtonDown(x, y); break;
    case kUiLButtonUp: map->OnLButtonUp(x, y); break;
    case kUiMouseMove: map->OnMouseMove(x, y); break;
    case kUiMouseWheel: map->OnMouseWheel(x, y, delta); break;
    // Any other event type leaves the handled flag as it was.
    default: return;
  }
  if (handled) *handled = true;
}

void InGameScreen::AckLocationChange() {
  PropertySet& globals = GetGlobalProperties();
  const std::string value = globals.GetString("ChangeLocation", "");
  // A single blank marks the change as seen. The property is written only when it holds something
  // else, and an empty one stays empty.
  if (!value.empty() && value != " ") globals.SetProperty("ChangeLocation", " ");
}

// ---------------------------------------------------------------------------
// Score, lives, captions and the side panel.

void InGameScreen::AddScore(int32_t points) {
  // Added as unsigned numbers, because signed overflow is undefined.
  SetScore(static_cast<int32_t>(static_cast<uint32_t>(GetScore()) + static_cast<uint32_t>(points)));
  UpdateScoreLabel();
}

// XOR with the same key hides and restores a value, so scoreMasked and livesMasked must be read
// and written through these four methods. A value of 0 is stored as the key itself, which is how
// the constructor starts both.
void InGameScreen::SetScore(int32_t score) { scoreMasked = static_cast<uint32_t>(score) ^ scoreKey; }
int32_t InGameScreen::GetScore() const { return static_cast<int32_t>(scoreMasked ^ scoreKey); }
void InGameScreen::SetLives(int32_t lives) { livesMasked = static_cast<uint32_t>(lives) ^ livesKey; }
int32_t InGameScreen::GetLives() const { return static_cast<int32_t>(livesMasked ^ livesKey); }

std::string InGameScreen::ScoreText() const {
  std::string text = std::to_string(GetScore());
  // Six characters or more are shortened to thousands, rounded towards zero: 99999 stays as it is
  // and 123456 becomes "123K".
  if (text.size() >= 6) text = std::to_string(GetScore() / 1000) + "K";
  return text;
}

void InGameScreen::UpdateScoreLabel() {
  // Corrects the score itself, not only its display, so what a lost ball took below zero is
  // forgiven here.
  if (GetScore() < 0) SetScore(0);
  if (sideLabels[1]) sideLabels[1]->SetText(ScoreText());
}

void InGameScreen::UpdateMaxLabel(int32_t steps) {
  // Keeps the largest count reported in a step: after 7, a report of 5 changes nothing. Think sets
  // the maximum back to 0 without touching the label.
  if (steps <= maxBallSteps) return;
  maxBallSteps = steps;
  if (sideLabels[3]) sideLabels[3]->SetText(std::to_string(steps));
}

bool InGameScreen::LoseLife() {
  int32_t lives = GetLives();
  // From three lives, the third loss gives 0 and ends the game. A call with no life left ends it
  // again rather than counting below zero.
  if (lives > 0) SetLives(--lives);
  side_.StartLoseLife();
  if (lives != 0) return false;
  UiServices().PlaySound("Data\\sound\\music\\plinkar2_gameover.ogg");
  ShowGameOverMenu(true);
  return true;
}

void InGameScreen::ShowCaption(const std::string& text) { side_.ShowCaption(text); }

void InGameScreen::ShowStaticText(const std::string& text) {
  UiServices().LatchClock();
  if (map) map->Texts().AddStatic(text, true, 0, -1);
}

void InGameScreen::PaintSidePanel() { side_.Paint(modifiers, std::to_string(GetLives())); }

void InGameScreen::UpdateBanners() { side_.UpdateBanners(); }

// ---------------------------------------------------------------------------
// Modifiers.

void InGameScreen::SetModifier(int32_t n) {
  // Numbers outside 0 to 9 are ignored, as in ClearModifier, and HasModifier reports them as not
  // set.
  if (n >= 0 && n < 10) modifiers[n] = 1;
}
void InGameScreen::ClearModifier(int32_t n) {
  if (n >= 0 && n < 10) modifiers[n] = 0;
}
void InGameScreen::ClearModifiers() { std::fill(std::begin(modifiers), std::end(modifiers), 0u); }
bool InGameScreen::HasModifier(int32_t n) { return n >= 0 && n < 10 && modifiers[n] == 1; }

void InGameScreen::StartLevelEndCountdown() { levelEndCountdown = 10; }
void InGameScreen::StartSpy() {
  spyActive = 1;
  spyBlink = 0;
}

void InGameScreen::SpawnObject(const std::string& className) {
  // Keeps 40 pixels clear of both sides of the field. The object is made through the console
  // command, the same way as a typed objcreate.
  const int32_t x = RandomBetween(kFieldLeft + 40, kFieldRight - 40);
  ExecCommand("objcreate " + className + " " + std::to_string(x) + " " + std::to_string(kFieldTop + 20));
}

// ---------------------------------------------------------------------------
// The console, help and the game menu.

void InGameScreen::ToggleConsole() { panels_.ToggleConsole(); }
bool InGameScreen::IsConsoleShown() const { return panels_.ConsoleShown(); }
void InGameScreen::ExecConsoleLine() { panels_.ExecConsoleLine(); }
void InGameScreen::RecallCommand() { panels_.RecallCommand(); }
void InGameScreen::ToggleHelp(bool show) { panels_.ToggleHelp(show); }
bool InGameScreen::IsHelpShown() const { return panels_.HelpShown(); }
void InGameScreen::ShowPauseMenu(bool show) { panels_.ShowPauseMenu(show); }
void InGameScreen::ShowGameOverMenu(bool show) { panels_.ShowGameOverMenu(show); }
void InGameScreen::ClosePanels() {
  ShowPauseMenu(false);
  ToggleHelp(false);
}
bool InGameScreen::IsGameMenuShown() const { return panels_.MenuShown(); }
void InGameScreen::OnMenuContinue() { panels_.OnMenuContinue(); }
void InGameScreen::OnMenuQuit() { QuitToMenu(); }

// ---------------------------------------------------------------------------
// The background of the map.

void InGameScreen::UpdateEnvironment() {
  if (environment) environment->Update();
}
bool InGameScreen::EnvironmentReady() const { return !environment || environment->Initialised(); }
void InGameScreen::DrawEnvironment() {
  if (environment) environment->Draw();
}

// ---------------------------------------------------------------------------
// The ship, the balls and the blocks.

Ship* InGameScreen::GetShip() { return ship.Get(); }

std::vector<Ball*> InGameScreen::LiveBalls() const {
  // The plain pointers are meant for use at once: they do not notice when a ball is deleted, which
  // is why the member list keeps handles.
  std::vector<Ball*> balls;
  // A ball taken off the field later in the step (a rocket caught puts a new one on
  // the ship) is registered, yet no longer in play.
  for (const LiveHandle<Ball>& handle : liveBalls)
    if (Ball* ball = handle.Get(); ball && !(map && map->IsQueuedForRemoval(ball))) balls.push_back(ball);
  return balls;
}

void InGameScreen::RegisterBall(Ball* ball) {
  // The new ball on the ship thinks again and again inside the step of the rocket
  // that was caught: it counts once.
  for (const LiveHandle<Ball>& handle : liveBalls)
    if (handle.Get() == ball) return;
  liveBalls.emplace_back(ball);
}

int32_t InGameScreen::ShipHitCounter() const {
  const Ship* s = ship.Get();
  return s ? static_cast<int32_t>(s->hitCounter) : 0;
}

void InGameScreen::ResetShipHitCounter() {
  if (Ship* s = ship.Get()) s->hitCounter = 0;
}

void InGameScreen::ForgetMapObjects() {
  ship.Reset();
  liveBalls.clear();
  // Cleared together with the handles, because the aim path needs the ship and the ball it holds.
  aiming = 0;
  GetBonusGrid().ForgetRow();
}

void InGameScreen::ForgetObject(const GameMapObject* object) {
  if (!object) return;
  Ship* s = ship.Get();
  // Tested before the ship's handle is dropped, since the held ball is read through the ship.
  // Losing either of the two ends the aiming.
  if (s && (object == s || object == s->HeldBall())) aiming = 0;
  if (object == s) ship.Reset();
  std::erase_if(liveBalls, [object](const LiveHandle<Ball>& handle) { return handle.Get() == object; });
}

void InGameScreen::CreateShip() {
  if (!map || !gClassRegistry) return;
  GameMapObject* object = gClassRegistry->Create(map, "ship");
  if (!object) return;  // "Class not found: ship" is logged; play goes on without a ship
  // The registry hands back the base class, so the kind must be checked. An object of another kind
  // is not in the map yet and has to be deleted here.
  auto* created = dynamic_cast<Ship*>(object);
  if (!created) {
    Log(__LINE__, "Class is of another kind: ship");
    delete object;
    return;
  }
  // From here the ship is one of the map's objects, and the screen keeps only a handle to it.
  map->AddObject(created);
  ship.Set(created);
  NewBallOnShip();
}

void InGameScreen::NewBallOnShip() {
  Ship* s = ship.Get();
  if (!map || !s) return;
  // The old balls go first, and the ship is reset and moved under the cursor before the new ball
  // is made, because that ball is dropped onto it.
  RemoveBalls();
  s->Reset();
  s->SetBodyFrame(static_cast<uint32_t>(Progress().ShipSkin()));
  const int32_t cursorX = UiServices().CursorPos().x;
  s->SetPosition(map->ScreenToMapX(cursorX), map->ScreenToMapY(kShipLine));
  ClearModifiers();
  if (!gClassRegistry) return;
  GameMapObject* object = gClassRegistry->Create(map, "ball");
  if (!object) return;  // "Class not found: ball" is logged
  auto* ball = dynamic_cast<Ball*>(object);
  if (!ball) {
    Log(__LINE__, "Class is of another kind: ball");
    delete object;
    return;
  }
  map->AddObject(ball);
  // The ball is sent straight down from 30 pixels above the ship's line, so its own steps land it
  // on the ship. The placing flag marks it until then.
  ball->SetDirection(0.0, 100.0);
  ball->placing = true;
  const int32_t radius = static_cast<int32_t>(ball->contourRadius);
  // The ball starts 40 pixels to the right of the cursor, or to the left when it would cross the
  // field's right edge. With a radius of 8 this happens when the cursor is less than 48 pixels
  // from that edge.
  const int32_t bx = radius + cursorX + 40 > kFieldRight ? cursorX - 40 : cursorX + 40;
  ball->SetPosition(bx, kShipLine - 30);
  // Think may make the ball go away, so the plain pointer is used only while this handle is still
  // set.
  LiveHandle<Ball> placed(ball);
  // A ball that leaves the field while placing ends the game with its own line; one
  // that neither lands nor falls (no speed) is given as many steps as a fall could
  // ever take, then ends the same way instead of hanging the game.
  for (int i = 0; i < kMaxPlacingThinks && !s->HeldBall(); ++i) {
    if (!placed.Get()) return;
    ball->Think();
  }
  if (!s->HeldBall()) {
    UiServices().Log("core\\Ball", __LINE__, "Cannot stick initial ball! Out of bounds..");
    FatalExit();
  }
  if (placed.Get()) ball->placing = false;
}

void InGameScreen::ShowPopupText(const std::string& text) {
  Ship* s = ship.Get();
  if (!map || !s) return;
  const int32_t w = UiServices().TextExtent(0, text).width;
  int32_t x = s->x;
  // Keeps half the text's width free at both edges: a text 120 pixels wide stays at least 60
  // pixels inside. If the text is wider than the field, the right edge decides.
  if (x < kFieldLeft + w / 2) x = kFieldLeft + w / 2;
  if (x > kFieldRight - w / 2) x = kFieldRight - w / 2;
  map->Texts().AddRising(x, s->y - 50, text, 0, 1);
}

void InGameScreen::AddBlockScore(Ball* ball, Block* block) {
  if (!ball) return;
  int32_t points;
  // A ball that has broken five blocks or more earns about ten times as much: 100, or 125 at
  // difficulty 2, and double that when heavy, so at most 250. Only these hits show a rising number
  // and a caption.
  if (ball->blocksBroken < 5) {
    points = ball->heavy ? 20 : 10;
  } else {
    points = difficulty == 2 ? 125 : 100;
    if (ball->heavy) points *= 2;
    if (map && block) map->Texts().AddRising(block->x, block->y, "+" + std::to_string(points), 0, 2);
    ShowCaption(UiServices().Message(26));
  }
  AddScore(points);
}

void InGameScreen::RemoveBalls() { BonusEffects::RemoveBalls(map); }
// Slow and fast are measured from the level's default speed, not from the present one, so the same
// bonus caught twice does not add up. At difficulty 1 they are 6.0 and 10.0.
void InGameScreen::SlowBalls() { BonusEffects::SetBallSpeed(map, defaultBallSpeed - 2.0); }
void InGameScreen::SpeedUpBalls() { BonusEffects::SetBallSpeed(map, defaultBallSpeed + 2.0); }
void InGameScreen::ResetBalls() { BonusEffects::ResetBalls(map); }
void InGameScreen::SetFireBalls() { BonusEffects::SetFireBalls(map); }
void InGameScreen::SetMultiBalls() { BonusEffects::SetMultiBalls(map); }
void InGameScreen::SetHeavyBalls() { BonusEffects::SetHeavyBalls(map); }
void InGameScreen::SplitBalls() { BonusEffects::SplitBalls(map); }
void InGameScreen::MoveBlocks() { BonusEffects::MoveBlocks(map); }
void InGameScreen::RevealShadowBlocks(int32_t keyId) { BonusEffects::RevealShadowBlocks(map, keyId); }
void InGameScreen::AddRandomBlocks(int32_t n) { BonusEffects::AddRandomBlocks(map, n); }
void InGameScreen::BuildProtectionRow() { BonusEffects::BuildProtectionRow(map); }

// ---------------------------------------------------------------------------
// Aiming: only in play, with the console away and a ball on the ship.

bool InGameScreen::AimAllowed() const {
  return state == kStatePlaying && !panels_.Sliding() && !panels_.ConsoleShown();
}

bool InGameScreen::BeginAim() {
  Ship* s = ship.Get();
  if (!AimAllowed() || !s || !s->HeldBall()) return false;
  // Only the first call works out the path here. The result is true once the request is accepted,
  // even if UpdateAimPath has switched the aiming off again.
  if (!aiming) {
    aiming = 1;
    UpdateAimPath();
  }
  return true;
}

bool InGameScreen::RotateAim(int16_t delta) {
  Ship* s = ship.Get();
  if (!AimAllowed() || !s || !s->HeldBall()) return false;
  // Only the sign of the delta counts, so 120 and 240 both move the ball by one.
  s->MoveStuckBall(delta < 0 ? -1 : delta > 0 ? 1 : 0);
  aiming = 1;
  UpdateAimPath();
  return true;
}

bool InGameScreen::ReleaseOrFire() {
  Ship* s = ship.Get();
  if (!AimAllowed() || !s) return false;
  // A held ball goes first; the weapons fire only when the ship holds none.
  if (s->HeldBall()) {
    s->ReleaseBall();
    aiming = 0;
    return true;
  }
  if (s->guns || s->blasterOn) {
    s->Fire();
    return true;
  }
  return false;
}

void InGameScreen::UpdateAimPath() {
  if (!aiming) return;
  // Every mouse move asks: the path needs play, a ship and a ball held by it.
  if (state != kStatePlaying || !aim_.Update(map, ship.Get())) aiming = 0;
}

void InGameScreen::PaintAimPath() { aim_.Draw(map, ship.Get()); }
