// The message box: a modal area with a text and an OK button, centred on the playfield.
#include "MessageBox.h"

#include <memory>

#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameUiButton.h"
#include "MessageBoxText.h"

namespace {

// The box stands over the middle of the playfield (600 x 600), not of the screen.
constexpr int32_t kCentreX = 600 / 2;
constexpr int32_t kCentreY = 600 / 2;
constexpr int32_t kTextWidth = 480;
constexpr int32_t kOkMessage = 62;

// The box and its button tell the panel when their manager deletes them: a later
// manager's widgets may live at the very same addresses, so the panel must never
// take a pointer it kept for a sign that its box still exists.
class PanelBox : public GameArea {
 public:
  ~PanelBox() override;
};

class PanelOkButton : public GameButton {
 public:
  PanelOkButton() : GameButton(false) {}
  ~PanelOkButton() override;
};

struct MessageBoxPanel {
  GameArea* box = nullptr;  // registered: the area manager owns both areas
  GameButton* ok = nullptr;
  std::unique_ptr<MessageBoxText> text;
  GameArea* previousFocus = nullptr;
  bool cursorWasVisible = true;
} gPanel;

const std::string kNoText;

void SetHandled(GameArea*, int32_t, int32_t, int32_t, int32_t, bool* handled) { *handled = true; }
void OnOk(GameArea*) { CloseMessageBox(); }

// The areas die with the manager that owns them; a new manager gets a new box.
bool Exists() { return gPanel.box && gPanel.ok && gAreaManager && gAreaManager->IsRegistered(gPanel.box); }

// One of the two going alone takes the other along, so no half of a box is left
// registered; when the manager deletes everything, neither is registered any more.
PanelBox::~PanelBox() {
  if (gPanel.box != this) return;
  gPanel.box = nullptr;
  gPanel.previousFocus = nullptr;
  GameButton* ok = gPanel.ok;
  gPanel.ok = nullptr;
  if (ok && gAreaManager && gAreaManager->IsRegistered(ok)) gAreaManager->Destroy(ok);
}

PanelOkButton::~PanelOkButton() {
  if (gPanel.ok != this) return;
  gPanel.ok = nullptr;
  GameArea* box = gPanel.box;
  gPanel.box = nullptr;
  gPanel.previousFocus = nullptr;
  if (box && gAreaManager && gAreaManager->IsRegistered(box)) gAreaManager->Destroy(box);
}

}  // namespace

void CreateMessageBox() {
  gPanel.box = new PanelBox();
  gPanel.box->onEvent = &SetHandled;
  gPanel.box->onPaint = &PaintMessageBox;

  gPanel.ok = new PanelOkButton();
  gPanel.ok->style = kButtonImage;
  gPanel.ok->normalImage = "Data\\Images\\Gui\\menu_item_default.rgb";
  gPanel.ok->focusImage = "Data\\Images\\Gui\\menu_item_active.rgb";
  gPanel.ok->pressedImage = "Data\\Images\\Gui\\menu_item_active.rgb";
  gPanel.ok->imageKey = 1;
  gPanel.ok->tabStop = true;
  gPanel.ok->Caption()->SetFont(0);
  gPanel.ok->SetCaption(UiServices().Message(kOkMessage));
  gPanel.ok->onActivate = &OnOk;

  if (gAreaManager) {
    gAreaManager->Register(gPanel.box);
    gAreaManager->Register(gPanel.ok);
  }
  gPanel.box->AddChild(gPanel.ok);
}

void ArrangeMessageBox() {
  if (!gPanel.box) return;
  gPanel.box->SetRect(kCentreX - 250, kCentreY - 200, kCentreX + 250, kCentreY + 200);
  gPanel.ok->Caption()->SetFont(0);
  gPanel.ok->SetRect(kCentreX - 87, kCentreY + 145, kCentreX + 87, kCentreY + 180);
}

void PaintMessageBox(GameArea* box) {
  GameUiServices& ui = UiServices();
  const UiRect r = box->GetRect();
  ui.DrawSprite(r.left, r.top, "Data\\Images\\Gui\\MainMenu\\msgbox.rgb", false, false, 0);
  if (gPanel.text) gPanel.text->DrawLines((r.left + 10 + r.right - 10) / 2, (r.top + 10 + r.bottom - 30) / 2);
}

bool IsMessageBoxShown() { return Exists() && gPanel.box->IsVisible(); }

void ShowMessageBox(const std::string& text) {
  if (!gAreaManager) return;  // no UI to show it in (and nobody to own its areas)
  if (!Exists()) {
    gPanel = MessageBoxPanel{};
    CreateMessageBox();
    ArrangeMessageBox();
  }
  gPanel.text = std::make_unique<MessageBoxText>(0, text, kTextWidth);
  // Shown again while open, only the text changes: the focus and the cursor to give
  // back stay those from before the first showing, and the box is modal once.
  if (gPanel.box->IsVisible()) return;
  gPanel.previousFocus = gAreaManager->GetFocused();
  gAreaManager->PushModal(gPanel.box);
  gPanel.box->Show();
  gPanel.ok->SetFocus();
  GameUiServices& ui = UiServices();
  gPanel.cursorWasVisible = ui.CursorVisible();
  if (!gPanel.cursorWasVisible) ui.SetCursorVisible(true);
}

void CloseMessageBox() {
  if (!IsMessageBoxShown()) return;
  gPanel.text.reset();
  if (gAreaManager && gAreaManager->GetModalTop() == gPanel.box) gAreaManager->PopModal();
  gPanel.box->Hide();
  GameArea* previous = gPanel.previousFocus;
  gPanel.previousFocus = nullptr;
  if (previous && gAreaManager && gAreaManager->IsRegistered(previous)) previous->SetFocus();
  if (!gPanel.cursorWasVisible) UiServices().SetCursorVisible(false);
}

GameArea* MessageBoxArea() { return Exists() ? gPanel.box : nullptr; }
GameButton* MessageBoxOkButton() { return Exists() ? gPanel.ok : nullptr; }
const std::string& MessageBoxShownText() { return gPanel.text ? gPanel.text->Text() : kNoText; }
