// GameEditBox: a label that takes typed text, with a blinking caret.
#pragma once

#include "GameUiLabel.h"

class GameEditBox;
using EditChangeCallback = void (*)(GameEditBox* box, const std::string& newText);

class GameEditBox : public GameLabel {
 public:
  explicit GameEditBox(bool autosize = false);

  const char* GetClassName() const override;
  void Paint() override;
  // Key-downs carry the character code of a key that makes one and the virtual-key
  // code of any other, so 8 is Backspace and 13 Enter.
  void OnKeyDown(int32_t key) override;

  uint32_t blinkTime = 0;
  bool caretOn = false;
  uint8_t maxLength = 100;
  bool lettersDigitsOnly = false;
  bool hexOnly = false;
  bool enterBlurs = true;
  EditChangeCallback onChange = nullptr;  // before the box shows the new text
};
