// GameLogArea: shows the last lines of the engine log, refreshed twice a second.
#pragma once

#include <memory>
#include <vector>

#include "GameUiLabel.h"

class GameLogArea : public GameArea {
 public:
  GameLogArea();
  ~GameLogArea() override;

  const char* GetClassName() const override;
  void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void Paint() override;
  void Think() override;
  void Preload() override;

  // Adds line labels until there are n; never removes any.
  void SetLineCount(size_t n);
  size_t LineCount() const { return lines_.size(); }
  GameLabel* Line(size_t i) const { return lines_[i].get(); }
  int32_t GetHeight() const;
  void SetFont(int32_t font);
  int32_t GetFont() const { return font_; }

  int32_t margin = 2;
  uint32_t lastRefresh = 0;

 private:
  void LayoutLines();
  int32_t LineHeight() const { return measure_->GetExtent().height; }
  std::unique_ptr<GameLabel> measure_;
  std::vector<std::unique_ptr<GameLabel>> lines_;
  int32_t font_ = 0;
};
