// GameLabel: a widget that shows one text, optionally over a back image.
#pragma once

#include "GameArea.h"

class GameLabel : public GameArea {
 public:
  // An autosized label's right and bottom edges follow its text.
  explicit GameLabel(bool autosize = false);
  ~GameLabel() override;

  const char* GetClassName() const override;
  void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void Paint() override;
  void OnMouseEnter() override;
  void OnRight() override;
  void Preload() override;

  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  void SetFont(int32_t font);
  int32_t GetFont() const { return font_; }
  UiSize GetExtent() const { return extent_; }
  bool IsAutosize() const { return autosize_; }

  bool textAlphaOn = false;
  uint8_t textAlpha = 255;
  bool centred = true;
  bool useOffset = false;
  UiPoint textOffset;
  std::string backImage;
  std::string backImageHighlight;
  uint8_t backKey = 0;
  uint8_t backAlphaOn = 0;
  uint8_t backAlpha = 0;

 protected:
  // Draws the label as if it showed TEXT (the edit box shows a caret this way).
  void PaintWith(const std::string& text);
  void Measure();
  void FitToText();
  std::string text_ = "Label";

 private:
  int32_t font_ = 0;
  UiSize extent_;
  bool autosize_;
};
