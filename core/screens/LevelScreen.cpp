// The level screen: pack buttons, level grids with their locks and pulsing focus frame, difficulty boxes.
#include "LevelScreen.h"

#include <cstdlib>

#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameScreenText.h"
#include "GameUiButton.h"
#include "GameUiLabel.h"
#include "GameUiServices.h"
#include "InGameScreen.h"
#include "LoadingClock.h"
#include "MainMenuScreen.h"
#include "ModuleGlobals.h"
#include "ProfileMgr.h"
#include "SettingsFile.h"

// Runs the level screen as two views over one root area: the pack buttons while openPack is null,
// and the icon grid of the open pack otherwise. The constructor loads the packs, Create builds the
// widgets and Arrange places them. Widget callbacks are plain functions that find the screen
// through the global and pass the click on to its methods. Clicking a pack fills its grid on first
// use and hides the icons of levels not yet reached; clicking an icon sends the level through the
// profile manager to the in-game screen. Back first closes an open grid and then leaves the
// screen.
LevelScreen* gLevelScreen = nullptr;

namespace {

const char kBackground[] = "Data\\Images\\Gui\\MainMenu\\bk.rgb";
const char kSideStrip[] = "Data\\Images\\Gui\\bk_iron.rgb";
const char kIconBack[] = "Data\\Images\\Gui\\LevelPack\\icon.rgb";
const char kIconFrame[] = "Data\\Images\\Gui\\LevelPack\\icon_frame.rgb";
const char kIconLocked[] = "Data\\Images\\Gui\\LevelPack\\icon_disabled.rgb";
const char kMenuItem[] = "Data\\Images\\Gui\\menu_item_default.rgb";
const char kMenuItemActive[] = "Data\\Images\\Gui\\menu_item_active.rgb";

// The check boxes' four looks.
const char kCheck[] = "Data\\Images\\Gui\\check_default.rgb";
const char kCheckFocus[] = "Data\\Images\\Gui\\check_active.rgb";
const char kChecked[] = "Data\\Images\\Gui\\check_checked_default.rgb";
const char kCheckedFocus[] = "Data\\Images\\Gui\\check_checked_active.rgb";

constexpr int32_t kFieldMaxX = 600;
constexpr int32_t kFieldMaxY = 600;
// The side column starts 12 pixels right of the 600-pixel field, at x = 612.
constexpr int32_t kColumnX = kFieldMaxX + 12;
constexpr int32_t kPackPitch = 97;  // 88 per button, 9 between
constexpr int32_t kPackHalf = 44;

// The focus frame's pulse, kept across visits like the rest of the module's state.
uint8_t gFrameAlpha = 255;
// The sign is the direction of the pulse; AdvancePulse flips it at either end.
int32_t gFrameStep = -5;

// Moves the pulse one step per call, so its speed follows the painting and not a clock. It settles
// into swinging between 120 and 250: 125 goes to 120, the next call turns round and gives 125.
// From the starting 255 the first call clamps to 250 and flips to +5, giving 255 again; the second
// flips back and gives 245. The sum never passes 255, so the cast to a byte loses nothing.
void AdvancePulse() {
  if (gFrameAlpha <= 120) {
    gFrameStep = -gFrameStep;
    gFrameAlpha = 120;
  }
  if (gFrameAlpha >= 250) {
    gFrameStep = -gFrameStep;
    gFrameAlpha = 250;
  }
  gFrameAlpha = static_cast<uint8_t>(gFrameAlpha + gFrameStep);
}

void Register(GameArea* area) {
  if (gAreaManager) gAreaManager->Register(area);
}

LevelScreen* Me() { return gLevelScreen; }

// Finds which of the three boxes or labels a callback came from, by comparing pointers. An area
// outside the list gives -1, which the handlers taking the index reject.
template <typename T>
int32_t IndexOf(T* const (&list)[3], const GameArea* area) {
  for (int32_t k = 0; k < 3; ++k)
    if (list[k] == area) return k;
  return -1;
}

void OnRootPaint(GameArea*) {
  if (LevelScreen* s = Me()) s->Paint();
}
void OnBackCallback(GameArea*) {
  if (LevelScreen* s = Me()) s->OnBack();
}
// Left from the back button returns the keys to the current view: the first icon of an open grid,
// or the first pack that has a button. An open pack with no icons leaves the focus where it is.
void OnBackLeft(GameArea*) {
  LevelScreen* s = Me();
  if (!s) return;
  if (s->openPack) {
    if (!s->openPack->info.icons.empty()) s->openPack->info.icons[0].button->SetFocus();
    return;
  }
  for (const auto& pack : s->packs)
    if (pack->info.button) {
      pack->info.button->SetFocus();
      return;
    }
}
void OnBox(GameArea* box) {
  if (LevelScreen* s = Me()) s->OnBoxActivated(IndexOf(s->boxes, box));
}
void OnLabel(GameArea* label) {
  if (LevelScreen* s = Me()) s->OnLabelActivated(IndexOf(s->labels, label));
}
// Hovering a label focuses its box, so the pair looks like one control.
void OnLabelEnter(GameArea* label) {
  LevelScreen* s = Me();
  if (!s) return;
  const int32_t k = IndexOf(s->labels, label);
  if (k >= 0) s->boxes[k]->SetFocus();
}
void OnPack(GameArea* button) {
  // The cast relies on CreatePackButton having stored the pack in userData.
  if (LevelScreen* s = Me()) s->OnPackClick(static_cast<LevelPack*>(button->userData));
}
void OnLevel(GameArea* button) {
  if (LevelScreen* s = Me()) s->OnLevelClick(static_cast<GameButton*>(button));
}

// The furthest level the current player reached in the open pack; 0 without a record.
int32_t Furthest() {
  const LevelProgress* record = gProfileMgr ? gProfileMgr->CurrentProgress() : nullptr;
  return record ? record->furthest : 0;
}

// Builds the text on the first draw and keeps it in the caller's pointer, so the message is looked
// up once and not at each paint.
void DrawCaption(std::unique_ptr<StaticText>& text, int32_t message, int32_t width, int32_t x, int32_t y) {
  if (!text) text = std::make_unique<StaticText>(0, UiServices().Message(message), width);
  text->DrawLines(x, y);
}

}  // namespace

