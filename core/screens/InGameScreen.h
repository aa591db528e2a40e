// The in-game screen: a level is played here, from its start to the next level or the end of the pack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AimPath.h"
#include "EngineText.h"
#include "LiveObject.h"
#include "GameSkin.h"
#include "InGamePanels.h"
#include "PlayContext.h"
#include "Screen.h"
#include "SidePanel.h"

class Ball;
class Block;
class Environment;
class GameAnim;
class GameArea;
class GameButton;
class GameConsole;
class GameEditBox;
class GameLabel;
class GameLogArea;
class GameMap;
class GameMapListener;
class GameMapObject;
class Ship;

// The states of play.
enum InGameState : int32_t {
  kStateIdle = 0,           // no play: hidden, just shown, or reset
  kStateWaiting = 1,        // a map was loaded; play begins at the next step or click
  kStatePlaying = 2,        // the level runs and its rules apply
  kStateLevelComplete = 3,  // won: the next level is starting, or the final text scrolls
  kStatePauseMenu = 4,      // the game menu is open
  kStateHelp = 5,           // the help panel is open
  kStateGameOver = 6,       // the last life was lost; the game menu offers another try
};

// Level codes of StartLevel: the pack's current level, the next one, the previous one.
inline constexpr int32_t kLevelCurrent = -1;
inline constexpr int32_t kLevelNext = -2;
inline constexpr int32_t kLevelPrevious = -3;
// Difficulty code of StartLevel: the one stored in the pack's progress.
inline constexpr int32_t kDifficultyStored = -1;

// The playfield and the ship's line, shared with the map objects.
inline constexpr int32_t kFieldLeft = 0;
inline constexpr int32_t kFieldTop = 0;
inline constexpr int32_t kFieldRight = 600;
inline constexpr int32_t kFieldBottom = 600;
inline constexpr int32_t kShipLine = 520;

// The map objects reach it through the play interface it implements; the input
// handlers, the script functions, the demos and the other screens through the one
// global pointer below.
class InGameScreen : public Screen, public PlayContext {
 public:
  InGameScreen();
  ~InGameScreen() override;

  // The screen's part in switching screens.
  void Create() override;
  void Arrange() override;
  void Show() override;
  void Hide() override;
  void Think() override;

  // Level control.
  // LEVEL: kLevelCurrent, kLevelNext, kLevelPrevious or a level number from 0;
  // DIFFICULTY: 0, 1, 2 or kDifficultyStored.
  void StartLevel(int32_t level, int32_t difficulty);
  void ResetGame();
  void SetState(int32_t newState);
  void SwapState();
  // The state to come back to is the present one (a level restarted under the game menu).
  void KeepStateOnSwap() { previousState = state; }
  void BeginPlay();
  void SetSpeedLevel(int32_t level);
  void QuitToMenu();
  void EndGame();
  void CreateShip();
  // Stores the difficulty and the current score for the level being played.
  void SaveProgress(bool unlock);
  int32_t GetState() const { return state; }
  int32_t GetPreviousState() const { return previousState; }
  int32_t GetDifficulty() const { return difficulty; }

  // Called by the map objects during the map's update.
  void RegisterBall(Ball* ball) override;
  void CountBlock(Block* block) override;
  int32_t BlockCount() const { return blockCount; }
  // The balls that reported in this step (a ball gone since is left out).
  std::vector<Ball*> LiveBalls() const;

  // Commands and objects.
  void ExecCommand(const std::string& line) override;
  void SetCreatedObject(GameMapObject* object);
  // The object ObjCreate made last, while it is still on the map; null otherwise.
  GameMapObject* CreatedObject() const;
  bool UndoPending() const { return undoPending != 0; }
  void ClearUndo();

  // The ship of the current map, or null once it is gone.
  Ship* GetShip() override;
  // The map's objects are going (the map is freed, replaced or emptied): the screen
  // lets go of the ship, the balls, the aiming and the protection row.
  void ForgetMapObjects();
  // OBJECT is about to be deleted on its own (ObjDel, undo): the screen lets go of it
  // when it is the ship or one of the balls, and stops aiming when it was the ship or
  // the ball on it.
  void ForgetObject(const GameMapObject* object);

  // Display and hooks.
  // Between windowed and full screen, falling back to 800 x 600 x 16 full screen.
  void ToggleDisplayMode();
  // Sets the display up anew; true when it is ready, with the mode that really came
  // up in CAMEUPWINDOWED. The engine's display by default; tests put a stand-in here.
  using DisplaySetup = bool (*)(int32_t width, int32_t height, int32_t bpp, bool windowed, bool useD3d,
                                bool* cameUpWindowed);
  DisplaySetup displaySetup;
  void PaintPlayfield();
  static void PaintRail();  // the map's first pre-draw hook
  void OnMapMouse(int32_t type, int32_t x, int32_t y, int32_t delta, bool* handled);
  void AckLocationChange();

  // Score, lives, captions and the side panel.
  void AddScore(int32_t points) override;
  void AddBlockScore(Ball* ball, Block* block) override;
  void SetScore(int32_t score);
  int32_t GetScore() const;
  void SetLives(int32_t lives);
  int32_t GetLives() const;
  void UpdateScoreLabel();
  void UpdateMaxLabel(int32_t steps) override;
  bool LoseLife() override;
  void ShowCaption(const std::string& text) override;
  void ShowPopupText(const std::string& text) override;
  void ShowStaticText(const std::string& text);
  void PaintSidePanel();
  void UpdateBanners();

