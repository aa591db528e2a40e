// The listener of the map being edited: button flags, selection and cursor resets.
#include "MapInputHandler.h"

#include "GameMapObject.h"
#include "GameUiServices.h"

// Each click is a two-step exchange: a button-down handler raises a flag, and the matching click
// handler acts only while that flag is up, then lowers it. A right press instead clears the
// selection and cursor at once, and its release only lowers the flag. The map pointer is borrowed
// and may be null between maps.
MapInputHandler::~MapInputHandler() { map_ = nullptr; }

void MapInputHandler::SetMap(GameMap* map) {
  map_ = map;
  if (!map_) return;
  if (GameMapObject* only = map_->GetSelected()) OnSelected(only);
}

void MapInputHandler::ResetCursor() {
  UiServices().SetCursor("Data\\Images\\Cursors\\default.rgb", false);
  UiServices().SetCursorHint("");
}

// The handler outlives the maps it serves: between two maps it has none.
void MapInputHandler::UnselectAll() {
  if (map_) map_->UnselectAll();
}

void MapInputHandler::OnClick(int32_t, int32_t) {
  if (!leftOnEmpty) return;
  ResetCursor();
  leftOnEmpty = false;
}

void MapInputHandler::OnLButtonDown(int32_t, int32_t) { leftOnEmpty = true; }

void MapInputHandler::OnRButtonUp(int32_t, int32_t) { rightOnEmpty = false; }

void MapInputHandler::OnRButtonDown(int32_t, int32_t) {
  UnselectAll();
  ResetCursor();
  rightOnEmpty = true;
}

void MapInputHandler::OnObjectClick(GameMapObject* object, int32_t, int32_t) {
  // A refused object leaves leftOnObject raised, since only a completed selection lowers it.
  if (!object || !object->IsDerivedFrom("GameObject") || !leftOnObject) return;
  UnselectAll();
  ResetCursor();
  object->SetSelected(true);
  // The flag is read back, so OnSelected hears only of an object that really became selected.
  if (object->selected) OnSelected(object);
  leftOnObject = false;
}

void MapInputHandler::OnObjectLButtonDown(GameMapObject*, int32_t, int32_t) { leftOnObject = true; }

void MapInputHandler::OnObjectRButtonUp(GameMapObject*, int32_t, int32_t) { rightOnObject = false; }

void MapInputHandler::OnObjectRButtonDown(GameMapObject*, int32_t, int32_t) {
  UnselectAll();
  ResetCursor();
  rightOnObject = true;
}
