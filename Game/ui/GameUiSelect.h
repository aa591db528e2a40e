// GameSelect: a drop-down list made of a head button, a value label and item labels.
#pragma once

#include <string>
#include <vector>

#include "GameArea.h"

class GameButton;
class GameLabel;
class GameSelect;

// What an open item label's userData points to.
struct SelectItemRecord {
  GameSelect* select = nullptr;
  int32_t index = -1;
};

using SelectChangeCallback = void (*)(GameButton* head);

class GameSelect : public GameArea {
 public:
  // The screen creates, registers and keeps the head and the value label.
  GameSelect(GameButton* head, GameLabel* valueLabel);
  ~GameSelect() override;

  const char* GetClassName() const override;
  void OnFocus() override;
  void OnLeft() override;
  void OnRight() override;
  void Preload() override;

  // Lays one label per item out from the value label down and registers them.
  void Open();
  // Hides the items, takes the item pointed at last, tells onChange (always).
  void Close();
  void SetPending(int32_t index) { pending = index; }
  void SetSelection(int32_t index);
  void Clear();
  bool IsOpen() const { return open; }
  const std::vector<GameLabel*>& ItemLabels() const { return itemLabels_; }
  GameButton* Head() const { return head_; }
  GameLabel* ValueLabel() const { return valueLabel_; }

  std::vector<std::string> items;  // filled by the owner
  int32_t selected = -1;
  int32_t pending = -1;
  int32_t itemSpacing = 0;
  bool open = false;
  SelectChangeCallback onChange = nullptr;
  bool itemSounds = true;

  static void OnItemMouseMove(GameArea* item, int32_t x, int32_t y);
  static void OnItemActivate(GameArea* item);
  static void OnItemFocus(GameArea* item);

 private:
  void DropItems();
  std::vector<SelectItemRecord> records_;
  std::vector<GameLabel*> itemLabels_;
  GameButton* head_;
  GameLabel* valueLabel_;
};
