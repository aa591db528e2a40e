// What the input handlers ask of play and of the demo player: one narrow seam, faked in tests.
#pragma once

#include <string>

// The default answers come from the in-game screen and the demo player; before
// either exists every question is answered "no" and every request does nothing.
class InputTarget {
 public:
  virtual ~InputTarget() = default;

  // The in-game screen.
  virtual bool InGame();  // it is the current screen
  virtual int PlayState();
  virtual void SetPlayState(int state);
  virtual bool BeginAim();
  virtual bool ReleaseOrFire();
  virtual bool RotateAim(int delta);
  virtual void UpdateAimPath();
  virtual bool ConsoleOpen();  // sliding or shown
  virtual void ToggleConsole();
  virtual void ToggleDisplayMode();
  virtual bool GameMenuShown();
  virtual void ShowPauseMenu(bool show);
  virtual bool HelpShown();
  virtual void ToggleHelp(bool show);
  virtual void ExecCommand(const std::string& line);
  virtual void SpawnObject(const std::string& kind);

  // The demo player.
  virtual bool DemoPlayerExists();
  virtual bool DemoRecording();
  virtual bool DemoPlaying();
  virtual void StartRecording(const std::string& file);
};

InputTarget& Targets();
void InstallInputTarget(InputTarget* target);  // null restores the game's own

// The in-game screen's states the handlers tell apart.
constexpr int kPlayWaiting = 1;
constexpr int kPlayPlaying = 2;
constexpr int kPlayGameOver = 6;
