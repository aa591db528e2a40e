// A UI widget: a rectangle with flags, children, plain callbacks and 30 virtual operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameUiServices.h"

class GameArea;

using AreaCallback = void (*)(GameArea* area);
using AreaPointCallback = void (*)(GameArea* area, int32_t x, int32_t y);
using AreaWheelCallback = void (*)(GameArea* area, int32_t x, int32_t y, int32_t delta);
using AreaKeyCallback = void (*)(GameArea* area, int32_t key);
using AreaEventCallback = void (*)(GameArea* area, int32_t type, int32_t x, int32_t y, int32_t z,
                                   bool* handled);

// The sounds and the cursor every widget shares.
extern const std::string kUiClickSound;    // "Data\Sound\GUI\click1.wav"
extern const std::string kUiMoveSound;     // "Data\Sound\GUI\move.wav"
extern const std::string kDefaultCursor;   // "Data\Images\Cursors\default.rgb"

// A widget starts hidden and unregistered. Whoever creates it registers it with the
// area manager, which then owns it; children are plain pointers, each registered on
// its own. Callbacks run after the virtual operation they follow (onPaint before
// Paint) and receive the widget first.
class GameArea {
 public:
  GameArea();
  GameArea(const GameArea&) = delete;
  GameArea& operator=(const GameArea&) = delete;

  // The virtual operations, in their fixed order.
  virtual ~GameArea();                                   // 0: frees members, not the children
  virtual void SetEnabled(bool enabled);                 // 1
  virtual void SetVisible(bool visible);                 // 2
  virtual void Hide();                                   // 3
  virtual void Show();                                   // 4
  virtual const char* GetClassName() const;              // 5
  virtual void SetRect(int32_t l, int32_t t, int32_t r, int32_t b);  // 6
  virtual UiRect GetRect() const;                        // 7
  virtual void Paint();                                  // 8
  virtual void Think();                                  // 9
  virtual void OnFocus();                                // 10
  virtual void OnBlur();                                 // 11
  virtual void OnMouseEnter();                           // 12
  virtual void OnMouseLeave();                           // 13
  virtual void OnActivate();                             // 14
  virtual void OnLButtonUp(int32_t x, int32_t y);        // 15
  virtual void OnLButtonDown(int32_t x, int32_t y);      // 16
  virtual void OnRButtonUp(int32_t x, int32_t y);        // 17
  virtual void OnRButtonDown(int32_t x, int32_t y);      // 18
  virtual void OnMouseMove(int32_t x, int32_t y);        // 19
  virtual void OnDblClk(int32_t x, int32_t y);           // 20
  virtual void OnMouseWheel(int32_t x, int32_t y, int32_t delta);  // 21
  virtual void OnKeyDown(int32_t key);                   // 22
  virtual void OnKeyUp(int32_t key);                     // 23
  virtual void OnLeft();                                 // 24
  virtual void OnRight();                                // 25
  virtual void OnUp();                                   // 26
  virtual void OnDown();                                 // 27
  virtual void OnEscape();                               // 28
  virtual void Preload();                                // 29: fetches images, draws nothing

  // The only way the manager reaches the event slots: each runs its slot, then its callback.
  void DoThink();  // only when visible
  void DoPaint();  // only when visible; onPaint first
  void DoMouseEnter();
  void DoMouseLeave();
  void DoLButtonUp(int32_t x, int32_t y);
  void DoLButtonDown(int32_t x, int32_t y);
  void DoRButtonUp(int32_t x, int32_t y);
  void DoRButtonDown(int32_t x, int32_t y);
  void DoMouseMove(int32_t x, int32_t y);
  void DoDblClk(int32_t x, int32_t y);
  void DoMouseWheel(int32_t x, int32_t y, int32_t delta);
  void DoKeyDown(int32_t key);
  void DoKeyUp(int32_t key);
  void DoLeft();
  void DoRight();
  void DoUp();
  void DoDown();
  void DoEscape();  // goes up to the outermost parent chain that has onEscape

  void Activate();  // click sound, OnActivate, onActivate
  void SetFocus();
  void KillFocus();

  void AddChild(GameArea* child);
  void DetachChildren();
  void RemoveChild(GameArea* child);
  void SetParent(GameArea* parent) { parent_ = parent; }
  GameArea* GetParent() const { return parent_; }
  const std::vector<GameArea*>& Children() const { return children_; }
  bool IsVisible() const { return visible; }
  bool IsEnabled() const { return enabled; }
  bool IsFocused() const { return focused; }
  bool IsPressed() const { return pressed; }
  bool IsDragging() const { return dragging; }
  GameArea* ChildBefore(const GameArea* child) const;
  GameArea* ChildAfter(const GameArea* child) const;
  void FocusPrevious();
  void FocusNext();
  void MoveTo(int32_t x, int32_t y);
  void DragTo(int32_t x, int32_t y);

  // One widget's reaction to a routed UI event; true when it took the event.
  // cursorSet is shared by the whole routing of one event: the first widget sets the cursor.
  bool HandleEvent(int32_t type, int32_t x, int32_t y, int32_t z, bool& cursorSet);

  const std::string& GetName() const { return name; }
  void SetName(const std::string& n) { name = n; }

  // Fields a screen configures directly.
  UiPoint dragOrigin;
  bool pressed = false;
  bool enabled = true;
  bool visible = false;
  bool focused = false;
  bool dragging = false;
  UiPoint lastPoint{-1, -1};
  std::string name = "Area";
  UiRect rect{-10000, -10000, -10000, -10000};
  void* userData = nullptr;
  std::string cursorImage = kDefaultCursor;
  std::string tooltip;
  bool sounds = true;
  bool draggable = false;
  bool tabStop = false;
  bool yieldsFocus = true;

  AreaCallback onThink = nullptr;
  AreaCallback onPaint = nullptr;
  AreaCallback onFocus = nullptr;
  AreaCallback onBlur = nullptr;
  AreaCallback onMouseEnter = nullptr;
  AreaCallback onMouseLeave = nullptr;
  AreaCallback onActivate = nullptr;
  AreaPointCallback onLButtonUp = nullptr;
  AreaPointCallback onLButtonDown = nullptr;
  AreaPointCallback onRButtonUp = nullptr;
  AreaPointCallback onRButtonDown = nullptr;
  AreaPointCallback onMouseMove = nullptr;
  AreaPointCallback onDblClk = nullptr;
  AreaWheelCallback onMouseWheel = nullptr;
  AreaKeyCallback onKeyDown = nullptr;
  AreaKeyCallback onKeyUp = nullptr;
  AreaEventCallback onEvent = nullptr;
  AreaCallback onLeft = nullptr;
  AreaCallback onRight = nullptr;
  AreaCallback onUp = nullptr;
  AreaCallback onDown = nullptr;
  AreaCallback onEscape = nullptr;

 protected:
  bool ParentIs(const char* className) const;
  void RefreshHover();  // the synthetic move after Show and Hide
  void SetTheCursor(bool& cursorSet);

 private:
  GameArea* parent_ = nullptr;
  std::vector<GameArea*> children_;
};

// While 1, Show and Hide send a mouse move at the mouse position so that hover and
// the cursor follow; the manager clears it while it runs keyboard navigation.
extern uint8_t gUiRefreshHover;
