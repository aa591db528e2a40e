// The main menu: the player's profile, play, the settings page, the best players, quit; idle demos.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameSkin.h"
#include "Screen.h"

class GameArea;
class GameButton;
class GameEditBox;
class GameLabel;
class GameSelect;
class ProfileMgr;

// The item of the profile selector that opens the profile list page.
extern const char kNewProfileItem[];  // "<...>"
extern const char kWelcomeMusic[];    // "Data\Sound\Music\plinkar2_welcome.ogg"

// The idle demos: the level rises once every 601 steps the menu thinks, from 2 at load;
// at 4 the demos are tried. They keep their values while other screens are current.
extern uint32_t gIdleSteps;
extern int32_t gIdleLevel;
extern uint32_t gIdleDelay;
// Starts the demo playback; by default the demo manager's, when there is one.
extern void (*gStartDemos)();

class MainMenuScreen : public Screen {
 public:
  MainMenuScreen();
  ~MainMenuScreen() override;  // the profiles go (saving their list)

  void Create() override;
  void Arrange() override;
  void Show() override;
  void Hide() override;
  void Think() override;

  void Paint();
  void PaintShipPreview();

  // The menu.
  void OnPlay();
  void OnQuit();
  void ToggleSettingsPage();
  void ToggleBestPlayers();
  bool SettingsPageOpen() const;

  // The settings page.
  void OnSettingsLeft();
  void OnSettingsButtonEscape();
  void OnSettingsPageEscape();
  void FocusSettingsButton();
  void FocusFullscreenBox();
  void OnFullscreenBox();
  void OnFullscreenLabel();
  void OnSkinPrev();
  void OnSkinNext();
  void MusicVolumeDown();
  void MusicVolumeUp();
  void SoundVolumeDown();
  void SoundVolumeUp();
  void OnMp3DirChanged();

  // The profiles.
  void FillProfileSelector();
  void ApplyProfileList();
  void OnProfileSelected();
  void OnProfileArrow();
  void OnDeleteProfile(GameButton* button);

  std::unique_ptr<ProfileMgr> profiles;

  bool panelOpen = false;
  int32_t panelY;  // 0 shown, -(field height) hidden
  std::vector<std::string> bestNames;
  std::vector<int32_t> bestScores;
  int32_t tableFont = 0;
  uint32_t musicRestartAt = 0;
  uint32_t panelOpenedAt = 0;
  GameAnim shipPreview;

  GameArea* root = nullptr;
  GameLabel* profileValue = nullptr;
  GameButton* profileArrow = nullptr;
  GameSelect* profileSelect = nullptr;
  GameEditBox* nameBoxes[6] = {};
  GameButton* deleteButtons[6] = {};
  GameButton* play = nullptr;
  GameButton* settings = nullptr;
  GameButton* best = nullptr;
  GameButton* quit = nullptr;
  GameArea* settingsArea = nullptr;
  GameButton* fullscreenBox = nullptr;
  GameLabel* fullscreenLabel = nullptr;
  GameLabel* skinLabel = nullptr;
  GameButton* skinLeft = nullptr;
  GameButton* skinRight = nullptr;
  GameButton* musicDown = nullptr;
  GameButton* musicUp = nullptr;
  GameLabel* musicValue = nullptr;
  GameLabel* musicLabel = nullptr;
  GameButton* soundDown = nullptr;
  GameButton* soundUp = nullptr;
  GameLabel* soundValue = nullptr;
  GameLabel* soundLabel = nullptr;
  GameLabel* mp3Label = nullptr;
  GameEditBox* mp3Box = nullptr;

 private:
  void CreateProfileWidgets();
  void CreateMenuButtons();
  void CreateSettingsPage();
  void ShowMenuButtons(bool show);
  void ShowProfileRows(bool show);
  void StepVolume(int32_t& volume, int32_t step, bool music);
  void ThinkIdleDemos(uint32_t now);
  void RestartMusic();
  // The player's settings read anew, with a ship look the ship's skin has.
  void LoadPlayerSettings();
};

// The one main menu, made by the project start-up and deleted by its release; null before
// and after. Main thread only.
extern MainMenuScreen* gMainMenuScreen;
