// The main menu's settings page: full screen, the ship's look, the volumes and the player's MP3 folder.
#include <algorithm>

#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameUiButton.h"
#include "GameUiEditBox.h"
#include "GameUiLabel.h"
#include "GameUiSelect.h"
#include "GameUiServices.h"
#include "InGameScreen.h"
#include "MainMenuScreen.h"
#include "ProfileMgr.h"

namespace {

// Builds the settings page, opens and closes it, and applies display, skin and volume changes at
// once. Widget callbacks are plain functions that reach the screen through gMainMenuScreen. The
// skin and volume handlers edit profiles->settings in memory, and closing the page through
// ToggleSettingsPage writes them out with Save. Typing in the folder box only sets a deadline in
// musicRestartAt; RestartMusic clears it and loads the folder. CreateSettingsPage must have run
// before the handlers, which use the widgets unchecked.
const char kArrowLeft[] = "Data\\Images\\Gui\\arrow_left_default.rgb";
const char kArrowLeftActive[] = "Data\\Images\\Gui\\arrow_left_active.rgb";
const char kArrowRight[] = "Data\\Images\\Gui\\arrow_right_default.rgb";
const char kArrowRightActive[] = "Data\\Images\\Gui\\arrow_right_active.rgb";
const char kPageBack[] = "Data\\Images\\Gui\\MainMenu\\bk.rgb";
const char kShipImage[] = "Data\\Images\\Gui\\ship.rgb";
constexpr int32_t kVolumeStep = 10;
constexpr uint32_t kMp3Debounce = 1000;

MainMenuScreen* Me() { return gMainMenuScreen; }

// Turns a member function into a plain callback: the method is a template argument, so nothing has
// to be captured. The area is ignored, and the call does nothing while gMainMenuScreen is null.
template <void (MainMenuScreen::*Method)()>
void Call(GameArea*) {
  if (MainMenuScreen* s = Me()) (s->*Method)();
}

// Registering hands the area to the manager, which then owns it; without a manager the area simply
// stays unregistered.
void Register(GameArea* area) {
  if (gAreaManager) gAreaManager->Register(area);
}

// The caller still has to register the button and attach it to the page. Right leads from the
// arrow to the settings button; OnSettingsLeft is the way back, to the full-screen box.
GameButton* Arrow(bool left, AreaCallback onActivate) {
  GameButton* button = new GameButton(false);
  button->style = kButtonImage;
  button->showCaption = false;
  button->normalImage = left ? kArrowLeft : kArrowRight;
  button->focusImage = button->pressedImage = left ? kArrowLeftActive : kArrowRightActive;
  button->imageKey = 1;
  button->onActivate = onActivate;
  button->onRight = &Call<&MainMenuScreen::FocusSettingsButton>;
  return button;
}

GameLabel* Label(const std::string& text, bool autosize = false) {
  GameLabel* label = new GameLabel(autosize);
  label->SetText(text);
  label->sounds = false;
  return label;
}

std::string Percent(int32_t volume) { return std::to_string(volume) + "%"; }

}  // namespace