void ResetFocusPulse() {
  gFrameAlpha = 255;
  gFrameStep = -5;
}

// The packs are read here and not in Create because the main menu's Create already asks this
// screen for its savepoints.
LevelScreen::LevelScreen() {
  gLevelScreen = this;
  packs = LoadLevelPacks();
}

LevelScreen::~LevelScreen() {
  if (gLevelScreen == this) gLevelScreen = nullptr;
}

// Packs without a button are listed too; skipping them would shift the positions of those that
// follow.
std::vector<std::string> LevelScreen::Savepoints() const {
  std::vector<std::string> names;
  for (const auto& pack : packs) names.push_back(pack->info.savepoint);
  return names;
}

void LevelScreen::Create() {
  root = new GameArea();
  root->onPaint = &OnRootPaint;
  root->onEscape = &OnBackCallback;
  Register(root);

  for (int32_t k = 0; k < 3; ++k) {
    GameButton* box = new GameButton(true);
    box->style = kButtonImage;
    box->showCaption = false;
    box->normalImage = kCheck;
    box->focusImage = kCheckFocus;
    box->pressedImage = kChecked;
    box->checkedFocusImage = kCheckedFocus;
    box->imageKey = 1;
    // The middle box starts checked, so the difficulty is 1 until the player changes it.
    box->checked = k == 1;
    box->onActivate = &OnBox;
    boxes[k] = box;
    GameLabel* label = new GameLabel(false);
    // The three labels take messages 67, 68 and 69.
    label->SetText(UiServices().Message(67 + k));
    label->onActivate = &OnLabel;
    label->onMouseEnter = &OnLabelEnter;
    labels[k] = label;
  }

  back = new GameButton(false);
  back->style = kButtonImage;
  back->normalImage = kMenuItem;
  back->focusImage = back->pressedImage = kMenuItemActive;
  back->imageKey = 1;
  back->SetCaption(UiServices().Message(63));
  back->onActivate = &OnBackCallback;
  back->onEscape = &OnBackCallback;
  back->onLeft = &OnBackLeft;

  for (int32_t k = 0; k < 3; ++k) {
    Register(boxes[k]);
    Register(labels[k]);
  }
  Register(back);
  for (int32_t k = 0; k < 3; ++k) {
    root->AddChild(boxes[k]);
    root->AddChild(labels[k]);
  }
  root->AddChild(back);

  // Pack buttons become children of the root, so this has to come after the root is made.
  for (const auto& pack : packs) CreatePackButton(pack.get());
}

