// The quit screen: it closes the window on its 151st step, or at once on a click or Esc.
#include "QuitScreen.h"

#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameUiServices.h"
#include "LoadingClock.h"
#include "ModuleGlobals.h"
#include "platform/messages.h"

// Shows a logo with two lines of text and ends the program by posting a close message to the main
// window. Clicks and Esc on the root area take the same path as the step counter in Think, through
// CloseMainWindow. Create must come before Show for anything to appear, as the other methods skip
// a null root.
const char kQuitLogoImage[] = "Data\\Images\\Gui\\corvale_logo.rgb";
int gQuitScreenSteps = 0;

namespace {

constexpr int kStepsShown = 150;
constexpr int kFirstLineMessage = 84;
constexpr int kSecondLineMessage = 85;

void OnClose(GameArea*) { CloseMainWindow(); }

void OnPaint(GameArea*) {
  GameUiServices& ui = UiServices();
  const int cx = gScreenWidth / 2;
  const int cy = gScreenHeight / 2;
  ui.DrawSprite(cx - 73, cy - 47, kQuitLogoImage, true, false, 255);
  // The two text bands are 40 high and start 20 apart; with a screen height of 600 they span 173
  // to 213 and 193 to 233, above the logo at 253.
  ui.DrawTextCentred(0, UiRect{0, cy - 127, gScreenWidth, cy - 87}, ui.Message(kFirstLineMessage), false, 255);
  ui.DrawTextCentred(0, UiRect{0, cy - 107, gScreenWidth, cy - 67}, ui.Message(kSecondLineMessage), false, 255);
}

}  // namespace

void CloseMainWindow() {
  // The loader ends the program once; a second request before it does is harmless.
  if (gMainWindow) platform::PostMessage(gMainWindow, platform::msg::Close, 0, 0);
}

void QuitScreen::Create() {
  root = new GameArea();
  root->userData = this;
  root->onActivate = &OnClose;
  root->onEscape = &OnClose;
  root->onPaint = &OnPaint;
  if (gAreaManager) gAreaManager->Register(root);
}

void QuitScreen::Arrange() {
  if (root) root->SetRect(0, 0, gScreenWidth, gScreenHeight);
}

void QuitScreen::Show() {
  if (root) {
    root->Show();
    root->SetFocus();
  }
  Arrange();
  active = true;
  UiServices().Log("QuitScreen", __LINE__, "Quit screen shown.");
  LoadingClockHandle clock;
  if (root) root->Preload();
  UiServices().PreloadImage(kQuitLogoImage);
}

void QuitScreen::Hide() {
  if (root) root->Hide();
  active = false;
}

void QuitScreen::Think() {
  if (!active) return;
  // The count is global and Hide does not reset it, so a screen shown again goes on from where it
  // stopped.
  if (gQuitScreenSteps == kStepsShown) {
    gQuitScreenSteps = 0;
    CloseMainWindow();
  } else {
    ++gQuitScreenSteps;
  }
}
