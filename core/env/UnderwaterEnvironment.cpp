// The underwater background: the fish in their table order, and a bubble every 0.3 to 1 second.
#include "UnderwaterEnvironment.h"

#include <algorithm>

#include "GameUiServices.h"

namespace {

// Builds the fish from a fixed table at Init, then on each Update moves fish and bubbles, drops
// finished bubbles and perhaps starts a new one. Fish and bubble choices share the background's
// one random stream, so the order of the steps in Update decides which number each receives.
struct FishRow {
  double x, y, vx;
  bool left, up;
};

constexpr FishRow kFishRows[UnderwaterEnvironment::kFish] = {
    {280, 70, 1.0, false, false},  {80, 80, 0.3, true, true},    {100, 110, 0.2, true, true},
    {150, 140, 0.4, true, false},  {200, 170, 0.3, false, true}, {250, 200, 0.8, false, true},
    {300, 250, 1.0, true, false},  {350, 300, 0.2, true, true},  {400, 320, 0.9, false, true},
    {450, 350, 0.5, true, false},  {500, 380, 0.6, false, true}, {550, 400, 0.7, false, false},
    {250, 430, 0.8, true, true},
};

constexpr const char* kBubbleSkin = "Data\\Images\\anim\\bubble";

}  // namespace

UnderwaterEnvironment::UnderwaterEnvironment(GameMap* map)
    : Environment("uw", "Data\\Images\\Env\\underwater\\uw.rgb", map) {}

UnderwaterEnvironment::~UnderwaterEnvironment() = default;

void UnderwaterEnvironment::Init() {
  // Must come before the base Init, which sets the flag; tested afterwards, it would return before
  // any fish was made.
  if (Initialised()) return;
  Environment::Init();
  for (int k = 0; k < kFish; ++k) {
    const FishRow& row = kFishRows[k];
    // The row number also names the skin, so reordering rows changes which fish gets which course.
    fish_.push_back(std::make_unique<EnvSprite>("Data\\Images\\Env\\Underwater\\Fish\\" + std::to_string(k),
                                                row.x, row.y, row.vx, row.left, row.up));
  }
}

void UnderwaterEnvironment::Update() {
  Environment::Update();
  const uint32_t now = UiServices().Now();
  const auto random = [this](int32_t low, int32_t high) { return Random(low, high); };
  for (auto& fish : fish_) fish->Think(now, random);
  for (auto& bubble : bubbles_) bubble->Think();
  // Runs before the new bubble is added, so that one first thinks in the next step.
  bubbles_.erase(std::remove_if(bubbles_.begin(), bubbles_.end(), [](const auto& b) { return b->finished; }),
                 bubbles_.end());
  // Three numbers every step, whether a bubble starts or not.
  const int32_t rise = Random(2, 8);
  const int32_t interval = Random(180, 240);
  const int32_t pause = Random(300, 1000);
  // The pause is redrawn every step: 400 ms after the last bubble, a draw of 350 starts one and a
  // draw of 500 waits.
  if (!bubbleMade_ || now - lastBubble_ > static_cast<uint32_t>(pause)) {
    bubbles_.push_back(
        std::make_unique<Bubble>(kBubbleSkin, kBubbleX, kBubbleY, rise * 0.1, static_cast<uint32_t>(interval)));
    bubbleMade_ = true;
    lastBubble_ = now;
  }
}

void UnderwaterEnvironment::Draw() {
  if (!Initialised()) return;
  Environment::Draw();
  for (auto& fish : fish_) fish->Draw();
  for (auto& bubble : bubbles_) bubble->Draw();
}
