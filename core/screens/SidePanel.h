// The side panel beside the playfield: its caption, the rotating banners, the modifier icons and the lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameSkin.h"

class StaticText;

// What the panel shows is kept here; the in-game screen tells it what changed.
class SidePanel {
 public:
  SidePanel();
  ~SidePanel();
  SidePanel(const SidePanel&) = delete;
  SidePanel& operator=(const SidePanel&) = delete;

  // The caption: replaced by every new one, gone after 240 steps unless a demo plays.
  void ShowCaption(const std::string& text);
  void ClearCaption();
  void AgeCaption();
  bool HasCaption() const { return caption_ != nullptr; }
  const StaticText* Caption() const { return caption_.get(); }
  uint32_t CaptionAge() const { return captionAge_; }

  // Once per step while no caption is shown.
  void UpdateBanners();
  bool BannerShown() const { return bannerShown_; }
  int32_t BannerIndex() const { return bannerIndex_; }
  const std::vector<std::string>& BannerNames() const { return bannerNames_; }

  // The lose-life animation plays through once from its first frame.
  void StartLoseLife();
  void AdvanceLoseLife();
  bool LoseLifePlaying() const { return loseLifePlaying_; }

  // MODIFIERS: the ten flags; LIVES: the text of the lives.
  void Paint(const uint32_t (&modifiers)[10], const std::string& lives);

  static constexpr uint32_t kCaptionSteps = 240;
  static constexpr uint32_t kBannerShownSteps = 1800;
  static constexpr uint32_t kBannerHiddenSteps = 480;

 private:
  void PaintBanner(int32_t right);

  std::unique_ptr<StaticText> caption_;
  uint32_t captionAge_ = 0;
  GameAnim loseLifeAnim_;
  bool loseLifePlaying_ = false;
  int32_t bannerIndex_ = 0;
  int32_t bannerAlpha_ = 0;
  bool bannerShown_ = false;
  bool bannersListed_ = false;
  uint32_t bannerShownTime_ = 0;
  uint32_t bannerHiddenTime_ = 0;
  std::vector<std::string> bannerNames_;
};
