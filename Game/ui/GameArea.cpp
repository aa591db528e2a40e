// The widget base: events, focus, children and the Do wrappers the manager calls.
#include "GameArea.h"

#include <algorithm>
#include <cstring>

#include "GameAreaManager.h"

// Turns a routed event into a widget's reaction: HandleEvent tests the point and the state flags,
// then calls a Do wrapper, which runs the virtual slot and the plain callback. Focus lives in two
// places, the widget's focused flag and the manager's pointer, and SetFocus and KillFocus change
// both. The family links carry Show, Hide, Preload and moves down to the children, Esc up to the
// parents, and Up and Down across to the siblings.
const std::string kUiClickSound = "Data\\Sound\\GUI\\click1.wav";
const std::string kUiMoveSound = "Data\\Sound\\GUI\\move.wav";
const std::string kDefaultCursor = "Data\\Images\\Cursors\\default.rgb";
uint8_t gUiRefreshHover = 1;

GameArea::GameArea() = default;

// The manager may outlive the display and the sound, so a widget going away touches
// neither: it only leaves its family and the manager's books.
GameArea::~GameArea() {
  if (parent_) parent_->RemoveChild(this);
  DetachChildren();
  if (gAreaManager) gAreaManager->Unregister(this);
}

void GameArea::SetEnabled(bool on) {
  enabled = on;
  if (!on) {
    // The manager lets go of it too: keys go to the manager's focused widget first,
    // and Enter must not activate a button that has just been disabled.
    const bool hadFocus = focused;
    // Cleared before the manager is told: its SetFocus(nullptr) blurs only widgets still flagged
    // as focused, so disabling runs neither OnBlur nor onBlur here.
    focused = false;
    dragging = false;
    if (hadFocus && gAreaManager && gAreaManager->GetFocused() == this) gAreaManager->SetFocus(nullptr);
  }
}

void GameArea::SetVisible(bool on) {
  if (on)
    Show();
  else
    Hide();
}

void GameArea::Hide() {
  // Goes first, because KillFocus runs blur callbacks and SetFocus refuses a hidden widget, so
  // none of them can hand the focus back.
  visible = false;
  pressed = false;
  KillFocus();
  dragging = false;
  // By index: a child's Hide may run callbacks that change the family.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Hide();
  RefreshHover();
}

void GameArea::Show() {
  visible = true;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Show();
  RefreshHover();
}

// Sends the move through the full routing, so the manager works out enter, leave and cursor as for
// a real one.
void GameArea::RefreshHover() {
  if (!gUiRefreshHover || !gAreaManager) return;
  const UiPoint p = UiServices().MousePoint();
  gAreaManager->Dispatch(kUiMouseMove, p.x, p.y, 0);
}

const char* GameArea::GetClassName() const { return "GameArea"; }
void GameArea::SetRect(int32_t l, int32_t t, int32_t r, int32_t b) { rect = {l, t, r, b}; }
UiRect GameArea::GetRect() const { return rect; }

void GameArea::Paint() {
  // An inverted rectangle collapses onto its right or bottom edge: left 50 with right 20 becomes
  // 20 to 20.
  if (rect.left > rect.right) rect.left = rect.right;
  if (rect.top > rect.bottom) rect.top = rect.bottom;
}

void GameArea::Think() {}
void GameArea::OnFocus() {}
void GameArea::OnBlur() {}
void GameArea::OnMouseEnter() {}
void GameArea::OnMouseLeave() {}
void GameArea::OnActivate() {}
void GameArea::OnLButtonUp(int32_t, int32_t) {}
void GameArea::OnLButtonDown(int32_t, int32_t) {}
void GameArea::OnRButtonUp(int32_t, int32_t) {}
void GameArea::OnRButtonDown(int32_t, int32_t) {}
void GameArea::OnMouseMove(int32_t, int32_t) {}
void GameArea::OnDblClk(int32_t, int32_t) {}
void GameArea::OnMouseWheel(int32_t, int32_t, int32_t) {}

void GameArea::OnKeyDown(int32_t key) {
  if (key == 13 && focused) Activate();
}

void GameArea::OnKeyUp(int32_t) {}
void GameArea::OnLeft() {}
void GameArea::OnRight() {}
void GameArea::OnUp() { FocusPrevious(); }
void GameArea::OnDown() { FocusNext(); }
void GameArea::OnEscape() {}

void GameArea::Preload() {
  if (!cursorImage.empty()) UiServices().PreloadImage(cursorImage);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Preload();
}

void GameArea::DoThink() {
  if (!visible) return;
  Think();
  if (onThink) onThink(this);
}

void GameArea::DoPaint() {
  if (!visible) return;
  if (onPaint) onPaint(this);
  Paint();
}

void GameArea::DoMouseEnter() {
  OnMouseEnter();
  if (onMouseEnter) onMouseEnter(this);
}

void GameArea::DoMouseLeave() {
  OnMouseLeave();
  if (onMouseLeave) onMouseLeave(this);
}

