// The first screen: the maker's logo fades in and out, then the main menu comes.
#pragma once

#include "Screen.h"

class GameArea;

class LogoScreen : public Screen {
 public:
  void Create() override;
  void Arrange() override;
  void Show() override;
  void Hide() override;
  void Think() override;

  // The screen that follows the logo (the main menu); set once the screens exist.
  Screen* next = nullptr;

  GameArea* root = nullptr;  // registered with the area manager, which owns it
  int alpha = 0;             // 0..255
  bool fadingIn = true;

  // Straight to the next screen: the fade's end, a click or Esc.
  void Leave();

 protected:
  // The quad path blends more slowly per step, so the fade is slower there too.
  virtual bool DrawsThroughQuads() const;
};

// The logo image, drawn centred with the key colour and the fade's alpha.
extern const char kLogoImage[];
