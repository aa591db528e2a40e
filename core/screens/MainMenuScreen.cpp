// The main menu: its widgets and layout, showing and thinking, the best-players panel and the idle demos.
#include "MainMenuScreen.h"

#include <algorithm>
#include <tuple>

#include "BestPlayers.h"
#include "DemoManager.h"
#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameUiButton.h"
#include "GameUiEditBox.h"
#include "GameUiLabel.h"
#include "GameUiSelect.h"
#include "GameUiServices.h"
#include "LevelScreen.h"
#include "LoadingClock.h"
#include "MessageBox.h"
#include "ModuleGlobals.h"
#include "ProfileMgr.h"
#include "ProjectInit.h"
#include "QuitScreen.h"

// Builds and runs the main menu. Create makes the profile manager and the widgets, Show loads the
// player's settings and starts the music, and Think moves the best-players panel, counts towards
// the idle demos and restarts music when due. Paint draws the panel at the height Think has set,
// so opening and closing it merely flips a flag. The menu buttons and the profile rows share one
// place in the side column and are shown in turn.
MainMenuScreen* gMainMenuScreen = nullptr;
const char kNewProfileItem[] = "<...>";
const char kWelcomeMusic[] = "Data\\Sound\\Music\\plinkar2_welcome.ogg";

// Idle counting is shared by the module and not held by the screen. Starting at level 2, the first
// demo check comes after two rounds; later ones need four, because the level then restarts at 0.
uint32_t gIdleSteps = 0;
int32_t gIdleLevel = 2;
uint32_t gIdleDelay = 0;

namespace {

void StartDemoManager() {
  if (gDemoManager) gDemoManager->StartDemos();
}

const char kLogSource[] = "core\\MainMenuScreen";
const char kMenuBack[] = "Data\\Images\\Gui\\MainMenu\\mainmenu.rgb";
const char kScoresBack[] = "Data\\Images\\Gui\\MainMenu\\bk_scores.rgb";
const char kSideStrip[] = "Data\\Images\\Gui\\bk_iron.rgb";
const char kPageBack[] = "Data\\Images\\Gui\\MainMenu\\bk.rgb";
const char kShipImage[] = "Data\\Images\\Gui\\ship.rgb";
const char kMenuItem[] = "Data\\Images\\Gui\\menu_item_default.rgb";
const char kMenuItemActive[] = "Data\\Images\\Gui\\menu_item_active.rgb";

constexpr int32_t kFieldRight = 600;  // M: where the side panel begins
constexpr int32_t kFieldHeight = 600;
constexpr uint32_t kPanelOpenMs = 7000;
constexpr int32_t kPanelStep = 10;
constexpr uint32_t kIdleStepsPerLevel = 600;
constexpr int32_t kIdleDemoLevel = 4;
constexpr uint32_t kIdleMouseMs = 3000;

MainMenuScreen* Me() { return gMainMenuScreen; }

void Register(GameArea* area) {
  if (gAreaManager) gAreaManager->Register(area);
}

// Marks each event that reaches the root as handled.
void TakeEvent(GameArea*, int32_t, int32_t, int32_t, int32_t, bool* handled) {
  if (handled) *handled = true;
}

GameButton* MenuButton(int32_t message, AreaCallback onActivate) {
  GameButton* button = new GameButton(false);
  button->style = kButtonImage;
  button->normalImage = kMenuItem;
  button->focusImage = button->pressedImage = kMenuItemActive;
  button->imageKey = 1;
  button->SetCaption(UiServices().Message(message));
  button->onActivate = onActivate;
  return button;
}

}  // namespace

// Demos are started through this pointer so that another function can be put in; null starts none.
void (*gStartDemos)() = &StartDemoManager;

// The panel starts one full field height above the screen, at -600.
MainMenuScreen::MainMenuScreen() : panelY(-kFieldHeight) { gMainMenuScreen = this; }

MainMenuScreen::~MainMenuScreen() {
  // The profile manager is destroyed while the global still points at this screen.
  profiles.reset();
  if (gMainMenuScreen == this) gMainMenuScreen = nullptr;
}

void MainMenuScreen::Create() {
  profiles = std::make_unique<ProfileMgr>();
  // Needs the level screen to exist already, since its packs supply the progress file names;
  // without it the step is skipped.
  if (gLevelScreen) profiles->ResetProgressList(gLevelScreen->Savepoints());
  shipPreview.Bind("Data\\Objects\\Ship\\Body");

  root = new GameArea();
  root->onEvent = &TakeEvent;
  root->onPaint = [](GameArea*) {
    if (MainMenuScreen* s = Me()) s->Paint();
  };
  Register(root);
  // The widgets attach to the root and read the current player's name, so both the root and the
  // profile manager come first.
  CreateProfileWidgets();
  CreateMenuButtons();
  CreateSettingsPage();
}

