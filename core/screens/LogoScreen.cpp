// The logo screen: fade in, hold one step, fade out, then the main menu; a click or Esc skips it.
#include "LogoScreen.h"

#include <algorithm>

#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameUiServices.h"
#include "LoadingClock.h"
#include "ModuleGlobals.h"

const char kLogoImage[] = "Data\\Images\\Gui\\corvale.rgb";

namespace {

constexpr int kFullAlpha = 255;

// Per step: 10 in and 7 out on the plain path, 3 and 2 on the quad path.
struct FadeSteps {
  int in;
  int out;
};
constexpr FadeSteps kPlainFade{10, 7};
constexpr FadeSteps kQuadFade{3, 2};

LogoScreen* ScreenOf(GameArea* area) { return area ? static_cast<LogoScreen*>(area->userData) : nullptr; }

void OnLeave(GameArea* area) {
  if (LogoScreen* screen = ScreenOf(area)) screen->Leave();
}

void OnPaint(GameArea* area) {
  const LogoScreen* screen = ScreenOf(area);
  if (!screen) return;
  UiServices().DrawSprite(gScreenWidth / 2 - 262, gScreenHeight / 2 - 67, kLogoImage, true, true, screen->alpha);
}

}  // namespace

void LogoScreen::Create() {
  root = new GameArea();
  root->userData = this;
  root->onActivate = &OnLeave;
  root->onEscape = &OnLeave;
  root->onPaint = &OnPaint;
  if (gAreaManager) gAreaManager->Register(root);
}

void LogoScreen::Arrange() {
  if (root) root->SetRect(0, 0, gScreenWidth, gScreenHeight);
}

void LogoScreen::Show() {
  if (root) {
    root->Show();
    root->SetFocus();
  }
  alpha = 0;
  fadingIn = true;
  Arrange();
  active = true;
  UiServices().SetCursorVisible(false);
  UiServices().Log("LogoScreen", __LINE__, "Logo screen shown.");
  LoadingClockHandle clock;
  if (root) root->Preload();
  UiServices().PreloadImage(kLogoImage);
}

void LogoScreen::Hide() {
  if (root) root->Hide();
  active = false;
  UiServices().SetCursorVisible(true);
}

void LogoScreen::Think() {
  if (!active) return;
  const FadeSteps steps = DrawsThroughQuads() ? kQuadFade : kPlainFade;
  if (fadingIn) {
    // The step that finds the logo at full strength only turns the fade round.
    if (alpha < kFullAlpha)
      alpha = std::min(kFullAlpha, alpha + steps.in);
    else
      fadingIn = false;
  } else {
    if (alpha >= 1)
      alpha = std::max(0, alpha - steps.out);
    else
      Leave();
  }
}

void LogoScreen::Leave() { SetCurrentScreen(next); }

bool LogoScreen::DrawsThroughQuads() const { return UiServices().DisplayUsesD3D(); }
