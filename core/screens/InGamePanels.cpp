// The console's slide, the help text's layout, and opening and closing the game menu.
#include "InGamePanels.h"

#include <algorithm>
#include <cctype>

#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameConsole.h"
#include "GameUiButton.h"
#include "GameUiEditBox.h"
#include "GameUiServices.h"
#include "InGameScreen.h"

namespace {

// Read once per process and kept: the help does not change while the game runs.
struct HelpText {
  // Set before the file is read, so a help text that can't be loaded is not tried again at each
  // paint.
  bool loaded = false;
  int32_t lineHeight = 0;
  EngineText text;
};
HelpText gHelp;

// The whole-number division gives 37 pixels on a display 600 high.
int32_t SlideStepPixels() { return UiServices().DisplayHeight() / 16; }

}  // namespace

bool InGamePanels::ConsoleShown() const { return screen_.consoleArea && screen_.consoleArea->IsVisible(); }
bool InGamePanels::HelpShown() const { return screen_.helpArea && screen_.helpArea->IsVisible(); }
bool InGamePanels::MenuShown() const { return screen_.gameMenu && screen_.gameMenu->IsVisible(); }

// Only the direction and the sliding flag are set here; the movement itself comes from SlideStep,
// once per Think.
void InGamePanels::ToggleConsole() {
  if (sliding_ || MenuShown() || HelpShown() || !screen_.consoleArea) return;
  sliding_ = true;
  opening_ = !ConsoleShown();
  // Open, the edit box keeps the keys even when something else is clicked.
  if (screen_.consoleEdit) screen_.consoleEdit->yieldsFocus = !opening_;
}

// On a display 600 high the console opens from a top of -200 through -163, -126, -89, -52 and -15
// to 0, and a seventh call finds it there and ends the slide.
void InGamePanels::SlideStep() {
  GameArea* area = screen_.consoleArea;
  if (!sliding_ || !area) return;
  const int32_t step = SlideStepPixels();
  const UiRect r = area->GetRect();
  if (opening_) {
    if (!area->IsVisible()) {
      // The console becomes modal at the first step, not the last, so that the map already stands
      // still during the slide.
      if (gAreaManager) gAreaManager->PushModal(area);
      area->Show();
    }
    // The arrival is noticed one step after the last move; only then does the edit box get the
    // focus.
    if (r.top >= 0) {
      area->MoveTo(0, 0);
      sliding_ = false;
      if (screen_.consoleEdit) screen_.consoleEdit->SetFocus();
      return;
    }
    area->MoveTo(r.left, std::min(r.top + step, 0));
    return;
  }
  if (r.bottom < 1) {
    // Popped only when the console is on top, so that another widget's modal entry is not taken
    // off in its place.
    if (gAreaManager && gAreaManager->GetModalTop() == area) gAreaManager->PopModal();
    // The last step may overshoot. With top -222 and bottom -22 this moves the top to -200 and the
    // bottom to 0, the place the next opening starts from.
    area->MoveTo(r.left, r.top - r.bottom);
    area->Hide();
    sliding_ = false;
    return;
  }
  area->MoveTo(r.left, r.top - step);
}

void InGamePanels::ExecConsoleLine() {
  const std::string line = screen_.commandLine;
  if (screen_.console) {
    // Stored before the line runs, so a command that fails can still be recalled and corrected.
    screen_.console->lastCommand = line;
    screen_.console->Execute(line);
  }
  screen_.commandLine.clear();
  if (screen_.consoleEdit) screen_.consoleEdit->SetText("");
}

void InGamePanels::RecallCommand() {
  if (!screen_.console) return;
  // The screen's own copy is set along with the box, because Enter runs commandLine and not the
  // text in the box.
  screen_.commandLine = screen_.console->lastCommand;
  if (screen_.consoleEdit) screen_.consoleEdit->SetText(screen_.commandLine);
}

void InGamePanels::ToggleHelp(bool show) {
  GameArea* help = screen_.helpArea;
  if (!help) return;
  GameUiServices& ui = UiServices();
  if (show) {
    // Panels exclude one another: a request made while another is up is dropped silently.
    // StartLevel asks IsHelpShown afterwards to learn whether the help opened.
    if (HelpShown() || ConsoleShown() || sliding_ || MenuShown()) return;
    if (gAreaManager) gAreaManager->PushModal(help);
    help->Show();
    if (screen_.helpClose) screen_.helpClose->SetFocus();
    ui.SetCursorVisible(true);
    // SetState remembers the state the help interrupts, and the SwapState at closing brings it
    // back.
    screen_.SetState(kStateHelp);
    return;
  }
  // Closing what is not open changes nothing: no state swapped, no one else's modal entry ended.
  if (!HelpShown()) return;
  if (gAreaManager && gAreaManager->GetModalTop() == help) gAreaManager->PopModal();
  help->Hide();
  ui.SetCursorVisible(false);
  screen_.SwapState();
}

