// The one UI manager: owns every registered widget, routes UI events, thinks and paints them.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "InputEvent.h"

class GameArea;
class GameLabel;

// The UI receives the game's input events as they are; these names are the UI's
// view of the same numbers.
using UiEventType = InputEventType;
inline constexpr UiEventType kUiRButtonDown = kInputRButtonDown;
inline constexpr UiEventType kUiRButtonUp = kInputRButtonUp;
inline constexpr UiEventType kUiLButtonDown = kInputLButtonDown;
inline constexpr UiEventType kUiLButtonUp = kInputLButtonUp;
inline constexpr UiEventType kUiDblClk = kInputDblClk;
inline constexpr UiEventType kUiMouseMove = kInputMouseMove;
inline constexpr UiEventType kUiMouseWheel = kInputMouseWheel;
inline constexpr UiEventType kUiKeyUp = kInputKeyUp;
inline constexpr UiEventType kUiKeyDown = kInputKeyDown;

class GameAreaManager {
 public:
  GameAreaManager();   // logs its start, makes the tooltip, relayouts
  ~GameAreaManager();  // Finalize, then the tooltip goes
  GameAreaManager(const GameAreaManager&) = delete;
  GameAreaManager& operator=(const GameAreaManager&) = delete;

  void Finalize();
  void Relayout();

  // Names the widget "Area" + a running number and takes ownership of it.
  void Register(GameArea* area);
  // Gives the widget back: no list, pointer or modal entry of the manager refers to it after.
  void Unregister(GameArea* area);
  // Unregisters and deletes; while an event, a think or a paint is running, the delete
  // waits until it has ended, so a callback may drop widgets the routing still holds.
  void Destroy(GameArea* area);
  // Deletes every registered widget.
  void Clear();
  bool IsRegistered(const GameArea* area) const;

  void PushModal(GameArea* area);
  void PopModal();
  GameArea* GetModalTop() const { return modalTop_; }

  void SetFocus(GameArea* area);
  GameArea* GetFocused() const { return focused_; }
  GameArea* GetDragged() const { return dragged_; }
  GameArea* GetUnderCursor() const { return underCursor_; }
  GameArea* GetTooltipOwner() const { return tooltipOwner_; }
  GameLabel* GetTooltip() const { return tooltip_.get(); }
  void ReleaseAll();

  void SetShortcut(int16_t key, GameArea* area);

  void Dispatch(int32_t type, int32_t x, int32_t y, int32_t z);
  void Think();
  void Paint();
  void ShowTooltip();

  const std::vector<GameArea*>& Widgets() const { return widgets_; }
  uint32_t LastMove() const { return lastMove_; }
  uint32_t tooltipDelay = 500;

 private:
  class Busy;  // marks a running event, think or paint
  bool InModalScope(const GameArea* area) const;
  void DropStaleModal();
  void FlushDoomed();
  void Forget(GameArea* area);

  uint32_t nameCounter_ = 0;
  std::vector<GameArea*> widgets_;
  std::map<int16_t, GameArea*> shortcuts_;
  std::deque<GameArea*> modalStack_;
  GameArea* modalTop_ = nullptr;
  GameArea* focused_ = nullptr;
  GameArea* dragged_ = nullptr;
  GameArea* tooltipOwner_ = nullptr;
  GameArea* underCursor_ = nullptr;
  std::unique_ptr<GameLabel> tooltip_;
  uint32_t hoverStart_ = 0;
  uint32_t lastMove_ = 0;
  int busy_ = 0;
  bool clearing_ = false;
  std::vector<GameArea*> doomed_;
};

// Singleton: made by the module's start-up after the message table, deleted at shutdown; main thread only.
extern GameAreaManager* gAreaManager;