void GameArea::DoLButtonUp(int32_t x, int32_t y) {
  lastPoint = {x, y};
  OnLButtonUp(x, y);
  if (onLButtonUp) onLButtonUp(this, x, y);
}

void GameArea::DoLButtonDown(int32_t x, int32_t y) {
  lastPoint = {x, y};
  OnLButtonDown(x, y);
  if (onLButtonDown) onLButtonDown(this, x, y);
}

void GameArea::DoRButtonUp(int32_t x, int32_t y) {
  lastPoint = {x, y};
  OnRButtonUp(x, y);
  if (onRButtonUp) onRButtonUp(this, x, y);
}

void GameArea::DoRButtonDown(int32_t x, int32_t y) {
  lastPoint = {x, y};
  OnRButtonDown(x, y);
  if (onRButtonDown) onRButtonDown(this, x, y);
}

void GameArea::DoMouseMove(int32_t x, int32_t y) {
  lastPoint = {x, y};
  OnMouseMove(x, y);
  if (onMouseMove) onMouseMove(this, x, y);
}

void GameArea::DoDblClk(int32_t x, int32_t y) {
  lastPoint = {x, y};
  OnDblClk(x, y);
  if (onDblClk) onDblClk(this, x, y);
}

void GameArea::DoMouseWheel(int32_t x, int32_t y, int32_t delta) {
  lastPoint = {x, y};
  OnMouseWheel(x, y, delta);
  if (onMouseWheel) onMouseWheel(this, x, y, delta);
}

void GameArea::DoKeyDown(int32_t key) {
  OnKeyDown(key);
  if (onKeyDown) onKeyDown(this, key);
}

void GameArea::DoKeyUp(int32_t key) {
  OnKeyUp(key);
  if (onKeyUp) onKeyUp(this, key);
}

void GameArea::DoLeft() {
  OnLeft();
  if (onLeft) onLeft(this);
}

void GameArea::DoRight() {
  OnRight();
  if (onRight) onRight(this);
}

void GameArea::DoUp() {
  OnUp();
  if (onUp) onUp(this);
}

void GameArea::DoDown() {
  OnDown();
  if (onDown) onDown(this);
}

// Esc belongs to the outermost widget of a chain of parents that listen for it, so
// a dialog closes as a whole whichever of its parts has the focus.
void GameArea::DoEscape() {
  // The climb ends at the first parent without onEscape, even if a grandparent has one; when the
  // direct parent has none, this widget handles Esc itself.
  GameArea* target = this;
  while (target->parent_ && target->parent_->onEscape) target = target->parent_;
  target->OnEscape();
  if (target->onEscape) target->onEscape(target);
}

void GameArea::Activate() {
  if (sounds && std::strcmp(GetClassName(), "GameArea") != 0) UiServices().PlaySound(kUiClickSound);
  OnActivate();
  if (onActivate) onActivate(this);
}

void GameArea::SetFocus() {
  if (!visible || !enabled || focused) return;
  // The flag must be set before the manager is called: its SetFocus records only a widget already
  // flagged, and blurs the former holder before OnFocus runs here.
  focused = true;
  if (gAreaManager) gAreaManager->SetFocus(this);
  OnFocus();
  if (onFocus) onFocus(this);
}

void GameArea::KillFocus() {
  if (!focused) return;
  // With the flag down, the manager's pass over focused widgets skips this one, so its blur slot
  // and callback run once.
  focused = false;
  OnBlur();
  if (gAreaManager) gAreaManager->SetFocus(nullptr);
  if (onBlur) onBlur(this);
}

void GameArea::AddChild(GameArea* child) {
  if (!child || child == this) return;
  if (std::find(children_.begin(), children_.end(), child) != children_.end()) return;
  children_.push_back(child);
  child->parent_ = this;
}

void GameArea::DetachChildren() {
  // A child may have been given another parent since; only a link that still points here is cut.
  for (GameArea* child : children_)
    if (child->parent_ == this) child->parent_ = nullptr;
  children_.clear();
}

void GameArea::RemoveChild(GameArea* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  if (child->parent_ == this) child->parent_ = nullptr;
}

bool GameArea::ParentIs(const char* className) const {
  return parent_ && std::strcmp(parent_->GetClassName(), className) == 0;
}

GameArea* GameArea::ChildBefore(const GameArea* child) const {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end() || it == children_.begin()) return nullptr;
  return *(it - 1);
}

GameArea* GameArea::ChildAfter(const GameArea* child) const {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end() || it + 1 == children_.end()) return nullptr;
  return *(it + 1);
}

namespace {
bool Reachable(const GameArea* a) { return a->enabled && a->visible && a->tabStop; }
}  // namespace

// Steps over siblings that cannot take the focus and does not wrap. Of three with the middle one
// disabled, Up on the third focuses the first, and Up on the first changes nothing.
void GameArea::FocusPrevious() {
  if (!parent_) return;
  for (GameArea* a = parent_->ChildBefore(this); a; a = parent_->ChildBefore(a))
    if (Reachable(a)) {
      a->SetFocus();
      return;
    }
}

