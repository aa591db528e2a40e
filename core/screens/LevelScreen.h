// The level screen: one button per level pack, then the pack's grid of levels, and the difficulty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LevelPack.h"
#include "Screen.h"

class GameArea;
class GameButton;
class GameLabel;
class StaticText;

class LevelScreen : public Screen {
 public:
  LevelScreen();  // reads the pack list
  ~LevelScreen() override;

  void Create() override;
  void Arrange() override;
  void Show() override;
  void Hide() override;
  void Think() override {}

  // 0, 1 or 2: the first difficulty box checked, 0 when none is.
  int32_t GetDifficulty() const;
  // The packs' progress file names, in pack order (the profile's records follow it).
  std::vector<std::string> Savepoints() const;

  void OnPackClick(LevelPack* pack);
  void OnLevelClick(GameButton* icon);
  void OnBack();
  void Paint();
  void CloseGrids();
  void ArrangeLevelGrid(LevelPack* pack);
  void LoadPackContents(LevelPack* pack);
  // Box K's own click (it toggled itself) and a click on its label (which toggles it).
  void OnBoxActivated(int32_t k);
  void OnLabelActivated(int32_t k);

  GameArea* root = nullptr;
  GameButton* back = nullptr;
  GameButton* boxes[3] = {};
  GameLabel* labels[3] = {};
  std::vector<std::unique_ptr<LevelPack>> packs;
  LevelPack* openPack = nullptr;

  // Where Back leads from the pack buttons: the main menu unless a test sets another.
  Screen* menu = nullptr;

 private:
  void CreatePackButton(LevelPack* pack);
  std::unique_ptr<StaticText> packsCaption_;   // message 90
  std::unique_ptr<StaticText> levelsCaption_;  // message 92
  std::unique_ptr<StaticText> emptyCaption_;   // message 88
};

// The focus frame's pulse back to how the module starts it (alpha 255, falling).
void ResetFocusPulse();

// The one level screen, made by the project start-up and deleted by its release; null
// before and after. Main thread only.
extern LevelScreen* gLevelScreen;