void InGamePanels::ShowMenu(bool show, int32_t cursorX, int32_t cursorY, int32_t newState) {
  GameArea* menu = screen_.gameMenu;
  if (!menu) return;
  if (!show) {
    HideMenu();
    return;
  }
  // The same exclusion as for the help. It also keeps a second call from pushing the menu twice
  // and overwriting the remembered state.
  if (MenuShown() || ConsoleShown() || sliding_ || HelpShown()) return;
  GameUiServices& ui = UiServices();
  ui.WarpPointer(cursorX, cursorY);
  if (gAreaManager) gAreaManager->PushModal(menu);
  menu->Show();
  if (screen_.menuContinue) screen_.menuContinue->SetFocus();
  ui.SetCursorVisible(true);
  screen_.SetState(newState);
}

void InGamePanels::HideMenu() {
  GameArea* menu = screen_.gameMenu;
  // SwapState must not run for a menu that isn't open, or it would exchange the running state for
  // an old one.
  if (!MenuShown()) return;
  if (gAreaManager && gAreaManager->GetModalTop() == menu) gAreaManager->PopModal();
  menu->Hide();
  UiServices().SetCursorVisible(false);
  screen_.SwapState();
}

// The pointer goes to the middle of the continue button, or to 0, 0 when there is no button.
void InGamePanels::ShowPauseMenu(bool show) {
  int32_t x = 0, y = 0;
  if (screen_.menuContinue) {
    const UiRect r = screen_.menuContinue->GetRect();
    x = (r.left + r.right) / 2;
    y = (r.top + r.bottom) / 2;
  }
  ShowMenu(show, x, y, kStatePauseMenu);
}

void InGamePanels::ShowGameOverMenu(bool show) { ShowMenu(show, 240, 220, kStateGameOver); }

void InGamePanels::OnMenuContinue() {
  if (screen_.GetState() == kStateGameOver) {
    // The score has to be saved before ResetGame sets it to 0. Nothing is unlocked, since the
    // level was lost.
    screen_.SaveProgress(false);
    screen_.ResetGame();
    screen_.StartLevel(kLevelCurrent, kDifficultyStored);
    // Closing the menu below must keep the state the new level is in.
    screen_.KeepStateOnSwap();
  }
  ShowPauseMenu(false);
}

void InGamePanels::ForgetHelpText() { gHelp = HelpText{}; }

void InGamePanels::PaintConsole(GameArea* area) {
  // Drawn at the area's current corner, so the picture travels with the slide.
  const UiRect r = area->GetRect();
  UiServices().DrawSprite(r.left, r.top, "Data\\Images\\Gui\\MainMenu\\console.rgb", false, false, 0);
}

void InGamePanels::PaintHelp(GameArea*) {
  GameUiServices& ui = UiServices();
  ui.DrawSprite(0, 0, "Data\\Images\\Gui\\mainmenu\\bk.rgb", false, false, 0);
  if (!gHelp.loaded) {
    gHelp.loaded = true;
    gHelp.lineHeight = ui.TextExtent(0, "A").height;
    gHelp.text.Load("Data\\Text\\help.txt");
  }
  int32_t y = kFieldTop + 20;
  for (const std::string& line : gHelp.text.Lines()) {
    // A line that begins with @ is a heading, shown centred in capitals without the sign. An empty
    // line draws nothing but still takes up its height.
    if (!line.empty() && line[0] == '@') {
      std::string heading = line.substr(1);
      std::transform(heading.begin(), heading.end(), heading.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      ui.DrawTextCentred(1, UiRect{kFieldLeft, y, kFieldRight, y + gHelp.lineHeight}, heading, false, 0);
    } else if (!line.empty()) {
      ui.DrawText(0, kFieldLeft + 15, y, line, false, 0);
    }
    // Two pixels separate the lines: a line height of 16 puts them 18 apart.
    y += gHelp.lineHeight + 2;
  }
}

void InGamePanels::PaintGameMenu(GameArea* area) {
  GameUiServices& ui = UiServices();
  ui.DrawSprite(kFieldRight / 2 - 100, kFieldBottom / 2 - 51, "Data\\Images\\Gui\\gamemenu.rgb", true, false, 0);
  const auto* screen = area ? static_cast<const InGameScreen*>(area->userData) : nullptr;
  if (screen && screen->GetState() == kStateGameOver) {
    // The shadow goes first so that the picture covers it.
    ui.DrawSprite(kFieldRight / 2 - 223, kFieldBottom / 2 - 114, "Data\\Images\\Gui\\gameover_shadow.rgb", true, false,
                  0);
    ui.DrawSprite(kFieldRight / 2 - 223, kFieldBottom / 2 - 114, "Data\\Images\\Gui\\gameover.rgb", true, false, 0);
  }
}
