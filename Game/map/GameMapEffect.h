// Map effects: short-lived visuals that the map thinks every step and draws after its objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GameMap;
class GameMapEffect;

// A recycler of finished effects (particle pools); takes the effect back.
class GameMapEffectPool {
 public:
  virtual void Release(GameMapEffect* effect) = 0;

 protected:
  ~GameMapEffectPool() = default;
};

class GameMapEffect {
 public:
  // The argument is pointer-sized, so a callback may be handed an address.
  explicit GameMapEffect(uintptr_t callbackArgument = 0) : callbackArgument(callbackArgument) {}
  virtual ~GameMapEffect() = default;
  GameMapEffect(const GameMapEffect&) = delete;
  GameMapEffect& operator=(const GameMapEffect&) = delete;

  virtual void Think() = 0;
  virtual void Draw(GameMap* map) = 0;

  bool flag = false;  // free for the derived classes
  bool finished = false;
  std::unique_ptr<uint8_t[]> buffer;  // storage owned by the effect
  uintptr_t callbackArgument;
  bool front = true;
  GameMapEffectPool* pool = nullptr;
  void (*onFinish)(uintptr_t argument) = nullptr;
  void (*deleter)(GameMapEffect* effect) = nullptr;
};

// The back and front lists of one map; they own their effects.
class GameMapEffectLists {
 public:
  GameMapEffectLists();
  ~GameMapEffectLists();
  GameMapEffectLists(const GameMapEffectLists&) = delete;
  GameMapEffectLists& operator=(const GameMapEffectLists&) = delete;

  void Add(GameMapEffect* effect);
  void Think();
  void Draw(GameMap* map);
  void DeleteList(std::vector<GameMapEffect*>& list);

  const std::vector<GameMapEffect*>& Front() const { return front_; }
  const std::vector<GameMapEffect*>& Back() const { return back_; }

 private:
  void ThinkList(std::vector<GameMapEffect*>& list);
  static void Free(GameMapEffect* effect);

  std::vector<GameMapEffect*> front_;
  std::vector<GameMapEffect*> back_;
};