void LevelScreen::CreatePackButton(LevelPack* pack) {
  // A pack that can't be opened, or whose progress would have no file of its own, gets
  // no button at all.
  if (!pack->Usable()) return;
  SettingsFile config;
  if (!pack->LoadConfig(config)) return;
  GameButton* button = new GameButton(false);
  // A plain pointer is enough: the pack sits behind a unique_ptr in packs, so its address stays
  // the same even if the vector moves its elements.
  button->userData = pack;
  button->onActivate = &OnPack;
  button->SetCaption("");
  button->style = kButtonImage;
  button->normalImage = config.GetString("levelpack_btn_default", "");
  button->focusImage = button->pressedImage = config.GetString("levelpack_btn_down", "");
  button->imageKey = 0;
  button->tabStop = true;
  if (button->Caption()) button->Caption()->SetFont(0);
  Register(button);
  root->AddChild(button);
  pack->info.button = button;
}

void LevelScreen::Arrange() {
  if (!root) return;
  root->SetRect(0, 0, gScreenWidth, gScreenHeight);

  const int32_t n = static_cast<int32_t>(packs.size());
  const int32_t x = kFieldMaxX / 2;
  // Centre of the first button, chosen so the whole column is centred on y = 300. With three packs
  // the column is 3 * 97 - 9 = 282 high, so y starts at 300 - 141 + 44 = 203 and the centres are
  // 203, 300 and 397.
  int32_t y = kFieldMaxY / 2 - (n * kPackPitch - 9) / 2 + kPackHalf;
  for (const auto& pack : packs) {
    GameButton* button = pack->info.button;
    // Hidden buttons are skipped, so code that brings them back must show them before it calls
    // Arrange, as OnBack does.
    if (button && button->IsVisible()) {
      // The rectangle takes the size of the button's own picture, centred on the slot.
      const UiSize size = UiServices().SurfaceSize(UiServices().GetSurface(button->normalImage));
      button->SetRect(x - size.width / 2, y - size.height / 2, x + size.width / 2, y + size.height / 2);
    }
    // The first icon stands for the whole grid: if it is visible, the pack is taken as open.
    if (!pack->info.icons.empty() && pack->info.icons[0].button->IsVisible()) ArrangeLevelGrid(pack.get());
    // The slot is used up even when the pack has no button, which leaves a gap in the column.
    y += kPackPitch;
  }

  for (int32_t k = 0; k < 3; ++k) {
    // Rows start at 270, 305 and 340; each label begins where its 35-pixel box ends.
    const int32_t top = 270 + 35 * k;
    boxes[k]->SetRect(kColumnX, top, kColumnX + 35, top + 35);
    const UiSize text = UiServices().TextExtent(labels[k]->GetFont(), labels[k]->GetText());
    labels[k]->SetRect(kColumnX + 35, top, kColumnX + 35 + text.width, top + 35);
  }
  back->SetRect(kColumnX, 395, kColumnX + 175, 430);
}

// Ten icons to a row, each 50 pixels square with 6 between. Icon 23 is in column 3 of row 2, so
// its corner is at 24 + 168 = 192, 22 + 112 = 134. Hidden icons are placed as well, because Paint
// draws the locked picture at their rectangles.
void LevelScreen::ArrangeLevelGrid(LevelPack* pack) {
  for (size_t i = 0; i < pack->info.icons.size(); ++i) {
    const int32_t l = 24 + 56 * static_cast<int32_t>(i % 10);
    const int32_t t = 22 + 56 * static_cast<int32_t>(i / 10);
    pack->info.icons[i].button->SetRect(l, t, l + 50, t + 50);
  }
}