// Needs profiles to be set already, because the folder box takes its first text from
// profiles->settings.
void MainMenuScreen::CreateSettingsPage() {
  GameUiServices& ui = UiServices();
  settingsArea = new GameArea();
  settingsArea->onEvent = [](GameArea*, int32_t, int32_t, int32_t, int32_t, bool* handled) {
    if (handled) *handled = true;
  };
  // Despite its name, this callback paints the page's background as well as the ship.
  settingsArea->onPaint = &Call<&MainMenuScreen::PaintShipPreview>;
  settingsArea->onEscape = &Call<&MainMenuScreen::OnSettingsPageEscape>;
  Register(settingsArea);

  fullscreenBox = new GameButton(true);
  fullscreenBox->style = kButtonImage;
  fullscreenBox->showCaption = false;
  fullscreenBox->normalImage = "Data\\Images\\Gui\\check_default.rgb";
  fullscreenBox->focusImage = "Data\\Images\\Gui\\check_active.rgb";
  fullscreenBox->pressedImage = "Data\\Images\\Gui\\check_checked_default.rgb";
  fullscreenBox->checkedFocusImage = "Data\\Images\\Gui\\check_checked_active.rgb";
  fullscreenBox->imageKey = 1;
  fullscreenBox->onActivate = &Call<&MainMenuScreen::OnFullscreenBox>;
  fullscreenBox->onRight = &Call<&MainMenuScreen::FocusSettingsButton>;
  Register(fullscreenBox);
  fullscreenLabel = Label(ui.Message(72));
  fullscreenLabel->onActivate = &Call<&MainMenuScreen::OnFullscreenLabel>;
  fullscreenLabel->onMouseEnter = &Call<&MainMenuScreen::FocusFullscreenBox>;
  Register(fullscreenLabel);
  skinLabel = Label(ui.Message(73), true);
  Register(skinLabel);
  skinLeft = Arrow(true, &Call<&MainMenuScreen::OnSkinPrev>);
  Register(skinLeft);
  skinRight = Arrow(false, &Call<&MainMenuScreen::OnSkinNext>);
  Register(skinRight);
  musicDown = Arrow(true, &Call<&MainMenuScreen::MusicVolumeDown>);
  Register(musicDown);
  musicUp = Arrow(false, &Call<&MainMenuScreen::MusicVolumeUp>);
  Register(musicUp);
  musicValue = Label("100%");
  Register(musicValue);
  musicLabel = Label(ui.Message(74));
  Register(musicLabel);
  soundDown = Arrow(true, &Call<&MainMenuScreen::SoundVolumeDown>);
  Register(soundDown);
  soundUp = Arrow(false, &Call<&MainMenuScreen::SoundVolumeUp>);
  Register(soundUp);
  soundValue = Label("100%");
  Register(soundValue);
  soundLabel = Label(ui.Message(75));
  Register(soundLabel);
  mp3Label = Label(ui.Message(91));
  Register(mp3Label);
  mp3Box = new GameEditBox(false);
  mp3Box->SetText(profiles->settings.mp3Folder);
  mp3Box->useOffset = true;
  mp3Box->textOffset = {8, 8};
  mp3Box->centred = false;
  mp3Box->maxLength = 24;
  mp3Box->tabStop = true;
  mp3Box->backImage = "Data\\Images\\Gui\\MainMenu\\long_edt_def.rgb";
  mp3Box->backImageHighlight = "Data\\Images\\Gui\\MainMenu\\long_edt_active.rgb";
  mp3Box->backKey = 1;
  // Attached after the first SetText above, so filling the box here cannot schedule a music
  // restart.
  mp3Box->onChange = [](GameEditBox*, const std::string&) {
    if (MainMenuScreen* s = Me()) s->OnMp3DirChanged();
  };
  Register(mp3Box);

  // As children of settingsArea the widgets come and go with it, so ToggleSettingsPage shows or
  // hides that one area. A new widget must be added to this list too. The list names its element
  // type because the pointers have different types.
  for (GameArea* area : std::initializer_list<GameArea*>{
           fullscreenBox, fullscreenLabel, skinLabel, skinLeft, skinRight, musicDown, musicUp, musicValue, musicLabel,
           soundDown, soundUp, soundValue, soundLabel, mp3Label, mp3Box})
    settingsArea->AddChild(area);
}

bool MainMenuScreen::SettingsPageOpen() const { return settingsArea && settingsArea->IsVisible(); }

// Visibility decides the direction. Opening refills the widgets from the settings; closing stores
// the folder text, saves and brings the menu back. Since s is a reference, writing to it changes
// the profile's settings directly.
void MainMenuScreen::ToggleSettingsPage() {
  UserSettings& s = profiles->settings;
  if (!SettingsPageOpen()) {
    settingsArea->Show();
    settings->SetCaption(UiServices().Message(63));
    const UiRect r = settings->GetRect();
    settings->SetRect(r.left, r.top, r.right, r.bottom);
    fullscreenBox->checked = !UiServices().DisplayWindowed();
    mp3Box->SetText(s.mp3Folder);
    musicValue->SetText(Percent(s.musicVolume));
    soundValue->SetText(Percent(s.soundVolume));
    // The look was brought inside the skin's sequences when the settings were read.
    if (shipPreview.HasSequence(static_cast<uint32_t>(s.skin))) shipPreview.SetSequence(static_cast<uint32_t>(s.skin));
    // The settings button is left out on purpose: it stays visible because it also closes the
    // page. The closing branch must show the same four areas again.
    for (GameArea* area : {static_cast<GameArea*>(play), static_cast<GameArea*>(best), static_cast<GameArea*>(quit),
                           static_cast<GameArea*>(profileSelect)})
      area->Hide();
    return;
  }
  settingsArea->Hide();
  settings->SetCaption(UiServices().Message(64));
  const UiRect r = settings->GetRect();
  settings->SetRect(r.left, r.top, r.right, r.bottom);
  // What was typed into the folder box is kept even when the page closes within the
  // second the music waits for the typing to end.
  s.mp3Folder = mp3Box->GetText();
  // Must follow the folder copy, or the old folder would be saved. This also stores the skin and
  // volumes changed while the page was open.
  s.Save(profiles->Name());
  profiles->PlayMusic(kWelcomeMusic, true);
  for (GameArea* area : {static_cast<GameArea*>(play), static_cast<GameArea*>(best), static_cast<GameArea*>(quit),
                         static_cast<GameArea*>(profileSelect)})
    area->Show();
}

