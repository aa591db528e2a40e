// GameButton: state images, caption centring, check boxes and animated buttons.
#include "GameUiButton.h"

#include "GameAreaManager.h"

// Draws a button as an animation, a picture or a bare caption, chosen by its style bits, and keeps
// an owned caption centred in its rectangle. Mouse and focus events switch the sequence of an
// animated button, while the picture of an image button is worked out afresh from its state flags
// at each Paint. Up, down and left go to the parent when that is a GameSelect. The caption's place
// is stored rather than derived while painting, so a new rectangle or text must be followed by
// CentreCaption.
GameButton::GameButton(bool checkable) : checkable_(checkable), caption_(std::make_unique<GameLabel>(true)) {
  caption_->SetText("Button");
  AddChild(caption_.get());
  tabStop = true;
}

// The caption is ours and never registered; it leaves the family before it goes.
GameButton::~GameButton() {
  DetachChildren();
  caption_.reset();
}

const char* GameButton::GetClassName() const { return "GameButton"; }

void GameButton::SetEnabled(bool on) {
  // The caption is a widget with an enabled flag of its own, so the change is passed on to keep
  // both in step.
  GameArea::SetEnabled(on);
  caption_->SetEnabled(on);
}

// Sizes are right - left and bottom - top; an odd size puts the caption one pixel
// further right (or down), so both halves of the margin round the same way.
void GameButton::CentreCaption() {
  const int32_t w = rect.right - rect.left;
  const int32_t h = rect.bottom - rect.top;
  const UiSize c = caption_->GetExtent();
  // A button 101 wide at left 10 with a caption 20 wide gives 10 + 50 - 10 + 1 = 51.
  const int32_t x = rect.left + w / 2 - c.width / 2 + (w % 2 != 0 ? 1 : 0);
  const int32_t y = rect.top + h / 2 - c.height / 2 + (h % 2 != 0 ? 1 : 0);
  caption_->SetRect(x, y, x + c.width, y + c.height);
}

void GameButton::SetRect(int32_t l, int32_t t, int32_t r, int32_t b) {
  rect = {l, t, r, b};
  CentreCaption();
}

void GameButton::SetCaption(const std::string& text) {
  // The text goes first, because centring reads the extent that SetText measures.
  caption_->SetText(text);
  CentreCaption();
}

// Later tests override earlier ones: on a push button pressed beats focused, and disabled beats
// everything. A check box ignores pressed and uses pressedImage for its checked state. An empty
// focus image falls back to the picture below it, but an empty disabledImage is returned as it is
// and Paint then draws no picture.
const std::string& GameButton::CurrentImage() const {
  const std::string* image = &normalImage;
  if (!checkable_) {
    if (focused && !focusImage.empty()) image = &focusImage;
    if (pressed) image = &pressedImage;
  } else if (!checked) {
    if (focused && !focusImage.empty()) image = &focusImage;
  } else {
    image = (focused && !checkedFocusImage.empty()) ? &checkedFocusImage : &pressedImage;
  }
  if (!enabled) image = &disabledImage;
  return *image;
}

void GameButton::Paint() {
  // Tested first, so the animation wins when both style bits are set.
  if (style & kButtonAnimated) {
    anim.Draw(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2);
  } else if (style & kButtonImage) {
    const std::string& image = CurrentImage();
    if (!image.empty())
      UiServices().DrawSprite(rect.left, rect.top, image, imageKey != 0, imageAlphaOn != 0, imageAlpha);
    if (showCaption) caption_->Paint();
  } else {
    if (showCaption) caption_->Paint();
    GameArea::Paint();
  }
}

void GameButton::Sequence(uint32_t n) {
  // A skin that lacks the sequence stays on the one it is showing.
  if ((style & kButtonAnimated) && anim.HasSequence(n)) anim.SetSequence(n);
}

void GameButton::Think() {
  if (style & kButtonAnimated) anim.Advance();
}

void GameButton::OnFocus() {
  Sequence(2);
  if (sounds) UiServices().PlaySound(kUiMoveSound);
}

void GameButton::OnBlur() { Sequence(0); }

void GameButton::OnActivate() {
  if (checkable_) checked = !checked;
}

void GameButton::OnLButtonUp(int32_t, int32_t) { Sequence(2); }
void GameButton::OnLButtonDown(int32_t, int32_t) { Sequence(1); }
void GameButton::OnDblClk(int32_t, int32_t) { Activate(); }

void GameButton::OnLeft() {
  if (ParentIs("GameSelect")) GetParent()->OnLeft();
}

void GameButton::OnUp() {
  if (ParentIs("GameSelect"))
    GetParent()->OnUp();
  else
    FocusPrevious();
}

void GameButton::OnDown() {
  if (ParentIs("GameSelect"))
    GetParent()->OnDown();
  else
    FocusNext();
}

void GameButton::Preload() {
  GameUiServices& ui = UiServices();
  for (const std::string* image : {&normalImage, &focusImage, &pressedImage, &disabledImage})
    if (!image->empty()) ui.PreloadImage(*image);
  GameArea::Preload();
}