void LevelScreen::Show() {
  if (!root) return;
  root->Show();
  back->SetFocus();
  Arrange();
  active = true;
  UiServices().Log("LevelScreen", __LINE__, "Level screen shown.");
  // Held until the function returns, so it spans the preloading below.
  LoadingClockHandle clock;
  root->Preload();
  UiServices().PreloadImage(kBackground);
  UiServices().PreloadImage(kSideStrip);
  // Icons made on an earlier visit are still children of the root; hiding them leaves the screen
  // opening on the packs.
  for (const auto& pack : packs)
    for (LevelIcon& icon : pack->info.icons) icon.button->Hide();
}

void LevelScreen::Hide() {
  if (root) root->Hide();
  active = false;
}

int32_t LevelScreen::GetDifficulty() const {
  for (int32_t k = 0; k < 3; ++k)
    if (boxes[k] && boxes[k]->checked) return k;
  return 0;
}

// Clears the other two boxes and leaves box k as its click made it. Clicking the checked box off
// therefore leaves none checked, which GetDifficulty reports as 0.
void LevelScreen::OnBoxActivated(int32_t k) {
  if (k < 0) return;
  for (int32_t other = 0; other < 3; ++other)
    if (other != k) boxes[other]->checked = false;
}

void LevelScreen::OnLabelActivated(int32_t k) {
  if (k < 0) return;
  // A label click has not toggled the box, so it is done here before the shared step.
  boxes[k]->checked = !boxes[k]->checked;
  OnBoxActivated(k);
}

// Opens a pack's grid. The contents are loaded before the profile manager is called, because
// OpenPack is given the map list, and the progress is loaded before Furthest reads it. If the
// pack's settings can't be read the grid stays empty, Paint shows a message instead, and Back
// still works.
void LevelScreen::OnPackClick(LevelPack* pack) {
  if (!pack) return;
  openPack = pack;
  for (const auto& p : packs)
    if (p->info.button) p->info.button->Hide();
  if (pack->info.icons.empty()) LoadPackContents(pack);
  // Show the whole grid first: icons hidden on an earlier opening may have been unlocked since.
  for (LevelIcon& icon : pack->info.icons) icon.button->Show();
  ArrangeLevelGrid(pack);

  if (gProfileMgr) {
    gProfileMgr->OpenPack(pack->info.index, pack->info.mapList);
    gProfileMgr->LoadCurrentProgress();
  }
  const int32_t furthest = Furthest();
  const int32_t maps = static_cast<int32_t>(pack->info.mapList.Count());
  // Hiding is how a level is locked. With furthest at 2 and ten maps, icons 0 to 2 stay visible
  // and 3 to 9 are hidden. An icon numbered past the map list is not hidden by this test.
  for (LevelIcon& icon : pack->info.icons)
    if (icon.level > furthest && icon.level < maps) icon.button->Hide();
  if (!pack->info.icons.empty()) pack->info.icons[0].button->SetFocus();
}

// Reads the map list and makes one icon button per level. A pack that yields no icons keeps an
// empty list, so OnPackClick tries to read it again at the next click.
void LevelScreen::LoadPackContents(LevelPack* pack) {
  pack->info.icons.clear();
  SettingsFile config;
  if (!pack->LoadConfig(config)) return;
  pack->info.mapList.Clear();
  pack->info.mapList.Load(config.GetString("maplist", ""));
  const std::string iconsPath = config.GetString("icons_path", "");
  const int32_t count = LevelIconCount(config);
  // The settings may ask for more icons than LevelIconCount allows; the surplus is logged and gets
  // no button.
  if (config.GetInt("icons_count", 0) > count)
    UiServices().Log("LevelScreen", __LINE__, "Too many level icons in " + pack->info.configPath);
  for (int32_t i = 0; i < count; ++i) {
    LevelIcon icon;
    icon.level = i;
    icon.mapName = pack->info.mapList.Get(static_cast<uint32_t>(i));
    GameButton* button = new GameButton(false);
    button->style = kButtonImage;
    button->userData = pack;
    button->onActivate = &OnLevel;
    // The caption carries the level number: it is not shown, but OnLevelClick reads it back, so it
    // has to stay a plain number.
    button->SetCaption(std::to_string(i));
    button->showCaption = false;
    if (button->Caption()) button->Caption()->SetFont(0);
    button->normalImage = button->focusImage = button->pressedImage = LevelIconImage(iconsPath, i);
    button->imageKey = 0;
    button->tabStop = true;
    Register(button);
    root->AddChild(button);
    icon.button = button;
    pack->info.icons.push_back(icon);
  }
}

