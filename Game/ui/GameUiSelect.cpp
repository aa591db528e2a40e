// GameSelect: opening, choosing and closing the list.
#include "GameUiSelect.h"

#include "GameAreaManager.h"
#include "GameUiButton.h"
#include "GameUiLabel.h"

// Runs a drop-down list: Open builds a label for each item and registers it, the item callbacks
// note the item pointed at, and Close turns that pending index into the selection. Each label's
// userData leads the static callbacks back to the select through records_, so that vector must not
// move or be emptied while a label still points into it. Closing only hides the item labels; the
// next Open destroys them.
GameSelect::GameSelect(GameButton* head, GameLabel* valueLabel) : head_(head), valueLabel_(valueLabel) {
  AddChild(head_);
  AddChild(valueLabel_);
  tabStop = true;
}

// The item labels belong to the manager once registered; the select only makes sure
// that none of them still points at its records.
GameSelect::~GameSelect() {
  for (GameLabel* label : itemLabels_) {
    // A label the manager no longer knows may be deleted already, so this check comes before the
    // pointer is used.
    if (!gAreaManager || !gAreaManager->IsRegistered(label)) continue;
    label->userData = nullptr;
    RemoveChild(label);
  }
}

const char* GameSelect::GetClassName() const { return "GameSelect"; }

void GameSelect::DropItems() {
  for (GameLabel* label : itemLabels_) {
    if (!gAreaManager || !gAreaManager->IsRegistered(label)) continue;  // already gone with the manager
    RemoveChild(label);
    // The label can outlive records_ until the running event ends. With null here, RecordOf finds
    // nothing and a late callback does nothing.
    label->userData = nullptr;
    // A list reopened from inside one of its own items' callbacks must not pull that
    // item from under the running event: the manager deletes it when the event ends.
    gAreaManager->Destroy(label);
  }
  itemLabels_.clear();
  records_.clear();
}

void GameSelect::Open() {
  const UiRect r = valueLabel_->GetRect();
  DropItems();
  records_.reserve(items.size());  // the labels point into it
  // The first item lies on the value label itself. With a label 20 high and a spacing of 2, the
  // items start 0, 22 and 44 below its top.
  int32_t offset = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    auto* label = new GameLabel(false);
    label->SetFont(valueLabel_->GetFont());
    label->SetText(items[i]);
    label->textAlphaOn = valueLabel_->textAlphaOn;
    label->textAlpha = valueLabel_->textAlpha;
    label->backImage = valueLabel_->backImage;
    label->backImageHighlight = valueLabel_->backImageHighlight;
    label->backKey = valueLabel_->backKey;
    label->backAlphaOn = valueLabel_->backAlphaOn;
    label->backAlpha = valueLabel_->backAlpha;
    label->tabStop = true;
    label->onMouseMove = &GameSelect::OnItemMouseMove;
    label->onActivate = &GameSelect::OnItemActivate;
    label->onFocus = &GameSelect::OnItemFocus;
    label->Show();
    label->SetRect(r.left, r.top + offset, r.right, r.bottom + offset);
    if (gAreaManager) gAreaManager->Register(label);
    AddChild(label);
    records_.push_back({this, static_cast<int32_t>(i)});
    itemLabels_.push_back(label);
    offset += (label->GetRect().bottom - label->GetRect().top) + itemSpacing;
  }
  // The addresses are taken after the last push_back, when records_ has stopped growing.
  for (size_t i = 0; i < itemLabels_.size(); ++i) itemLabels_[i]->userData = &records_[i];
  open = true;
}

void GameSelect::Close() {
  // Takes the item labels out of the family but leaves them registered and listed, so DropItems
  // can still find them.
  DetachChildren();
  AddChild(head_);
  AddChild(valueLabel_);
  for (GameLabel* label : itemLabels_) label->Hide();
  // A value of -1 keeps the present selection. The reset stops this choice from being applied
  // again at a later close.
  if (pending != -1) {
    selected = pending;
    pending = -1;
  }
  if (selected >= 0 && static_cast<size_t>(selected) < items.size()) valueLabel_->SetText(items[selected]);
  open = false;
  // Called once selected, the shown text and open are settled, so the handler reads the new state.
  if (onChange) onChange(head_);
  if (head_->IsVisible()) head_->SetFocus();
}

void GameSelect::SetSelection(int32_t index) {
  // An index outside the list, such as -1, is stored too, but the value label then keeps its old
  // text.
  selected = index;
  if (index >= 0 && static_cast<size_t>(index) < items.size()) valueLabel_->SetText(items[index]);
}

void GameSelect::Clear() {
  items.clear();
  selected = -1;
  valueLabel_->SetText("");
}

void GameSelect::OnFocus() { head_->SetFocus(); }

void GameSelect::OnLeft() {
  // Item labels remain listed after Close, so visibility is what tells an open list from a closed
  // one.
  if (!itemLabels_.empty() && itemLabels_.front()->IsVisible()) itemLabels_.front()->SetFocus();
}

void GameSelect::OnRight() {
  if (!itemLabels_.empty() && head_->IsVisible()) head_->SetFocus();
}

void GameSelect::Preload() {
  head_->Preload();
  valueLabel_->Preload();
  GameArea::Preload();
}

namespace {
const SelectItemRecord* RecordOf(GameArea* item) {
  auto* record = static_cast<const SelectItemRecord*>(item->userData);
  return record && record->select ? record : nullptr;
}
}  // namespace

void GameSelect::OnItemMouseMove(GameArea* item, int32_t, int32_t) {
  if (const SelectItemRecord* r = RecordOf(item)) r->select->pending = r->index;
}

void GameSelect::OnItemFocus(GameArea* item) {
  const SelectItemRecord* r = RecordOf(item);
  if (r && r->select->itemSounds) UiServices().PlaySound(kUiMoveSound);
}

void GameSelect::OnItemActivate(GameArea* item) {
  const SelectItemRecord* r = RecordOf(item);
  if (!r) return;
  GameSelect* select = r->select;
  if (select->itemSounds) UiServices().PlaySound(kUiClickSound);
  // An item can be activated without a mouse move before it, so the index is set here for Close to
  // read.
  select->pending = r->index;
  select->Close();
}
