// Switching, thinking and arranging the current screen.
#include "Screen.h"

#include "GameAreaManager.h"
#include "MessageBox.h"

namespace {
// Routes switching, steps and layout to one current screen, which it points to but never deletes;
// with none set, steps do nothing.
Screen* gCurrentScreen = nullptr;
}  // namespace

void SetCurrentScreen(Screen* screen) {
  if (gCurrentScreen) {
    if (gCurrentScreen == screen) return;
    if (gCurrentScreen->active) gCurrentScreen->Hide();
  }
  // Set before Show, so the new screen already counts as current while it is being shown.
  gCurrentScreen = screen;
  if (screen) screen->Show();
}

void ThinkCurrentScreen() {
  if (gCurrentScreen) gCurrentScreen->Think();
}

bool IsCurrentScreen(const Screen* screen) { return screen && screen == gCurrentScreen; }
Screen* GetCurrentScreen() { return gCurrentScreen; }
void ClearCurrentScreen() { gCurrentScreen = nullptr; }

void ArrangeCurrentScreen() {
  if (gAreaManager) gAreaManager->Relayout();
  if (gCurrentScreen) gCurrentScreen->Arrange();
  if (IsMessageBoxShown()) ArrangeMessageBox();
}