void GameArea::FocusNext() {
  if (!parent_) return;
  for (GameArea* a = parent_->ChildAfter(this); a; a = parent_->ChildAfter(a))
    if (Reachable(a)) {
      a->SetFocus();
      return;
    }
}

// The rectangle moves as it is, not through SetRect: a kind that lays out its parts
// in SetRect would otherwise move them twice.
void GameArea::MoveTo(int32_t x, int32_t y) {
  // Children keep their offset: a widget at 10, 10 moved to 30, 5 gives dx 20 and dy -5, so a
  // child at 15, 20 goes to 35, 15 and passes the same shift on.
  const int32_t dx = x - rect.left;
  const int32_t dy = y - rect.top;
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
  for (size_t i = 0; i < children_.size(); ++i)
    children_[i]->MoveTo(children_[i]->rect.left + dx, children_[i]->rect.top + dy);
}

void GameArea::DragTo(int32_t x, int32_t y) {
  MoveTo(rect.left + (x - dragOrigin.x), rect.top + (y - dragOrigin.y));
  // Makes the next step relative to this point. With left 100 and origin 40, a move to 45 gives
  // left 105; with the old origin, a second move to 47 would add 7 instead of 2.
  dragOrigin = {x, y};
}

void GameArea::SetTheCursor(bool& cursorSet) {
  // The manager asks the latest registered widget first, so the first to get here with an image
  // wins; one without an image leaves the choice to those asked later.
  if (cursorImage.empty() || cursorSet) return;
  UiServices().SetCursor(cursorImage, false);
  UiServices().SetCursorHint("");
  cursorSet = true;
}

bool GameArea::HandleEvent(int32_t type, int32_t x, int32_t y, int32_t z, bool& cursorSet) {
  if (!visible) return false;
  bool inside = PointInRect(POINT{x, y}, rect);
  GameAreaManager* m = gAreaManager;
  const bool someoneDragged = m && m->GetDragged();
  bool handled = false;

  if (!enabled) {
    // A disabled widget still covers what lies under it: it takes the event and drops every press,
    // so a click begun elsewhere cannot end here. During a drag it lets events through to the
    // widgets asked later.
    if (inside) {
      if (!someoneDragged) {
        if (m) m->ReleaseAll();
        handled = true;
      }
      SetTheCursor(cursorSet);
    }
    return handled;
  }

  switch (type) {
    case kUiRButtonDown:
      if (inside) {
        SetFocus();
        DoRButtonDown(x, y);
        handled = true;
      }
      break;
    case kUiRButtonUp:
      if (inside) {
        DoRButtonUp(x, y);
        handled = true;
      }
      break;
    case kUiLButtonDown:
      if (inside) {
        SetFocus();
        pressed = true;
        if (draggable && !someoneDragged) dragging = true;
        dragOrigin = {x, y};
        DoLButtonDown(x, y);
        handled = true;
      }
      break;
    case kUiLButtonUp:
      if (inside) {
        // A click needs the press and the release on the same widget. A release over one that was
        // not pressed clears the press and drag flags of all registered widgets and stays
        // unhandled, so the routing goes on.
        if (pressed) {
          DoLButtonUp(x, y);
          Activate();
          // The flags fall after the callbacks, which still see pressed as true. A callback may
          // have passed this widget to the manager's Destroy; the delete waits for the event to
          // end, so these writes stay valid.
          dragging = false;
          pressed = false;
          handled = true;
        } else if (m) {
          m->ReleaseAll();
        }
      }
      break;
    case kUiDblClk:
      if (inside) {
        SetFocus();
        DoDblClk(x, y);
        handled = true;
      }
      break;
    case kUiMouseMove:
      // Tested before the point, since a fast pointer may have left the rectangle while the widget
      // must still follow it.
      if (dragging) {
        DragTo(x, y);
        SetTheCursor(cursorSet);
        handled = true;
        break;
      }
      // The modal widget takes every move, so the widgets under it stay unhovered.
      if (m && m->GetModalTop() == this) inside = true;
      if (inside) {
        if (!someoneDragged) SetTheCursor(cursorSet);
        // Hovering moves the focus to a tab stop, unless the present holder has yieldsFocus off;
        // then this widget gets only the move.
        if (tabStop && m) {
          GameArea* f = m->GetFocused();
          if (f && f != this && f->yieldsFocus) m->SetFocus(nullptr);
          if (!m->GetFocused()) SetFocus();
        }
        DoMouseMove(x, y);
        handled = true;
      }
      break;
    case kUiMouseWheel:
      if (focused) {
        DoMouseWheel(x, y, z);
        handled = true;
      }
      break;
    case kUiKeyUp:
      if (focused) {
        DoKeyUp(z);
        handled = true;
      }
      break;
    case kUiKeyDown:
      if (focused) {
        DoKeyDown(z);
        handled = true;
      }
      break;
    default:
      break;
  }
  // Runs last and may overwrite the result: false lets the manager ask the next widget, true stops
  // the routing here. It needs the point inside, even for keys.
  if (onEvent && inside) onEvent(this, type, x, y, z, &handled);
  return handled;
}
