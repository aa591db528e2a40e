// The area manager: registration and ownership, routing, focus, modality, tooltip.
#include "GameAreaManager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "GameArea.h"
#include "GameUiLabel.h"

GameAreaManager* gAreaManager = nullptr;

namespace {
constexpr const char* kSource = "Game\\GameUi";
}  // namespace

// Every event, think and paint holds one: widgets dropped meanwhile are deleted
// only when the outermost has ended, so no routing loop meets a freed widget.
class GameAreaManager::Busy {
 public:
  explicit Busy(GameAreaManager& m) : m_(m) { ++m_.busy_; }
  ~Busy() {
    if (--m_.busy_ == 0) m_.FlushDoomed();
  }

 private:
  GameAreaManager& m_;
};

GameAreaManager::GameAreaManager() {
  GameUiServices& ui = UiServices();
  ui.Log(kSource, __LINE__, "GameAreaManager initialization...");
  hoverStart_ = ui.Now();
  tooltip_ = std::make_unique<GameLabel>(true);
  Relayout();
  ui.Log(kSource, __LINE__, "GameAreaManager initialized.");
}

GameAreaManager::~GameAreaManager() {
  Finalize();
  tooltip_.reset();
}

void GameAreaManager::Finalize() {
  UiServices().Log(kSource, __LINE__, "GameAreaManager finalization...");
  Clear();
  UiServices().Log(kSource, __LINE__, "GameAreaManager finalization done.");
}

void GameAreaManager::Relayout() {
  tooltip_->SetFont(0);
  if (tooltipOwner_ && tooltip_->IsVisible()) ShowTooltip();
  UiServices().PreloadImage(kDefaultCursor);
}

bool GameAreaManager::IsRegistered(const GameArea* area) const {
  return area && std::find(widgets_.begin(), widgets_.end(), area) != widgets_.end();
}

void GameAreaManager::Register(GameArea* area) {
  // Registered twice, a widget would be deleted twice.
  if (!area || IsRegistered(area)) return;
  area->SetName("Area" + std::to_string(nameCounter_++));
  widgets_.push_back(area);
}

void GameAreaManager::Forget(GameArea* area) {
  widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), area), widgets_.end());
  for (auto it = shortcuts_.begin(); it != shortcuts_.end();)
    it = it->second == area ? shortcuts_.erase(it) : std::next(it);
  // The modal stack lets go of it too: a later PopModal must never bring it back.
  const bool wasTop = modalTop_ == area;
  modalStack_.erase(std::remove(modalStack_.begin(), modalStack_.end(), area), modalStack_.end());
  if (wasTop) modalTop_ = modalStack_.empty() ? nullptr : modalStack_.back();
  if (focused_ == area) focused_ = nullptr;
  if (dragged_ == area) dragged_ = nullptr;
  if (tooltipOwner_ == area) tooltipOwner_ = nullptr;
  if (underCursor_ == area) underCursor_ = nullptr;
}

void GameAreaManager::Unregister(GameArea* area) {
  if (area) Forget(area);
}

void GameAreaManager::Destroy(GameArea* area) {
  if (!area) return;
  Forget(area);
  if (busy_ > 0) {
    if (std::find(doomed_.begin(), doomed_.end(), area) == doomed_.end()) doomed_.push_back(area);
  } else {
    delete area;
  }
}

void GameAreaManager::FlushDoomed() {
  while (!doomed_.empty()) {
    std::vector<GameArea*> batch;
    batch.swap(doomed_);
    for (GameArea* area : batch) delete area;
  }
}

void GameAreaManager::Clear() {
  std::vector<GameArea*> all;
  all.swap(widgets_);
  shortcuts_.clear();
  modalStack_.clear();
  modalTop_ = focused_ = dragged_ = tooltipOwner_ = underCursor_ = nullptr;
  if (busy_ > 0) {
    doomed_.insert(doomed_.end(), all.begin(), all.end());
    return;
  }
  for (GameArea* area : all) delete area;
  FlushDoomed();
}

void GameAreaManager::PushModal(GameArea* area) {
  if (!area) return;
  modalStack_.push_back(area);
  modalTop_ = area;
}

void GameAreaManager::PopModal() {
  if (!modalStack_.empty()) modalStack_.pop_back();
  modalTop_ = modalStack_.empty() ? nullptr : modalStack_.back();
}

void GameAreaManager::SetFocus(GameArea* area) {
  focused_ = nullptr;
  // By index and re-checked: a blur callback may register, drop or focus widgets.
  for (size_t i = 0; i < widgets_.size(); ++i) {
    GameArea* other = widgets_[i];
    if (other == area || !other->focused) continue;
    other->focused = false;
    other->OnBlur();
    if (other->onBlur) other->onBlur(other);
  }
  if (area && area->focused) focused_ = area;
}

void GameAreaManager::ReleaseAll() {
  for (GameArea* area : widgets_) {
    area->pressed = false;
    area->dragging = false;
  }
}

void GameAreaManager::SetShortcut(int16_t key, GameArea* area) {
  if (area)
    shortcuts_[key] = area;
  else
    shortcuts_.erase(key);
}

// A modal widget's whole family takes part with it, grandchildren included, so a
// list opened inside a dialog works as it does anywhere else.
bool GameAreaManager::InModalScope(const GameArea* area) const {
  for (const GameArea* a = area; a; a = a->GetParent())
    if (a == modalTop_) return true;
  return false;
}

void GameAreaManager::DropStaleModal() {
  if (modalTop_ && !modalTop_->IsVisible()) modalTop_ = nullptr;
}

