// The last screen: a small logo and two lines, then the window is asked to close.
#pragma once

#include "Screen.h"

class GameArea;

class QuitScreen : public Screen {
 public:
  void Create() override;
  void Arrange() override;
  void Show() override;
  void Hide() override;
  void Think() override;

  GameArea* root = nullptr;  // registered with the area manager, which owns it
};

// Steps the quit screen has counted; the close request goes out when it reaches 150.
extern int gQuitScreenSteps;

// Asks the loader to end the program: a close message to its window.
void CloseMainWindow();

extern const char kQuitLogoImage[];
