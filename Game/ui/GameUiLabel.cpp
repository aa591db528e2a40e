// GameLabel: text, font, size and the back image.
#include "GameUiLabel.h"

#include "GameAreaManager.h"

// Shows one text over an optional back image and keeps the measured extent in step with text and
// font. A change is measured first and fitted second, because FitToText reads the extent.
// PaintWith does the drawing for both this class and its subclasses, so a different text can be
// shown without touching the stored one or its size.
GameLabel::GameLabel(bool autosize) : autosize_(autosize) {
  name = "Label";
  sounds = false;
  tabStop = false;
  Measure();
}

GameLabel::~GameLabel() = default;

const char* GameLabel::GetClassName() const { return "GameLabel"; }

void GameLabel::Measure() {
  // An empty text takes the default size without asking the services.
  extent_ = text_.empty() ? UiSize{} : UiServices().TextExtent(font_, text_);
}

void GameLabel::FitToText() {
  if (!autosize_) return;
  rect.right = rect.left + extent_.width;
  rect.bottom = rect.top + extent_.height;
}

void GameLabel::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Measure();
  FitToText();
}

void GameLabel::SetFont(int32_t font) {
  if (font == font_) return;
  font_ = font;
  Measure();
  FitToText();
}

void GameLabel::SetRect(int32_t l, int32_t t, int32_t r, int32_t b) {
  rect.left = l;
  rect.top = t;
  // An autosized label ignores r and b, so a caller that knows only the corner may pass any values
  // for them.
  if (autosize_) {
    FitToText();
  } else {
    rect.right = r;
    rect.bottom = b;
  }
}

void GameLabel::Paint() { PaintWith(text_); }

void GameLabel::PaintWith(const std::string& text) {
  GameUiServices& ui = UiServices();
  if (!backImage.empty()) {
    // Hover lights only a label that is no tab stop; a tab stop is lit by focus alone.
    const bool hovered = gAreaManager && gAreaManager->GetUnderCursor() == this && !tabStop;
    const bool lit = !backImageHighlight.empty() && (focused || hovered);
    ui.DrawSprite(rect.left, rect.top, lit ? backImageHighlight : backImage, backKey != 0, backAlphaOn != 0,
                  backAlpha);
  }
  // Both placements need a fixed size, and centring wins over the offset. Since centred starts as
  // true, it must be cleared before textOffset has an effect.
  if (!autosize_ && centred)
    ui.DrawTextCentred(font_, rect, text, textAlphaOn, textAlpha);
  else if (!autosize_ && useOffset)
    ui.DrawText(font_, rect.left + textOffset.x, rect.top + textOffset.y, text, textAlphaOn, textAlpha);
  else
    ui.DrawText(font_, rect.left, rect.top, text, textAlphaOn, textAlpha);
  GameArea::Paint();
}

// Hovering a plain label gives the move sound; it does not switch the label's own
// sounds on, so a label that is meant to stay silent when activated stays silent.
void GameLabel::OnMouseEnter() {
  if (!tabStop) UiServices().PlaySound(kUiMoveSound);
}

void GameLabel::OnRight() {
  if (ParentIs("GameSelect")) GetParent()->OnRight();
}

void GameLabel::Preload() {
  if (!backImage.empty()) UiServices().PreloadImage(backImage);
  if (!backImageHighlight.empty()) UiServices().PreloadImage(backImageHighlight);
  GameArea::Preload();
}
