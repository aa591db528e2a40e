// The side panel: caption ageing, banner timing and the drawing order of its parts.
#include "SidePanel.h"

#include <algorithm>

#include "GameScreenText.h"
#include "GameUiServices.h"
#include "DemoManager.h"

namespace {

constexpr int32_t kRight = 600;  // the playfield's right edge: the panel starts here
constexpr int32_t kCaptionWidth = 140;
constexpr int32_t kDemoCaptionMessage = 81;

// The icons in the order they take the slots, by modifier number and image word.
struct Icon {
  int32_t modifier;
  const char* word;
};
constexpr Icon kIcons[] = {{8, "magnet"},     {5, "cannon"},    {9, "blaster"},   {6, "ship_small"},
                           {7, "ship_big"},   {1, "ball_fast"}, {0, "ball_slow"}, {2, "ball_fire"},
                           {3, "ball_multi"}, {4, "ball_heavy"}};
constexpr int32_t kSlotDx[] = {2, 46, 89, 133};
constexpr int32_t kSlotDy = 3;

}  // namespace

SidePanel::SidePanel() { loseLifeAnim_.Bind("Data\\Images\\Anim\\loselife"); }

SidePanel::~SidePanel() = default;

void SidePanel::ShowCaption(const std::string& text) {
  bannerShown_ = false;  // the banner gives way to the caption
  caption_.reset();
  const std::string shown = DemoPlaying() ? UiServices().Message(kDemoCaptionMessage) : text;
  caption_ = std::make_unique<StaticText>(0, shown, kCaptionWidth);
  captionAge_ = 0;
}

void SidePanel::ClearCaption() {
  caption_.reset();
  captionAge_ = 0;
}

void SidePanel::AgeCaption() {
  if (captionAge_ == kCaptionSteps) {
    caption_.reset();
    captionAge_ = 0;
  } else {
    ++captionAge_;
  }
}

void SidePanel::UpdateBanners() {
  if (!bannersListed_) {
    GameUiServices& ui = UiServices();
    for (int i = 0;; ++i) {
      const std::string name = "Data\\Images\\Gui\\Banners\\Banner" + std::to_string(i) + ".rgb";
      if (!ui.GetSurface(name)) break;
      bannerNames_.push_back(name);
    }
    bannersListed_ = true;
  }
  if (bannerHiddenTime_ == kBannerHiddenSteps) {
    bannerHiddenTime_ = 0;
    if (!bannerShown_) {
      bannerAlpha_ = 0;
      bannerShown_ = true;
    }
  } else {
    ++bannerHiddenTime_;
  }
  if (bannerShown_) {
    if (bannerShownTime_ == kBannerShownSteps) {
      bannerShownTime_ = 0;
      ++bannerIndex_;
      if (bannerIndex_ >= static_cast<int32_t>(bannerNames_.size())) bannerIndex_ = 0;
      bannerShown_ = false;
      bannerHiddenTime_ = 0;
    } else {
      ++bannerShownTime_;
    }
  }
}

void SidePanel::StartLoseLife() { loseLifePlaying_ = true; }

void SidePanel::AdvanceLoseLife() {
  if (!loseLifePlaying_) return;
  if (loseLifeAnim_.Advance() && loseLifeAnim_.frame == loseLifeAnim_.firstFrame) loseLifePlaying_ = false;
}

void SidePanel::PaintBanner(int32_t right) {
  if (!bannerShown_ || bannerNames_.empty()) return;
  const size_t index = std::min<size_t>(static_cast<size_t>(std::max(bannerIndex_, 0)), bannerNames_.size() - 1);
  UiServices().DrawSprite(right + 9, 80, bannerNames_[index], false, true, bannerAlpha_);
  bannerAlpha_ = std::min(bannerAlpha_ + 25, 255);
}

void SidePanel::Paint(const uint32_t (&modifiers)[10], const std::string& lives) {
  GameUiServices& ui = UiServices();
  ui.DrawSprite(kRight, 0, "Data\\Images\\Gui\\bk_iron.rgb", false, false, 0);
  PaintBanner(kRight);
  ui.DrawSprite(kRight + 13, 364, "Data\\Images\\Gui\\modifiers_panel.rgb", false, false, 0);
  // One icon per group is on, so four slots are enough; should more be on, the
  // extra icons find no slot rather than a place outside the table.
  size_t slot = 0;
  for (const Icon& icon : kIcons) {
    if (modifiers[icon.modifier] != 1) continue;
    if (slot >= std::size(kSlotDx)) break;
    ui.DrawSprite(kRight + 13 + kSlotDx[slot], 364 + kSlotDy,
                  std::string("Data\\Images\\Gui\\Modifiers\\") + icon.word + ".rgb", false, false, 0);
    ++slot;
  }
  ui.DrawSprite(kRight + 49, 408, "Data\\Images\\Gui\\lifeimg.rgb", false, false, 0);
  ui.DrawText(0, kRight + 91, 421, lives, false, 0);
  if (caption_) caption_->DrawLines(kRight + 100, 139);
  if (loseLifePlaying_) loseLifeAnim_.Draw(kRight + 99, 430);
}