// The background goes first, or it would cover the ship. Positions are taken from the skin arrows,
// so the preview follows them when they are arranged anew.
void MainMenuScreen::PaintShipPreview() {
  GameUiServices& ui = UiServices();
  ui.DrawSprite(0, 0, kPageBack, false, false, 255);
  const UiRect left = skinLeft->GetRect();
  const UiRect right = skinRight->GetRect();
  ui.DrawSprite(left.right, left.top - 14, kShipImage, true, false, 255);
  // The ship is centred in the gap between the arrows: with the left one ending at 100 and the
  // right one starting at 200, x is 150.
  shipPreview.Draw((left.right + right.left) / 2, (left.top + left.bottom) / 2);
}

void MainMenuScreen::OnSettingsLeft() {
  if (SettingsPageOpen()) fullscreenBox->SetFocus();
}

// The test matters because toggling a closed page would open it.
void MainMenuScreen::OnSettingsButtonEscape() {
  if (SettingsPageOpen()) ToggleSettingsPage();
}

// The focus leaves the page's widgets before the page is hidden.
void MainMenuScreen::OnSettingsPageEscape() {
  settings->SetFocus();
  ToggleSettingsPage();
}

void MainMenuScreen::FocusSettingsButton() { settings->SetFocus(); }
void MainMenuScreen::FocusFullscreenBox() { fullscreenBox->SetFocus(); }

// The box shows the mode the display is in afterwards, also when the switch fell back.
void MainMenuScreen::OnFullscreenBox() {
  if (gInGameScreen) gInGameScreen->ToggleDisplayMode();
  fullscreenBox->checked = !UiServices().DisplayWindowed();
}

// The flip is provisional: OnFullscreenBox then sets the mark from the mode the display is really
// in.
void MainMenuScreen::OnFullscreenLabel() {
  fullscreenBox->checked = !fullscreenBox->checked;
  OnFullscreenBox();
}

// Stops at the first look instead of wrapping round. Without any sequences the stored skin is left
// untouched.
void MainMenuScreen::OnSkinPrev() {
  if (shipPreview.GetSequenceCount() == 0) return;
  if (shipPreview.sequence > 0) shipPreview.SetSequence(shipPreview.sequence - 1);
  profiles->settings.skin = static_cast<int32_t>(shipPreview.sequence);
}

// Stops at the last look: with 3 looks, sequence 2 fails 2 + 1 < 3 and stays.
void MainMenuScreen::OnSkinNext() {
  const uint32_t looks = shipPreview.GetSequenceCount();
  if (looks == 0) return;
  if (shipPreview.sequence + 1 < looks) shipPreview.SetSequence(shipPreview.sequence + 1);
  profiles->settings.skin = static_cast<int32_t>(shipPreview.sequence);
}

// A hand-edited volume that is no multiple of 10 steps to the end of the range, never past it.
void MainMenuScreen::StepVolume(int32_t& volume, int32_t step, bool music) {
  // Going up, 95 becomes 105 and is clamped to 100; going down, 5 becomes -5 and is clamped to 0.
  // At the end of the range the value stays, but it is still applied and shown below.
  if ((step < 0 && volume >= 1) || (step > 0 && volume < 100)) volume = std::clamp(volume + step, 0, 100);
  GameUiServices& ui = UiServices();
  if (music) {
    ui.SetMusicVolume(static_cast<uint32_t>(volume));
    // The MP3 player has a level of its own, set only when there is a player.
    if (ui.MusicPlayerExists()) ui.MusicSetLevel(volume);
    musicValue->SetText(Percent(volume));
  } else {
    ui.SetSoundVolume(static_cast<uint32_t>(volume));
    soundValue->SetText(Percent(volume));
  }
}

void MainMenuScreen::MusicVolumeDown() { StepVolume(profiles->settings.musicVolume, -kVolumeStep, true); }
void MainMenuScreen::MusicVolumeUp() { StepVolume(profiles->settings.musicVolume, kVolumeStep, true); }
void MainMenuScreen::SoundVolumeDown() { StepVolume(profiles->settings.soundVolume, -kVolumeStep, false); }
void MainMenuScreen::SoundVolumeUp() { StepVolume(profiles->settings.soundVolume, kVolumeStep, false); }

// Each edit moves the deadline, so the restart waits for a pause in typing: edits at 5000 and 5400
// leave it at 6400.
void MainMenuScreen::OnMp3DirChanged() { musicRestartAt = UiServices().Now() + kMp3Debounce; }

// Without an MP3 player only the folder is taken: the menu's music plays on. With one,
// the folder is scanned anew and its files play, or the menu's track when it has none.
void MainMenuScreen::RestartMusic() {
  musicRestartAt = 0;
  GameUiServices& ui = UiServices();
  profiles->settings.mp3Folder = mp3Box->GetText();
  if (!ui.MusicPlayerExists()) return;
  // The sounds stop and the player is finalized before the new folder is added; only then is music
  // chosen again.
  ui.StopAllSounds();
  ui.MusicFinalize();
  ui.MusicAddFolder(profiles->settings.mp3Folder);
  profiles->PlayMusic(kWelcomeMusic, false);
}
