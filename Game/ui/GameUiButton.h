// GameButton: push button, check box, image button or animated button, with a caption.
#pragma once

#include <memory>

#include "GameSkin.h"
#include "GameUiLabel.h"

enum GameButtonStyle : uint32_t {
  kButtonImage = 1,
  kButtonAnimated = 2,
};

class GameButton : public GameArea {
 public:
  explicit GameButton(bool checkable = false);
  ~GameButton() override;

  void SetEnabled(bool enabled) override;
  const char* GetClassName() const override;
  void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void Paint() override;
  void Think() override;
  void OnFocus() override;
  void OnBlur() override;
  void OnActivate() override;
  void OnLButtonUp(int32_t x, int32_t y) override;
  void OnLButtonDown(int32_t x, int32_t y) override;
  void OnDblClk(int32_t x, int32_t y) override;
  void OnLeft() override;
  void OnUp() override;
  void OnDown() override;
  void Preload() override;

  GameLabel* Caption() const { return caption_.get(); }
  // Sets the caption's text and centres it again.
  void SetCaption(const std::string& text);
  // An animated button shows its skin's sequence 0 normal, 1 pressed, 2 hover.
  void BindAnim(const std::string& skinPath) { anim.Bind(skinPath); }
  // The image Paint draws in the present state (image buttons).
  const std::string& CurrentImage() const;

  bool IsCheckable() const { return checkable_; }
  bool checked = false;
  uint32_t style = 0;
  bool showCaption = true;
  std::string normalImage;
  std::string focusImage;
  std::string pressedImage;  // also the checked image
  std::string disabledImage;
  std::string checkedFocusImage;
  uint8_t imageKey = 0;
  uint8_t imageAlphaOn = 0;
  uint8_t imageAlpha = 255;
  GameAnim anim;

 private:
  void Sequence(uint32_t n);
  void CentreCaption();
  bool checkable_;
  std::unique_ptr<GameLabel> caption_;
};
