// The underwater background: thirteen fish and a stream of rising bubbles.
#pragma once

#include <memory>
#include <vector>

#include "Bubble.h"
#include "EnvSprite.h"
#include "Environment.h"

// Owns its fish and bubbles outright, so both go with the background. The fish list is filled once
// by Init and keeps its size, while bubbles come and go with each Update.
class UnderwaterEnvironment : public Environment {
 public:
  static constexpr int kFish = 13;
  static constexpr int32_t kBubbleX = 240;
  static constexpr int32_t kBubbleY = 400;

  explicit UnderwaterEnvironment(GameMap* map);
  ~UnderwaterEnvironment() override;

  void Init() override;
  void Update() override;
  void Draw() override;

  const std::vector<std::unique_ptr<EnvSprite>>& Fish() const { return fish_; }
  const std::vector<std::unique_ptr<Bubble>>& Bubbles() const { return bubbles_; }

 private:
  std::vector<std::unique_ptr<EnvSprite>> fish_;
  std::vector<std::unique_ptr<Bubble>> bubbles_;
  // Tells whether lastBubble_ holds a real time, since 0 is also a valid clock value.
  bool bubbleMade_ = false;
  uint32_t lastBubble_ = 0;
};
