// The three panels over the playfield: the sliding console, the help panel and the game menu.
#pragma once

#include <cstdint>

#include "EngineText.h"

class GameArea;
class InGameScreen;

// At most one of them is open at a time; each is the modal widget while it is, so
// the map stands still. The areas themselves are the screen's.
class InGamePanels {
 public:
  explicit InGamePanels(InGameScreen& screen) : screen_(screen) {}

  // Starts the console's slide down when hidden, up when open; nothing while it
  // slides or while the help or the game menu is shown.
  void ToggleConsole();
  // One step of the slide, 37 pixels; true while it still slides.
  void SlideStep();
  bool Sliding() const { return sliding_; }
  bool Opening() const { return opening_; }
  bool ConsoleShown() const;

  void ExecConsoleLine();
  void RecallCommand();

  void ToggleHelp(bool show);
  bool HelpShown() const;
  void ShowPauseMenu(bool show);
  void ShowGameOverMenu(bool show);
  bool MenuShown() const;
  void OnMenuContinue();

  // The paint callbacks of the three areas.
  static void PaintConsole(GameArea* area);
  static void PaintHelp(GameArea* area);
  static void PaintGameMenu(GameArea* area);
  // The help text is read once per process; tests read it anew.
  static void ForgetHelpText();

 private:
  void ShowMenu(bool show, int32_t cursorX, int32_t cursorY, int32_t newState);
  void HideMenu();

  InGameScreen& screen_;
  bool sliding_ = false;
  bool opening_ = false;
};