void MainMenuScreen::CreateMenuButtons() {
  play = MenuButton(65, [](GameArea*) {
    if (MainMenuScreen* s = Me()) s->OnPlay();
  });
  Register(play);
  settings = MenuButton(64, [](GameArea*) {
    if (MainMenuScreen* s = Me()) s->ToggleSettingsPage();
  });
  settings->onLeft = [](GameArea*) {
    if (MainMenuScreen* s = Me()) s->OnSettingsLeft();
  };
  settings->onEscape = [](GameArea*) {
    if (MainMenuScreen* s = Me()) s->OnSettingsButtonEscape();
  };
  Register(settings);
  best = MenuButton(57, [](GameArea*) {
    if (MainMenuScreen* s = Me()) s->ToggleBestPlayers();
  });
  Register(best);
  quit = MenuButton(66, [](GameArea*) {
    if (MainMenuScreen* s = Me()) s->OnQuit();
  });
  Register(quit);
  for (GameArea* button : {play, settings, best, quit}) root->AddChild(button);
}

void MainMenuScreen::Arrange() {
  const int32_t m = kFieldRight;
  if (!root) return;
  root->SetRect(0, 0, gScreenWidth, gScreenHeight);
  profileValue->SetRect(m + 12, 215, m + 155, 250);
  profileArrow->SetRect(m + 155, 215, m + 190, 250);
  GameButton* buttons[4] = {play, settings, best, quit};
  // The four buttons have their tops at 250, 285, 320 and 355.
  for (int32_t k = 0; k < 4; ++k) buttons[k]->SetRect(m + 12, 250 + 35 * k, m + 187, 285 + 35 * k);
  // The rows begin at the same 250 as the menu buttons and cover them, so one set must be hidden
  // while the other is shown.
  for (int32_t i = 0; i < 6; ++i) {
    nameBoxes[i]->SetRect(m + 12, 250 + 35 * i, m + 156, 285 + 35 * i);
    deleteButtons[i]->SetRect(m + 156, 250 + 35 * i, m + 191, 285 + 35 * i);
  }

  settingsArea->SetRect(0, 0, m, kFieldHeight);
  fullscreenBox->SetRect(30, 64, 56, 88);
  GameUiServices& ui = UiServices();
  const auto width = [&ui](GameLabel* label) { return ui.TextExtent(label->GetFont(), label->GetText()).width; };
  fullscreenLabel->SetRect(65, 70, 65 + width(fullscreenLabel), 94);
  skinLabel->SetRect(30, 140, 0, 0);
  const int32_t y1 = skinLabel->GetRect().bottom + 40;
  skinLeft->SetRect(124, y1, 157, y1 + 33);
  skinRight->SetRect(324, y1, 357, y1 + 33);
  int32_t y = y1 + 73;
  // Music and sound share one row layout, 40 pixels apart; y ends one row below the last.
  for (auto [label, down, value, up] : {std::make_tuple(musicLabel, musicDown, musicValue, musicUp),
                                        std::make_tuple(soundLabel, soundDown, soundValue, soundUp)}) {
    label->SetRect(30, y, 30 + width(label) + 30, y + 33);
    down->SetRect(175, y, 208, y + 33);
    value->SetRect(209, y, 274, y + 33);
    up->SetRect(275, y, 308, y + 33);
    y += 40;
  }
  // Takes back the loop's last 40 and goes 70 below the sound row. If that row is at 313, y is 353
  // here and y4 becomes 383.
  const int32_t y4 = y - 40 + 70;
  mp3Label->SetRect(30, y4, 30 + width(mp3Label), y4 + 33);
  // The box starts at the label's right edge, so it follows the width of the translated text.
  const int32_t boxLeft = mp3Label->GetRect().right;
  mp3Box->SetRect(boxLeft, y4, boxLeft + 385, y4 + 35);
}

// Expects Create to have run, as the root is used unchecked. The profile rows are hidden so that
// the menu opens with its buttons.
void MainMenuScreen::Show() {
  LoadingClockHandle clock;
  root->Show();
  ShowProfileRows(false);
  Arrange();
  LoadPlayerSettings();
  active = true;
  play->SetFocus();
  profiles->PlayMusic(kWelcomeMusic, false);
  UiServices().Log(kLogSource, __LINE__, "Main menu screen shown.");
  root->Preload();
  settingsArea->Preload();
  for (const char* image : {kMenuBack, kScoresBack, kSideStrip, kPageBack, kShipImage})
    UiServices().PreloadImage(image);
}

void MainMenuScreen::Hide() {
  if (root) root->Hide();
  active = false;
}

