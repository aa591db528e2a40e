// The listener of the map being edited: remembers the buttons, clears the selection, resets the cursor.
#pragma once

#include <cstdint>

#include "GameMap.h"

class MapInputHandler : public GameMapListener {
 public:
  MapInputHandler() = default;
  ~MapInputHandler() override;
  MapInputHandler(const MapInputHandler&) = delete;
  MapInputHandler& operator=(const MapInputHandler&) = delete;

  // Binds the handler to MAP (or to none); a map with exactly one selected object
  // announces it at once.
  void SetMap(GameMap* map);
  GameMap* Map() const { return map_; }

  void OnClick(int32_t x, int32_t y) override;
  void OnLButtonDown(int32_t x, int32_t y) override;
  void OnRButtonUp(int32_t x, int32_t y) override;
  void OnRButtonDown(int32_t x, int32_t y) override;
  void OnObjectClick(GameMapObject* object, int32_t x, int32_t y) override;
  void OnObjectLButtonDown(GameMapObject* object, int32_t x, int32_t y) override;
  void OnObjectRButtonUp(GameMapObject* object, int32_t x, int32_t y) override;
  void OnObjectRButtonDown(GameMapObject* object, int32_t x, int32_t y) override;

  // The drawn cursor goes back to the plain arrow, with no hint beside it.
  static void ResetCursor();

  bool leftOnObject = false;
  bool leftOnEmpty = false;
  bool rightOnObject = false;
  bool rightOnEmpty = false;

 private:
  void UnselectAll();

  GameMap* map_ = nullptr;
};
