// The screens of the game and the one that is current.
#pragma once

// One screen: the logo, the main menu, the level selection, play or the quit screen.
// A screen paints and takes input only through the callbacks of its UI areas.
class Screen {
 public:
  Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  virtual ~Screen() = default;
  virtual void Create() = 0;   // builds the screen's UI areas, once
  virtual void Arrange() = 0;  // places them for the display size
  virtual void Show() = 0;     // becomes current; sets active
  virtual void Hide() = 0;     // stops being current; clears active
  virtual void Think() = 0;    // once per game step while current

  bool active = false;
};

// Hides the old screen (when active) and shows the new one; nothing at all when
// the screen is current already.
void SetCurrentScreen(Screen* screen);
void ThinkCurrentScreen();
bool IsCurrentScreen(const Screen* screen);  // false for null
Screen* GetCurrentScreen();
// Forgets the current screen without hiding it (shutdown).
void ClearCurrentScreen();
// After a display change: the UI manager, the current screen, the message box.
void ArrangeCurrentScreen();
