// GameEditBox: typing rules and the caret.
#include "GameUiEditBox.h"

#include "GameAreaManager.h"

GameEditBox::GameEditBox(bool autosize) : GameLabel(autosize) {
  SetText("");
  sounds = false;
  tabStop = false;
  yieldsFocus = false;
}

const char* GameEditBox::GetClassName() const { return "GameEditBox"; }

namespace {

bool IsDigit(int32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(int32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The character a key adds, or 0 when the box refuses it. Texts are bytes drawn with
// bitmap fonts, so a code beyond one byte is refused instead of cut to another letter.
char Accepted(int32_t key, bool lettersDigitsOnly, bool hexOnly) {
  if (key < 32 || key > 255) return 0;
  if (lettersDigitsOnly && !IsDigit(key) && !IsLetter(key)) return 0;
  if (hexOnly) {
    if (key >= 'a' && key <= 'f') return static_cast<char>(key - 'a' + 'A');
    if (!IsDigit(key) && !(key >= 'A' && key <= 'F')) return 0;
  }
  return static_cast<char>(key);
}

}  // namespace

void GameEditBox::OnKeyDown(int32_t key) {
  if (key == 13 && enterBlurs) {
    if (gAreaManager) gAreaManager->SetFocus(nullptr);
    return;
  }
  std::string next = text_;
  if (key == 8) {
    if (next.empty()) return;
    next.pop_back();
  } else {
    const char c = Accepted(key, lettersDigitsOnly, hexOnly);
    if (!c || next.size() >= maxLength) return;
    next.push_back(c);
  }
  if (next == text_) return;
  if (onChange) onChange(this, next);
  SetText(next);
}

void GameEditBox::Paint() {
  const uint32_t now = UiServices().Now();
  if (blinkTime == 0) blinkTime = now;
  if (now - blinkTime > 500) {  // a difference: right across the clock's wrap
    blinkTime = now;
    caretOn = !caretOn;
  }
  std::string shown = text_;
  const bool endsWithBar = !shown.empty() && shown.back() == '|';
  if (caretOn && focused) {
    if (!endsWithBar) shown.push_back('|');
  } else if (endsWithBar) {
    shown.pop_back();
  }
  if (!focused && text_.empty()) shown = "[]";
  PaintWith(shown);
}
