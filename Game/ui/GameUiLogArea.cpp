// GameLogArea: line labels laid out one under another, filled from the log's tail.
#include "GameUiLogArea.h"

#include <algorithm>

// Shows the tail of the log in a column of owned, autosized labels, which Think refills and Paint
// draws. A separate label holding one letter is never painted and only gives the line height, so a
// new font must reach it before the lines are laid out.
GameLogArea::GameLogArea() : measure_(std::make_unique<GameLabel>(true)) {
  measure_->SetText("A");
  font_ = measure_->GetFont();
}

GameLogArea::~GameLogArea() {
  // The labels are freed below, so they leave the family while they still exist.
  DetachChildren();
  lines_.clear();
}

const char* GameLogArea::GetClassName() const { return "GameLogArea"; }

void GameLogArea::SetLineCount(size_t n) {
  while (lines_.size() < n) {
    auto line = std::make_unique<GameLabel>(true);
    line->SetText("");
    line->SetFont(font_);
    if (visible) line->Show();
    AddChild(line.get());
    lines_.push_back(std::move(line));
  }
  LayoutLines();
}

void GameLogArea::LayoutLines() {
  // With a margin of 2 and a line height of 12 the pitch is 18, and the lines start 2, 20 and 38
  // below the top.
  const int32_t pitch = margin + LineHeight() + 4;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int32_t y = rect.top + margin + static_cast<int32_t>(i) * pitch;
    lines_[i]->SetRect(rect.left, y, rect.left, y);
  }
}

void GameLogArea::SetRect(int32_t l, int32_t t, int32_t r, int32_t b) {
  rect = {l, t, r, b};
  LayoutLines();
}

int32_t GameLogArea::GetHeight() const {
  return static_cast<int32_t>(lines_.size()) * (margin + LineHeight() + 4) + margin;
}

void GameLogArea::SetFont(int32_t font) {
  font_ = font;
  measure_->SetFont(font);
  for (auto& line : lines_) line->SetFont(font);
  LayoutLines();
}

void GameLogArea::Think() {
  GameUiServices& ui = UiServices();
  const uint32_t now = ui.Now();
  // A lastRefresh of 0 stands for no refresh yet and lets the first call through.
  if (lastRefresh != 0 && now - lastRefresh <= 500) return;  // a difference: right across the wrap
  lastRefresh = now;
  for (auto& line : lines_) line->SetText("");
  const size_t n = ui.LogLineCount();
  const size_t m = std::min(n, lines_.size());
  for (size_t i = 0; i < m; ++i) lines_[i]->SetText(ui.LogLine(n - m + i));
}

void GameLogArea::Paint() {
  for (auto& line : lines_) line->DoPaint();
  GameArea::Paint();
}

void GameLogArea::Preload() {
  measure_->Preload();
  for (auto& line : lines_) line->Preload();
  GameArea::Preload();
}