namespace {

// Keyboard navigation that the focused widget gets before any other handling.
bool Navigate(GameArea* f, int32_t type, int32_t k) {
  const bool down = type == kUiKeyDown;
  switch (k) {
    case 13:
      if (!down || std::strcmp(f->GetClassName(), "GameButton") != 0) return false;
      f->Activate();
      return true;
    case 27:
      if (!down) return false;
      f->DoEscape();
      return true;
    case 37:
      f->DoLeft();
      return true;
    case 38:
      if (!down) return false;
      f->DoUp();
      return true;
    case 39:
      f->DoRight();
      return true;
    case 40:
      if (!down) return false;
      f->DoDown();
      return true;
    default:
      return false;
  }
}

}  // namespace

void GameAreaManager::Dispatch(int32_t type, int32_t x, int32_t y, int32_t z) {
  Busy busy(*this);
  GameUiServices& ui = UiServices();
  if (type == kUiMouseMove) lastMove_ = ui.Now();
  if (widgets_.empty()) return;

  const bool isKey = type == kUiKeyUp || type == kUiKeyDown;
  const int32_t k = z & 0xFFFF;
  if (isKey) {
    const UiPoint p = ui.MousePoint();
    x = p.x;
    y = p.y;
    if (focused_ && !ui.ShiftDown()) {
      const uint8_t hover = gUiRefreshHover;
      gUiRefreshHover = 0;
      const bool navigated = Navigate(focused_, type, k);
      gUiRefreshHover = hover;
      if (navigated) return;
    }
  }

  DropStaleModal();

  if (isKey) {
    auto it = shortcuts_.find(static_cast<int16_t>(k));
    if (it != shortcuts_.end() && it->second) {
      it->second->SetFocus();
      return;
    }
  }

  GameArea* previous = underCursor_;
  underCursor_ = nullptr;
  GameArea* tipWidget = nullptr;
  bool cursorSet = false;

  // The widgets as they stood when the event came: a callback that drops or adds
  // widgets on the way neither shifts the walk (no widget is asked twice or skipped)
  // nor hands the event to a widget made meanwhile. Dropped ones are passed over.
  const std::vector<GameArea*> asked = widgets_;
  GameArea* taker = nullptr;
  for (size_t i = asked.size(); i-- > 0;) {
    GameArea* area = asked[i];
    if (!IsRegistered(area)) continue;
    if (modalTop_ && !InModalScope(area)) continue;
    if (area->HandleEvent(type, x, y, z, cursorSet)) {
      taker = area;
      break;
    }
  }
  // The taker's own callbacks may have dropped it; then it leaves no trace here.
  if (taker && IsRegistered(taker)) {
    if (type == kUiMouseMove) {
      underCursor_ = taker;
      if (!taker->tooltip.empty()) tipWidget = taker;
      if (taker != tooltipOwner_) tooltip_->visible = false;
      tooltipOwner_ = taker;
      hoverStart_ = ui.Now();
    }
    if (taker->dragging) dragged_ = taker;
  }
  tooltipOwner_ = tipWidget;

  if (type != kUiMouseMove) return;
  if (previous && !IsRegistered(previous)) previous = nullptr;
  if (!underCursor_) {
    if (previous) previous->DoMouseLeave();
  } else if (underCursor_ != previous) {
    GameArea* entered = underCursor_;
    entered->DoMouseEnter();
    if (previous && IsRegistered(previous)) previous->DoMouseLeave();
  }
}

void GameAreaManager::Think() {
  Busy busy(*this);
  if (dragged_ && !dragged_->dragging) dragged_ = nullptr;
  // Measured as a difference, so the clock's wrap after 2^32 ms shows no tooltip early.
  if (tooltipOwner_ && !tooltip_->IsVisible() && UiServices().Now() - hoverStart_ > tooltipDelay) {
    ShowTooltip();
    tooltip_->Show();
  }
  // A modal widget that was hidden without being popped must not freeze the rest.
  DropStaleModal();
  for (size_t i = 0; i < widgets_.size(); ++i) {
    GameArea* area = widgets_[i];
    if (!modalTop_ || InModalScope(area)) area->DoThink();
  }
}

void GameAreaManager::Paint() {
  Busy busy(*this);
  if (!modalTop_) {
    for (size_t i = 0; i < widgets_.size(); ++i) widgets_[i]->DoPaint();
  } else {
    GameArea* top = modalTop_;
    for (size_t i = 0; i < widgets_.size(); ++i)
      if (!InModalScope(widgets_[i])) widgets_[i]->DoPaint();
    if (IsRegistered(top)) top->DoPaint();
    for (size_t i = 0; i < widgets_.size(); ++i)
      if (widgets_[i] != top && InModalScope(widgets_[i])) widgets_[i]->DoPaint();
  }
  if (tooltipOwner_) tooltip_->DoPaint();
}

void GameAreaManager::ShowTooltip() {
  if (!tooltipOwner_) return;
  GameUiServices& ui = UiServices();
  tooltip_->SetText(tooltipOwner_->tooltip);
  const UiPoint cursor = ui.CursorPos();
  const UiSize tip = tooltip_->GetExtent();
  int32_t x = cursor.x;
  int32_t y = cursor.y + ui.CursorSize().height;
  if (x + tip.width > ui.DisplayWidth()) x = ui.DisplayWidth() - tip.width;
  if (y + tip.height > ui.DisplayHeight()) y = cursor.y - tip.height;
  tooltip_->SetRect(x, y, x + tip.width, y + tip.height);
}