// Starts the level whose number is in the icon's caption. StartLevel is told to play the current
// level, so the number travels through the profile manager and must be set before that call.
void LevelScreen::OnLevelClick(GameButton* icon) {
  if (!icon || !icon->Caption()) return;
  const int32_t level = std::atoi(icon->Caption()->GetText().c_str());
  const int32_t difficulty = GetDifficulty();
  SetCurrentScreen(gInGameScreen);
  if (gInGameScreen) gInGameScreen->ResetGame();
  if (gProfileMgr) gProfileMgr->SetCurrentLevel(level);
  if (gInGameScreen) gInGameScreen->StartLevel(kLevelCurrent, difficulty);
  CloseGrids();
  // CloseGrids has just cleared openPack, so without a map OnBack takes its first branch and
  // returns to the menu instead of leaving the player in an empty game.
  if (!gInGameScreen || !gInGameScreen->map) OnBack();
}

// Hides the pack buttons along with the icons, so a caller that stays on this screen must show
// them again itself.
void LevelScreen::CloseGrids() {
  for (const auto& pack : packs) {
    for (LevelIcon& icon : pack->info.icons) icon.button->Hide();
    if (pack->info.button) pack->info.button->Hide();
  }
  openPack = nullptr;
}

void LevelScreen::OnBack() {
  if (!openPack) {
    SetCurrentScreen(menu ? menu : gMainMenuScreen);
    return;
  }
  CloseGrids();
  for (const auto& pack : packs)
    if (pack->info.button) pack->info.button->Show();
  Arrange();
  // -1 marks that no pack is open in the profile manager any more.
  if (gProfileMgr) gProfileMgr->currentPack = -1;
  // The focused icon went with its grid: the back button takes the keys, so a second
  // Esc leaves the screen.
  if (back) back->SetFocus();
}

void LevelScreen::Paint() {
  GameUiServices& ui = UiServices();
  ui.DrawSprite(0, 0, kBackground, false, false, 255);
  ui.DrawSprite(kFieldMaxX, 0, kSideStrip, false, false, 255);
  if (openPack)
    DrawCaption(levelsCaption_, 92, 140, kFieldMaxX + 100, 139);
  else
    DrawCaption(packsCaption_, 90, 140, kFieldMaxX + 100, 139);
  if (!openPack) return;
  // The backing starts 2 pixels outside the icon and the focus frame 4 pixels outside. A hidden
  // icon is a locked one and gets the locked picture in its place.
  for (const LevelIcon& icon : openPack->info.icons) {
    const UiRect r = icon.button->GetRect();
    if (icon.button->IsVisible()) {
      ui.DrawSprite(r.left - 2, r.top - 2, kIconBack, false, false, 255);
      if (icon.button->IsFocused()) {
        ui.DrawSprite(r.left - 4, r.top - 4, kIconFrame, true, true, gFrameAlpha);
        // Stepped after drawing, and just for the focused icon, so the pulse stands still while no
        // icon has the focus.
        AdvancePulse();
      }
    } else {
      ui.DrawSprite(r.left - 2, r.top - 2, kIconLocked, false, false, 255);
    }
  }
  if (openPack->info.icons.empty()) DrawCaption(emptyCaption_, 88, 250, kFieldMaxX / 2, 250);
}
