// The main menu's profiles: the selector, the profile list page with its name boxes and delete buttons.
#include <cstdlib>

#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameUiButton.h"
#include "GameUiEditBox.h"
#include "GameUiLabel.h"
#include "GameUiSelect.h"
#include "GameUiServices.h"
#include "MainMenuScreen.h"
#include "ProfileMgr.h"
#include "ProfileNames.h"

namespace {

// Handles choosing, adding and deleting player profiles on the main menu. The six name boxes are a
// working copy: typing and deleting change just the boxes, and ApplyProfileList later writes them
// to the profile manager's list, refills the selector and opens it. Picking a name makes that
// player current and brings the menu buttons back; picking the last item shows the rows for
// editing. Main menu creation must have made the profile manager and the root before the widgets
// are built.
MainMenuScreen* Me() { return gMainMenuScreen; }

void Register(GameArea* area) {
  if (gAreaManager) gAreaManager->Register(area);
}

}  // namespace

void MainMenuScreen::CreateProfileWidgets() {
  profileValue = new GameLabel(false);
  profileValue->SetText(profiles->Name());
  profileValue->backImage = "Data\\Images\\Gui\\MainMenu\\sel_def.rgb";
  profileValue->backImageHighlight = "Data\\Images\\Gui\\MainMenu\\sel_active.rgb";
  profileValue->backKey = 1;
  // The callbacks capture nothing and reach the screen through the global, so they do nothing once
  // it is null.
  profileValue->onActivate = [](GameArea*) {
    if (MainMenuScreen* s = Me()) s->ApplyProfileList();
  };
  Register(profileValue);

  profileArrow = new GameButton(false);
  profileArrow->style = kButtonImage;
  profileArrow->showCaption = false;
  profileArrow->normalImage = "Data\\Images\\Gui\\arrow_down_default.rgb";
  profileArrow->focusImage = profileArrow->pressedImage = "Data\\Images\\Gui\\arrow_down_active.rgb";
  profileArrow->imageKey = 1;
  profileArrow->onActivate = [](GameArea*) {
    if (MainMenuScreen* s = Me()) s->OnProfileArrow();
  };
  Register(profileArrow);

  // The select is built from the arrow and the value label, and it alone of the three is added to
  // the root here.
  profileSelect = new GameSelect(profileArrow, profileValue);
  profileSelect->onChange = [](GameButton*) {
    if (MainMenuScreen* s = Me()) s->OnProfileSelected();
  };
  Register(profileSelect);
  root->AddChild(profileSelect);

  const std::vector<std::string> names = profiles->Players();
  for (int32_t i = 0; i < 6; ++i) {
    GameEditBox* box = new GameEditBox(false);
    // The boxes are filled even though the rows are not on show yet: ApplyProfileList rebuilds the
    // list from them, and empty boxes would hand it an empty list the first time the selector is
    // opened.
    box->SetText(static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : std::string());
    box->useOffset = true;
    box->textOffset = {5, 8};
    box->centred = false;
    box->lettersDigitsOnly = true;
    box->maxLength = static_cast<uint8_t>(kMaxProfileNameLength);
    box->tabStop = true;
    box->backImage = "Data\\Images\\Gui\\MainMenu\\edt_def.rgb";
    box->backImageHighlight = "Data\\Images\\Gui\\MainMenu\\edt_active.rgb";
    box->backKey = 1;
    Register(box);
    nameBoxes[i] = box;

    GameButton* remove = new GameButton(false);
    remove->style = kButtonImage;
    // The undisplayed caption holds the row number, which OnDeleteProfile reads back.
    remove->SetCaption(std::to_string(i));
    remove->showCaption = false;
    remove->normalImage = "Data\\Images\\Gui\\del_btn_default.rgb";
    remove->focusImage = remove->pressedImage = "Data\\Images\\Gui\\del_btn_active.rgb";
    remove->imageKey = 1;
    remove->onActivate = [](GameArea* button) {
      if (MainMenuScreen* s = Me()) s->OnDeleteProfile(static_cast<GameButton*>(button));
    };
    Register(remove);
    deleteButtons[i] = remove;
    root->AddChild(box);
    root->AddChild(remove);
  }
}

// Rebuilds the items as the player names, cut to the maximum length, followed by the item that
// opens the editing rows. Selection goes back to the first name.
void MainMenuScreen::FillProfileSelector() {
  profileSelect->Clear();
  for (const std::string& name : profiles->Players())
    profileSelect->items.push_back(name.substr(0, kMaxProfileNameLength));
  profileSelect->items.push_back(kNewProfileItem);
  profileSelect->SetSelection(0);
}

// Turns the contents of the boxes into the saved list, then opens the selector on it. The menu
// buttons are hidden meanwhile and come back when a name is chosen.
void MainMenuScreen::ApplyProfileList() {
  for (GameArea* area : {static_cast<GameArea*>(play), static_cast<GameArea*>(best), static_cast<GameArea*>(quit),
                         static_cast<GameArea*>(settings)})
    area->Hide();
  std::vector<std::string> names;
  for (int32_t i = 0; i < 6; ++i) {
    nameBoxes[i]->Hide();
    deleteButtons[i]->Hide();
    // Empty rows are left out, which is what makes a deletion take effect: boxes holding A,
    // nothing and B give the list A, B.
    if (!nameBoxes[i]->GetText().empty()) names.push_back(nameBoxes[i]->GetText());
  }
  // The list keeps only profile names and is never left without the current player.
  profiles->SetPlayers(names);
  profiles->SaveList();
  FillProfileSelector();
  profileSelect->Open();
}

void MainMenuScreen::OnProfileSelected() {
  if (!root->IsVisible()) return;
  const int32_t index = profileSelect->selected;
  const std::vector<std::string>& items = profileSelect->items;
  // An index outside the items gives an empty name, which takes the same path as a chosen player.
  const std::string choice =
      index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : std::string();
  if (choice != kNewProfileItem) {
    // The item is never a name the list would refuse; the current profile stays otherwise.
    profiles->SetName(choice);
    // The name is read back from the profile manager and not taken from the choice, so the label
    // shows who is really current. The settings load that follows also depends on that player.
    profileValue->SetText(profiles->Name());
    LoadPlayerSettings();
    ShowMenuButtons(true);
    ShowProfileRows(false);
    return;
  }
  // The rows show the list as it is now: what the list refused is gone from them too.
  const std::vector<std::string> names = profiles->Players();
  for (int32_t i = 0; i < 6; ++i)
    nameBoxes[i]->SetText(static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : std::string());
  ShowProfileRows(true);
}

// With the list closed the arrow opens it. With the list open it closes it and accepts the
// selected item, which is the first name if the selection has not moved since the refill.
void MainMenuScreen::OnProfileArrow() {
  if (!profileSelect->IsOpen()) {
    ApplyProfileList();
    return;
  }
  profileSelect->Close();
  OnProfileSelected();
}

void MainMenuScreen::OnDeleteProfile(GameButton* button) {
  if (!button || !button->Caption()) return;
  const int32_t row = std::atoi(button->Caption()->GetText().c_str());
  if (row < 0 || row >= 6) return;
  int32_t named = 0;
  for (GameEditBox* box : nameBoxes) named += box->GetText().empty() ? 0 : 1;
  // At least two boxes must hold a name before one is cleared, so one name always remains. The
  // saved list is untouched until ApplyProfileList runs.
  if (named >= 2) nameBoxes[row]->SetText("");
}