void MainMenuScreen::Paint() {
  GameUiServices& ui = UiServices();
  const int32_t m = kFieldRight;
  ui.DrawSprite(0, 0, kMenuBack, false, false, 255);
  const int32_t h = ui.TextExtent(0, "A").height;
  // The text positions are all measured from the panel's top, so the table slides along with its
  // background.
  const int32_t y0 = panelY;
  const int32_t x0 = 25;
  if (!bestNames.empty()) {
    ui.DrawSprite(0, panelY, kScoresBack, true, false, 255);
    ui.DrawTextCentred(tableFont, UiRect{0, y0 + 30, m, y0 + h + 30}, ui.Message(78), false, 255);
    for (size_t i = 0; i < bestNames.size(); ++i) {
      // With a text height of 20 and the panel fully down, the rows are at 80, 102, 124 and so on.
      const int32_t y = y0 + h + 60 + static_cast<int32_t>(i) * (h + 2);
      ui.DrawText(tableFont, x0, y, std::to_string(i + 1) + ".", false, 255);
      ui.DrawText(tableFont, x0 + m / 4, y, bestNames[i], false, 255);
      // A name with no matching score shows as 0 instead of reading past the list.
      const int32_t score = i < bestScores.size() ? bestScores[i] : 0;
      ui.DrawText(tableFont, x0 + 3 * m / 4, y, BestPlayers::ScoreText(score), false, 255);
    }
  }
  ui.DrawSprite(m, 0, kSideStrip, false, false, 255);
}

void MainMenuScreen::Think() {
  const uint32_t now = UiServices().Now();
  // The panel closes by itself after seven seconds: opened at 1000, it starts back at the first
  // step later than 8000.
  if (panelOpenedAt + kPanelOpenMs < now) panelOpen = false;
  // A step that passes the end is followed by the end itself.
  if (panelOpen)
    panelY = panelY < 0 ? panelY + kPanelStep : 0;
  else
    panelY = panelY > -kFieldHeight ? panelY - kPanelStep : -kFieldHeight;
  ThinkIdleDemos(now);
  // Zero means that no restart is waiting.
  if (musicRestartAt != 0 && musicRestartAt < now) RestartMusic();
  if (SettingsPageOpen()) shipPreview.Advance();
}

// Counts steps in rounds: 600 calls count up and the next one ends the round and raises the level.
// At level 4 the idle test is made once and the level drops to 0 whatever the result, so a busy
// menu waits four more rounds, 2404 calls, before the next test.
void MainMenuScreen::ThinkIdleDemos(uint32_t now) {
  if (gIdleSteps > kIdleStepsPerLevel) {
    gIdleSteps = 0;
  } else if (gIdleSteps == kIdleStepsPerLevel) {
    gIdleSteps = 0;
    if (gIdleLevel < kIdleDemoLevel) ++gIdleLevel;
    gIdleDelay = kIdleMouseMs;
  } else {
    ++gIdleSteps;
  }
  if (gIdleLevel < kIdleDemoLevel) return;
  gIdleLevel = 0;
  const uint32_t lastMove = gAreaManager ? gAreaManager->LastMove() : 0;
  // Idle means the menu buttons are on show, the mouse has been still for at least 3000 ms, the
  // panel is fully away and no message box is up.
  const bool idle = play->IsVisible() && gIdleDelay + lastMove <= now && !panelOpen && panelY == -kFieldHeight &&
                    !IsMessageBoxShown();
  if (idle && gStartDemos) gStartDemos();
}

// A hand-edited look the ship's skin lacks becomes its last one, before play or the
// preview index with it.
void MainMenuScreen::LoadPlayerSettings() {
  profiles->LoadCurrentUserSettings();
  const uint32_t looks = shipPreview.GetSequenceCount();
  UserSettings& s = profiles->settings;
  // With three looks, a stored 7 becomes 2 and -1 becomes 0. Without any looks the value is left
  // alone, since the upper bound would be -1, below the lower one.
  if (looks > 0) s.skin = std::clamp<int32_t>(s.skin, 0, static_cast<int32_t>(looks) - 1);
}

void MainMenuScreen::OnPlay() { SetCurrentScreen(gLevelScreen); }
void MainMenuScreen::OnQuit() { SetCurrentScreen(gQuitScreen); }

// Flips the panel's direction; the scores are read afresh at each opening. When there are neither
// names nor scores a message appears and the panel is closed again before it can move.
void MainMenuScreen::ToggleBestPlayers() {
  panelOpen = !panelOpen;
  if (!panelOpen) return;
  panelOpenedAt = UiServices().Now();
  BestPlayers::Load(bestNames, bestScores);
  if (bestNames.empty() && bestScores.empty()) {
    ShowMessageBox(UiServices().Message(89));
    panelOpen = false;
  }
}

// Leaves the profile rows alone, so a caller that swaps the two sets also calls ShowProfileRows.
void MainMenuScreen::ShowMenuButtons(bool show) {
  for (GameArea* area : {static_cast<GameArea*>(play), static_cast<GameArea*>(best), static_cast<GameArea*>(quit),
                         static_cast<GameArea*>(settings)}) {
    if (show)
      area->Show();
    else
      area->Hide();
  }
}

// Changes visibility alone: the text in the boxes is kept while they are hidden, and
// ApplyProfileList depends on that.
void MainMenuScreen::ShowProfileRows(bool show) {
  for (int32_t i = 0; i < 6; ++i) {
    if (show) {
      nameBoxes[i]->Show();
      deleteButtons[i]->Show();
    } else {
      nameBoxes[i]->Hide();
      deleteButtons[i]->Hide();
    }
  }
}