  // Modifiers and bonus effects.
  void SetModifier(int32_t n) override;
  void ClearModifier(int32_t n) override;
  void ClearModifiers();
  bool HasModifier(int32_t n) override;
  void RemoveBalls();
  void SlowBalls() override;
  void SpeedUpBalls() override;
  void ResetBalls() override;
  void SetFireBalls() override;
  void SetMultiBalls() override;
  void SetHeavyBalls() override;
  void SplitBalls() override;
  void MoveBlocks() override;
  void RevealShadowBlocks(int32_t keyId) override;
  void NewBallOnShip() override;
  void StartLevelEndCountdown() override;
  void StartSpy() override;
  bool SpyBlink() override { return spyBlink != 0; }
  void AddRandomBlocks(int32_t n) override;
  void BuildProtectionRow() override;
  void SpawnObject(const std::string& className);
  double DefaultBallSpeed() override { return defaultBallSpeed; }
  int32_t State() override { return state; }
  bool ShipMayFollowCursor() override;

  // Aiming.
  bool BeginAim();
  bool RotateAim(int16_t delta);
  bool ReleaseOrFire();
  void UpdateAimPath();
  bool IsAiming() const { return aiming != 0; }
  AimPath& Aim() { return aim_; }
  // NewBallOnShip thinks the new ball at most this often before it must have landed.
  static constexpr int kMaxPlacingThinks = 10000;

  // The console, help and the game menu.
  void ToggleConsole();
  bool IsConsoleSliding() const { return panels_.Sliding(); }
  bool IsConsoleShown() const;
  void ExecConsoleLine();
  void RecallCommand();
  void ToggleHelp(bool show);
  bool IsHelpShown() const;
  void ShowPauseMenu(bool show);
  // A level or a map starts under neither the help nor the game menu: either would
  // keep its map from running.
  void ClosePanels();
  void ShowGameOverMenu(bool show);
  bool IsGameMenuShown() const;
  void OnMenuContinue();
  void OnMenuQuit();

  // The pieces, for the tests and the paint callbacks.
  SidePanel& Side() { return side_; }
  InGamePanels& Panels() { return panels_; }
  const std::string& FinalTextLine(uint32_t i) const { return finalText.Get(i); }
  bool FinalTextScrolling() const { return finalTextMode != 0; }
  int32_t FinalTextY() const { return finalTextY; }
  int32_t LevelEndCountdown() const { return levelEndCountdown; }
  bool SpyActive() const { return spyActive != 0; }
  const uint32_t (&Modifiers() const)[10] { return modifiers; }
  // The step counters of the level-end countdown and the spy run across levels;
  // tests start them from zero.
  static void ResetSharedCounters();

  // The current map and what belongs to it; the map and level script functions
  // make and free them.
  GameMap* map = nullptr;
  std::unique_ptr<GameMapListener> mapInput;
  Environment* environment = nullptr;
  std::unique_ptr<GameConsole> console;
  std::string commandLine;
  // The screen QuitToMenu makes current: the main menu, set by the start-up.
  Screen* menuScreen = nullptr;

  // The areas, made by Create and owned by the area manager.
  GameArea* playfieldArea = nullptr;
  GameArea* consoleArea = nullptr;
  GameLogArea* consoleLog = nullptr;
  GameEditBox* consoleEdit = nullptr;
  GameArea* sidePanel = nullptr;
  GameLabel* sideLabels[5] = {};  // message 57, the score, message 58, the speed, message 59
  GameArea* gameMenu = nullptr;
  GameButton* menuContinue = nullptr;
  GameButton* menuQuit = nullptr;
  GameArea* helpArea = nullptr;
  GameButton* helpClose = nullptr;

 private:
  void UpdateLevel(bool mapRan);
  void UpdateEnvironment();
  bool EnvironmentReady() const;
  void DrawEnvironment();
  int32_t ShipHitCounter() const;
  void ResetShipHitCounter();
  std::string ScoreText() const;
  void UpdatePlaying();
  void LevelWon();
  void LoseBall();
  bool FinalTextRisen() const;
  void PaintFinalText();
  void PaintAimPath();
  bool AimAllowed() const;
  void AdvanceOrFinish();
  void CreateAreas();
  void DrawFrameNow();

  uint32_t modifiers[10] = {};
  uint32_t undoPending = 0;
  GameMapObject* lastCreated = nullptr;
  std::string lastCreatedName;
  uint32_t scoreKey, scoreMasked, livesKey, livesMasked;
  int32_t maxBallSteps = 0;
  uint8_t aiming = 0;
  int32_t difficulty = 1;
  double defaultBallSpeed = 8.0;
  int32_t state = kStateIdle;
  int32_t previousState = kStateIdle;
  uint8_t playStarted = 0;
  LiveHandle<Ship> ship;
  std::vector<LiveHandle<Ball>> liveBalls;
  int32_t blockCount = 0;
  int32_t levelEndCountdown = -1;
  uint8_t spyActive = 0;
  uint8_t spyBlink = 0;
  uint8_t finalTextMode = 0;
  int32_t finalTextY = kFieldBottom;
  int32_t finalFont = -1;
  EngineText finalText;
  int32_t finalLineHeight = 0;
  AimPath aim_;
  SidePanel side_;
  InGamePanels panels_{*this};
};

// The one in-game screen, made by the project start-up and deleted by its release; null
// before and after. Main thread only.
extern InGameScreen* gInGameScreen;
