// The effect lists of a map: thinking, freeing finished effects, drawing back then front.
#include "GameMapEffect.h"

#include "GameUiServices.h"

// Owns a map's effects in two vectors from Add until their release. Add picks the vector by the
// effect's front flag, Think steps both and frees the finished ones, and Draw paints what is left.
GameMapEffectLists::GameMapEffectLists() {
  front_.reserve(128);
  back_.reserve(128);
}

GameMapEffectLists::~GameMapEffectLists() {
  DeleteList(back_);
  DeleteList(front_);
}

void GameMapEffectLists::Add(GameMapEffect* effect) {
  if (!effect) return;
  (effect->front ? front_ : back_).push_back(effect);
}

void GameMapEffectLists::Think() {
  ThinkList(back_);
  ThinkList(front_);
}

void GameMapEffectLists::Free(GameMapEffect* effect) {
  if (effect->deleter)
    effect->deleter(effect);
  else if (effect->pool)
    effect->pool->Release(effect);
  else
    delete effect;
}

void GameMapEffectLists::ThinkList(std::vector<GameMapEffect*>& list) {
  size_t i = 0;
  // Goes by index and reads the size again each turn, so an effect that Think or onFinish adds to
  // this list is still reached in this pass, even if the vector reallocates.
  while (i < list.size()) {
    GameMapEffect* effect = list[i];
    effect->Think();
    if (!effect->finished) {
      ++i;
      continue;
    }
    list[i] = nullptr;
    if (effect->onFinish) effect->onFinish(effect->callbackArgument);
    Free(effect);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void GameMapEffectLists::Draw(GameMap* map) {
  for (size_t i = 0; i < back_.size(); ++i) back_[i]->Draw(map);
  // Lives to the end of the function, so only the front effects are drawn under it.
  BackBufferLock lock;
  for (size_t i = 0; i < front_.size(); ++i) front_[i]->Draw(map);
}

void GameMapEffectLists::DeleteList(std::vector<GameMapEffect*>& list) {
  for (GameMapEffect* effect : list)
    if (effect) Free(effect);
  list.clear();
}
