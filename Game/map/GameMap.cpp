// The playfield map: object ownership and draw order, view, hit tests, mouse notices, update, draw.
#include "GameMap.h"

#include <algorithm>

#include "EngineUtils.h"
#include "GameUiServices.h"
#include "GameMapEffect.h"
#include "GameMapObject.h"
#include "GameScreenText.h"
#include "GameSkin.h"
#include "GameVar.h"
#include "SettingsFile.h"

// Keeps the playfield's objects in one list whose order is also the draw order, and owns them
// while they are in it. AddObject places an object by layer and position; Draw walks the list
// forwards and OnMouseMove searches it backwards, so the topmost object is hit first.
// RecycleObject only queues an object, and the next Update deletes it. Each object's index must
// match its list position, and the path cell counts must follow what enters and leaves, so changes
// to the list go through the methods here.
GameMap::GameMap(const std::string& tileSet, bool pathMap)
    : tiles(static_cast<size_t>(kMaxGrid) * kMaxGrid, 0),
      viewWidth(UiServices().DisplayWidth()),
      viewHeight(UiServices().DisplayHeight()),
      scrollStepX(UiServices().DisplayWidth() / 100),
      scrollStepY(UiServices().DisplayWidth() / 100),
      pathMapOn(pathMap),
      screenTexts(std::make_unique<ScreenTextLists>()),
      effects(std::make_unique<GameMapEffectLists>()),
      properties(std::make_unique<MirroredPropertySet>("map")) {
  properties->SetProperty("name", "unnamed");
  properties->SetProperty("onLoad", "");
  properties->SetProperty("onThink", "");
  CenterView();
  if (pathMapOn) RebuildPathMap();

  // No tile set name, no tiles: the game builds every map this way.
  if (tileSet.empty()) return;
  const std::string folder = "Data\\Images\\Tiles\\" + tileSet + "\\";
  SettingsFile list;
  list.SetSeparator("=");
  if (!list.Load(folder + "tiles.txt") || list.Count() == 0) return;
  for (uint32_t i = 0; i < list.Count(); ++i) {
    std::string key, value;
    GetMapEntry(list, i, key, value);
    tilePaths.push_back(folder + value);
  }
  const int32_t last = static_cast<int32_t>(tilePaths.size()) - 1;
  for (int32_t& tile : tiles) tile = RandomBetween(0, last);
  // The first tile's size is used for the whole grid.
  const UiSize tile = UiServices().SurfaceSize(UiServices().GetSurface(tilePaths.front()));
  tileWidth = tile.width;
  tileHeight = tile.height;
  // Must follow the tile size, because centring the view and sizing the path map both read
  // GetWidth and GetHeight.
  SetGridSize(kMaxGrid);
}

GameMap::~GameMap() {
  screenTexts.reset();
  effects.reset();
  properties.reset();
  DeleteObjects();
}

// --- View and size ---------------------------------------------------------

void GameMap::InitView() {
  CenterView();
  scrollStepX = scrollStepY = UiServices().DisplayWidth() / 100;
}

// Halves map and view separately: a map 1000 wide and a view 800 wide give 500 - 400 = 100 to 900.
// A map narrower than the view gives a negative left edge, as 400 and 800 give -200 to 600.
void GameMap::CenterView() {
  const uint32_t hw = static_cast<uint32_t>(GetWidth()) / 2;
  const uint32_t hh = static_cast<uint32_t>(GetHeight()) / 2;
  const uint32_t vw = static_cast<uint32_t>(viewWidth) / 2;
  const uint32_t vh = static_cast<uint32_t>(viewHeight) / 2;
  SetViewRect(static_cast<int32_t>(hw - vw), static_cast<int32_t>(hh - vh),
              static_cast<int32_t>(hw + vw), static_cast<int32_t>(hh + vh));
}

void GameMap::SetViewRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  view = MapRect{left, top, right, bottom};
  tilesChanged = true;
}

// The view rectangle keeps its old edges until CenterView or SetViewRect is called.
void GameMap::SetViewSize(int32_t width, int32_t height) {
  viewWidth = width;
  viewHeight = height;
  tilesChanged = true;
}

// Switching either way drops a band that is being drawn.
void GameMap::SetRubberBand(bool on) {
  bandActive = false;
  bandEnabled = on;
  band = MapRect{};
}

// The map's size follows from the grid, so the view and the path map are both worked out again.
void GameMap::SetGridSize(int32_t n) {
  gridSize = std::clamp(n, 0, kMaxGrid);
  CenterView();
  if (pathMapOn) RebuildPathMap();
}

// A map whose tiles have no measurable size is as large as its view, like a
// map without tiles; this keeps tile lookups from dividing by zero.
int32_t GameMap::GetWidth() const {
  return gridSize && tileWidth > 0 ? gridSize * tileWidth : viewWidth;
}

int32_t GameMap::GetHeight() const {
  return gridSize && tileHeight > 0 ? gridSize * tileHeight : viewHeight;
}

// Points off the map go to the nearest border tile: with tiles 64 wide and a grid of 10, x = 700
// gives column 10, clamped to 9.
std::pair<int32_t, int32_t> GameMap::PointToTile(int32_t px, int32_t py) const {
  if (gridSize <= 0 || tileWidth <= 0 || tileHeight <= 0) return {0, 0};
  return {std::clamp(px / tileWidth, 0, gridSize - 1), std::clamp(py / tileHeight, 0, gridSize - 1)};
}

std::pair<int32_t, int32_t> GameMap::TileToPoint(int32_t column, int32_t row) const {
  return {column * tileWidth, row * tileHeight};
}

// A map smaller than the view is shown centred, so the test uses its own area. With a view 800
// wide, a map 400 wide and view.left at -200, the left edge is 400 - 200 - 200 = 0 and the right
// edge 400. The edges themselves count as inside.
bool GameMap::IsInView(int32_t mx, int32_t my) const {
  MapRect r = view;
  const int32_t mapW = GetWidth(), mapH = GetHeight();
  if (mapW < viewWidth) {
    r.left = viewWidth / 2 - mapW / 2 + view.left;
    r.right = r.left + mapW;
  }
  if (mapH < viewHeight) {
    r.top = viewHeight / 2 - mapH / 2 + view.top;
    r.bottom = r.top + mapH;
  }
  return r.left <= mx && mx <= r.right && r.top <= my && my <= r.bottom;
}

// Shortens a step that would leave the map and returns true only for a full step. With a map 1000
// wide and a view from 100 to 900, dx = 150 becomes 100 and the result is false, though the view
// has moved. A map smaller than the display in either direction doesn't scroll at all.
bool GameMap::Scroll(int32_t dx, int32_t dy) {
  const uint32_t mapW = static_cast<uint32_t>(GetWidth());
  const uint32_t mapH = static_cast<uint32_t>(GetHeight());
  if (mapW < static_cast<uint32_t>(UiServices().DisplayWidth()) || mapH < static_cast<uint32_t>(UiServices().DisplayHeight()))
    return false;
  bool whole = true;
  if (view.left + dx < 0) {
    dx = -view.left;
    whole = false;
  }
  if (view.right + dx > static_cast<int32_t>(mapW)) {
    dx = static_cast<int32_t>(mapW) - view.right;
    whole = false;
  }
  if (view.top + dy < 0) {
    dy = -view.top;
    whole = false;
  }
  if (view.bottom + dy > static_cast<int32_t>(mapH)) {
    dy = static_cast<int32_t>(mapH) - view.bottom;
    whole = false;
  }
  view.left += dx;
  view.right += dx;
  view.top += dy;
  view.bottom += dy;
  tilesChanged = true;
  return whole;
}

// --- Objects ---------------------------------------------------------------

void GameMap::Renumber(size_t from) {
  // Restores index == position after an insertion or removal; objects before FROM haven't shifted.
  for (size_t i = from; i < objects.size(); ++i) objects[i]->index = static_cast<int32_t>(i);
}

// Clears the map's other references to an object about to leave. The list and the removal queue
// are left to the caller.
void GameMap::ForgetObject(GameMapObject* object) {
  if (hovered == object) hovered = nullptr;
  if (dragged == object) dragged = nullptr;
  if (pathMapOn) RemoveCells(object);
}

void GameMap::AddObject(GameMapObject* object) {
  if (!object) return;
  // Appended first because UpdateZOrder works on an object already in the list; it then moves it
  // to its place.
  objects.push_back(object);
  object->index = static_cast<int32_t>(objects.size()) - 1;
  object->map = this;
  UpdateZOrder(object->index);
  if (pathMapOn) AddCells(object);
}

void GameMap::RemoveAt(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(objects.size())) return;
  GameMapObject* object = objects[index];
  ForgetObject(object);
  // Whoever takes the object out now owns it; the next update must not delete it.
  removalQueue.erase(object);
  // -1 marks an object that is in no list; RecycleObject checks for it before touching path cells.
  object->index = -1;
  objects.erase(objects.begin() + index);
  Renumber(static_cast<size_t>(index));
}

void GameMap::DeleteAt(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(objects.size())) return;
  GameMapObject* object = objects[index];
  ForgetObject(object);
  // Left in the queue, the pointer would be deleted a second time by the next Update.
  removalQueue.erase(object);
  objects.erase(objects.begin() + index);
  delete object;
  Renumber(static_cast<size_t>(index));
}

void GameMap::DeleteObjects() {
  std::vector<GameMapObject*> all;
  // The map's list is already empty while the objects are destroyed, so nothing reached from a
  // destructor finds a deleted object in it.
  all.swap(objects);
  for (GameMapObject* object : all) {
    if (pathMapOn) RemoveCells(object);
    delete object;
  }
  hovered = dragged = nullptr;
  removalQueue.clear();
}

// The object stays in the list, hidden, until the next Update, so code still working with it or
// walking the list keeps a valid pointer. The queue is a set, so recycling twice still deletes
// once.
void GameMap::RecycleObject(GameMapObject* object) {
  if (!object) return;
  // Its cells leave with it now: the far-away position covers none of them.
  if (pathMapOn && object->index != -1) RemoveCells(object);
  object->visible = false;
  object->dragged = false;
  object->selected = false;
  object->x = kFarAway;
  object->y = kFarAway;
  object->className.clear();
  removalQueue.insert(object);
}

bool GameMap::IsQueuedForRemoval(const GameMapObject* object) const {
  // The cast only matches the set's key type; the object isn't changed.
  return removalQueue.count(const_cast<GameMapObject*>(object)) != 0;
}

// With duplicate names, the first in draw order wins.
GameMapObject* GameMap::FindByName(const std::string& name) const {
  for (GameMapObject* object : objects)
    if (object->name == name) return object;
  return nullptr;
}

// Takes the object out and puts it back where its layer and position belong. Layer 1 goes to the
// end and layer 2 behind the layer 2 objects at the front. Others go by y, then x: among (x, y)
// pairs (5, 10), (3, 20), (9, 20), (1, 30), a new (6, 20) first gets p = 3 from the larger y and f
// = 1 from the equal one, then p = 2, since 9 is the first x above 6. Call it after an object's
// layer or position changes.
void GameMap::UpdateZOrder(int32_t index) {
  if (!zOrderOn || objects.size() < 2) return;
  if (index < 0 || index >= static_cast<int32_t>(objects.size())) return;
  GameMapObject* o = objects[index];
  objects.erase(objects.begin() + index);
  // Covers the slots that closed up behind the old place; the call after the insertion covers
  // those from the new place on.
  Renumber(static_cast<size_t>(index));
  if (o->layer == 1) {
    objects.push_back(o);
    o->index = static_cast<int32_t>(objects.size()) - 1;
    return;
  }
  size_t p = objects.size();
  size_t f = objects.size();
  for (size_t i = 0; i < objects.size(); ++i) {
    const GameMapObject* other = objects[i];
    if (other->layer == 2) continue;
    if (o->layer == 2) {
      p = i;
      break;
    }
    if (other->y > o->y) {
      p = i;
      break;
    }
    if (other->y == o->y && f == objects.size()) f = i;
  }
  // Only objects with an equal y need the x comparison; if none has a larger x, p stays as the y
  // search left it.
  if (f != objects.size()) {
    const size_t last = std::min(p, objects.size() - 1);
    for (size_t i = f; i <= last; ++i) {
      if (objects[i]->x > o->x) {
        p = i;
        break;
      }
    }
  }
  objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(p), o);
  Renumber(p);
}

// The object's own test can accept the point at once; otherwise its surface decides, by pixel or
// by box, centred on the object's position.
bool GameMap::HitTest(int32_t sx, int32_t sy, GameMapObject* object) {
  if (!object || !object->visible) return false;
  if (object->HitTest(sx, sy)) return true;
  EngineSurface* surface = object->GetAnim()->GetSurface();
  if (!surface) return false;
  // Wide arithmetic: the pointer and the object may be at opposite ends of the range.
  const int64_t cx = MapToScreenX(object->x), cy = MapToScreenY(object->y);
  auto [w, h] = UiServices().SurfaceSize(surface);
  if (object->pixelTest) {
    // Screen point to surface pixel: centre 300, width 64 and sx = 290 give 290 - 300 + 32 = 22.
    const int64_t lx = int64_t{sx} - cx + w / 2, ly = int64_t{sy} - cy + h / 2;
    if (lx < 0 || ly < 0 || lx >= w || ly >= h) return false;
    return UiServices().SurfaceOpaqueAt(surface, static_cast<int32_t>(lx), static_cast<int32_t>(ly));
  }
  // The box includes both edges: centre 300 and width 64 accept 268 to 332.
  const int64_t hw = static_cast<uint32_t>(w) / 2, hh = static_cast<uint32_t>(h) / 2;
  return cx - hw <= sx && sx <= cx + hw && cy - hh <= sy && sy <= cy + hh;
}

int32_t GameMap::CountSelected() const {
  int32_t n = 0;
  for (const GameMapObject* object : objects) n += object->selected ? 1 : 0;
  return n;
}

// Null means none or more than one, so callers can't tell these apart from the result.
GameMapObject* GameMap::GetSelected() const {
  GameMapObject* found = nullptr;
  for (GameMapObject* object : objects) {
    if (!object->selected) continue;
    if (found) return nullptr;
    found = object;
  }
  return found;
}

void GameMap::UnselectAll() {
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i]->selected) objects[i]->SetSelected(false);
}

GameMapObject* GameMap::SelectAt(int32_t mx, int32_t my) {
  const int32_t sx = MapToScreenX(mx), sy = MapToScreenY(my);
  GameMapObject* found = nullptr;
  for (size_t i = 0; i < objects.size(); ++i) {
    GameMapObject* object = objects[i];
    if (!HitTest(sx, sy, object)) continue;
    object->SetSelected(true);
    // The flag is read back, so the search goes on when SetSelected leaves the object unselected.
    if (object->selected) {
      found = object;
      break;
    }
  }
  if (found && listener) listener->OnSelected(found);
  return found;
}

// Tests each object's position, not its picture, against the band in screen coordinates. Objects
// outside lose their selection, and the listener hears of it only when exactly one ends up
// selected.
void GameMap::SelectInRect() {
  GameMapObject* only = nullptr;
  int32_t count = 0;
  for (size_t i = 0; i < objects.size(); ++i) {
    GameMapObject* object = objects[i];
    const int32_t sx = MapToScreenX(object->x), sy = MapToScreenY(object->y);
    const bool inside = band.left <= sx && sx <= band.right && band.top <= sy && sy <= band.bottom;
    if (!inside) {
      if (object->selected) object->SetSelected(false);
      continue;
    }
    // A hidden object isn't newly selected, but one already selected inside the band still counts.
    if (!object->selected && object->visible) object->SetSelected(true);
    if (object->selected) {
      ++count;
      only = object;
    }
  }
  if (count == 1 && listener) listener->OnSelected(only);
}

// --- Mouse -----------------------------------------------------------------

void GameMap::OnLButtonDown(int32_t x, int32_t y) {
  if (!IsInView(ScreenToMapX(x), ScreenToMapY(y))) return;
  // OnLButtonUp ignores a release unless a press inside the view came first.
  armed = true;
  if (hovered && UiServices().CursorVisible()) {
    if (listener) listener->OnObjectLButtonDown(hovered, x, y);
    dragged = hovered;
    dragged->BeginDrag();
    return;
  }
  if (listener) listener->OnLButtonDown(x, y);
  if (bandEnabled && UiServices().CursorVisible()) {
    band = MapRect{x, y, x, y};
    bandActive = true;
  }
}

void GameMap::OnMouseMove(int32_t x, int32_t y) {
  if (!IsInView(ScreenToMapX(x), ScreenToMapY(y))) return;
  // A move starts the wait for the rest notice again.
  restCounter = 0;
  moved = true;
  // While a band is being drawn, only its moving corner follows the pointer; the hovered object
  // stays as it was.
  if (bandActive) {
    band.right = x;
    band.bottom = y;
    return;
  }
  if (UiServices().CursorVisible()) {
    hovered = nullptr;
    // Later objects are drawn over earlier ones, so the search from the end finds the topmost
    // first.
    for (size_t i = objects.size(); i-- > 0;) {
      GameMapObject* object = objects[i];
      if (!object->visible) continue;
      if (HitTest(x, y, object)) {
        hovered = object;
        if (listener) listener->OnObjectMouseMove(object, x, y);
        return;
      }
    }
  }
  if (listener) listener->OnMouseMove(x, y);
}

void GameMap::OnLButtonUp(int32_t x, int32_t y) {
  if (!IsInView(ScreenToMapX(x), ScreenToMapY(y)) || !armed) return;
  armed = false;
  // The drag ends before the click notice, so the listener sees the object already released.
  if (dragged) dragged->EndDrag();
  dragged = nullptr;
  if (hovered && UiServices().CursorVisible()) {
    if (listener) listener->OnObjectClick(hovered, x, y);
    bandActive = false;
    return;
  }
  const uint32_t w = static_cast<uint32_t>(band.right - band.left);
  const uint32_t h = static_cast<uint32_t>(band.bottom - band.top);
  // Travel below kClickTravel is a click and leaves the selection to the listener; without an
  // active band, height isn't considered.
  if (w < static_cast<uint32_t>(kClickTravel) && (h < static_cast<uint32_t>(kClickTravel) || !bandActive)) {
    band = MapRect{};
    bandActive = false;
    if (listener) listener->OnClick(x, y);
    return;
  }
  // Must run before the band is cleared, as it reads the band's edges.
  SelectInRect();
  band = MapRect{};
  bandActive = false;
}

void GameMap::OnRButtonDown(int32_t x, int32_t y) {
  if (!IsInView(ScreenToMapX(x), ScreenToMapY(y)) || !listener) return;
  if (hovered && UiServices().CursorVisible())
    listener->OnObjectRButtonDown(hovered, x, y);
  else
    listener->OnRButtonDown(x, y);
}

void GameMap::OnRButtonUp(int32_t x, int32_t y) {
  if (!IsInView(ScreenToMapX(x), ScreenToMapY(y)) || !listener) return;
  if (hovered && UiServices().CursorVisible())
    listener->OnObjectRButtonUp(hovered, x, y);
  else
    listener->OnRButtonUp(x, y);
}

void GameMap::OnMouseWheel(int32_t x, int32_t y, int32_t delta) {
  if (!IsInView(ScreenToMapX(x), ScreenToMapY(y)) || !listener) return;
  if (hovered)
    listener->OnObjectMouseWheel(hovered, x, y, delta);
  else
    listener->OnMouseWheel(x, y, delta);
}

// --- Step and frame --------------------------------------------------------

void GameMap::EdgeScroll() {
  auto [x, y] = UiServices().CursorPos();
  const int32_t W = UiServices().DisplayWidth(), H = UiServices().DisplayHeight();
  // Only the outermost pixels count: on a screen 800 wide, x = 0 and x = 799.
  const bool left = x == 0, right = x == W - 1, top = y == 0, bottom = y == H - 1;
  if (!(left || right || top || bottom)) return;
  const int32_t sx = scrollStepX, sy = scrollStepY;
  auto [cw, ch] = UiServices().CursorSize();
  int32_t dx = 0, dy = 0, cx = x, cy = y;
  // Corners come first; a single-edge branch would scroll along one axis only.
  if (left && top) {
    dx = -sx, dy = -sy;
  } else if (right && bottom) {
    // On the right and bottom the drawn cursor is moved in by its own size: x = 799 and a width of
    // 32 give 767.
    dx = sx, dy = sy, cx -= cw, cy -= ch;
  } else if (left && bottom) {
    dx = -sx, dy = sy, cy -= ch;
  } else if (right && top) {
    dx = sx, dy = -sy, cx -= cw;
  } else if (left) {
    dx = -sx;
  } else if (right) {
    dx = sx, cx -= cw;
  } else if (top) {
    dy = -sy;
  } else {
    dy = sy, cy -= ch;
  }
  UiServices().SetCursor("Data\\Images\\Cursors\\default.bmp", false);
  // Only the drawn cursor moves back inside the screen for the next frame; the real
  // pointer stays at the edge, so the view keeps scrolling while it rests there.
  if (cx != x || cy != y) UiServices().SetCursorPos(cx, cy);
  Scroll(dx, dy);
}

void GameMap::Update() {
  if (edgeScrollOn) EdgeScroll();

  std::set<GameMapObject*> queued;
  // Swapping lets removalQueue change during the loop, as RemoveAt does, without upsetting the
  // walk. Objects recycled from here on wait for the next update.
  queued.swap(removalQueue);
  for (GameMapObject* object : queued) {
    if (hovered == object) hovered = nullptr;
    if (dragged == object) dragged = nullptr;
    object->RemoveFromMap();
    delete object;
  }

  // The notice comes once per rest: if kRestUpdates were 3, three updates would count and the
  // fourth would notify. Clearing moved then holds it back until the pointer moves again.
  if (moved && restNoticeOn) {
    if (restCounter < kRestUpdates) {
      ++restCounter;
    } else {
      auto [mx, my] = UiServices().MousePoint();
      if (listener) {
        if (hovered)
          listener->OnObjectMouseRest(hovered, mx, my);
        else
          listener->OnMouseRest(mx, my);
      }
      moved = false;
      restCounter = 0;
    }
  }

  // An object recycled earlier in this pass has left the game: it thinks no more.
  for (size_t i = 0; i < objects.size(); ++i) {
    GameMapObject* object = objects[i];
    if (removalQueue.count(object)) continue;
    if (object->IsActive()) object->Think();
  }
  effects->Think();
}

void GameMap::DrawBand() {
  const int32_t w = band.right - band.left, h = band.bottom - band.top;
  if (!bandActive || w <= 0 || h <= 0) return;
  // Direct3D needs the opaque top byte, giving 0xFFD7C97E; otherwise the plain 0xD7C97E is used.
  const uint32_t colour = 0xD7C97Eu | (UiServices().DisplayUsesD3D() ? 0xFF000000u : 0u);
  UiServices().DrawFilledBox("GameMap_Selection", band.left, band.top, w, h, colour, 128, false);
}

// The order sets what covers what: hooks, objects, band, effects, then screen texts on top.
void GameMap::Draw() {
  // The tile layer is kept (grid, paths, file form) but never shown on screen.
  tilesChanged = false;
  if (drawHook1) drawHook1();
  if (drawHook2) drawHook2();
  const size_t count = objects.size();
  // Objects added while drawing wait for the next frame, and the second test stops the loop if the
  // list shrinks.
  for (size_t i = 0; i < count && i < objects.size(); ++i) objects[i]->DrawOnScreen();
  DrawBand();
  effects->Draw(this);
  screenTexts->Draw(this);
}

// --- Path map --------------------------------------------------------------

int32_t GameMap::PathColumns() const {
  // Only whole cells count: a width of 1000 with cells of 32 gives 31 columns, and the last 8
  // units have none.
  return gPathCellSize > 0 ? GetWidth() / gPathCellSize : 0;
}

int32_t GameMap::PathRows() const {
  return gPathCellSize > 0 ? GetHeight() / gPathCellSize : 0;
}

// Starts again from zero and counts the objects in the list, so it must follow a change of map or
// cell size.
void GameMap::RebuildPathMap() {
  const int32_t columns = std::max(PathColumns(), 0), rows = std::max(PathRows(), 0);
  pathCells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  for (GameMapObject* object : objects) AddCells(object);
}

// Each cell counts the objects covering it, so a cell shared by two stays occupied when one
// leaves. An object's cells must be removed before it moves and added again afterwards, or the
// counts drift.
void GameMap::ChangeCells(GameMapObject* object, int delta) {
  const int32_t columns = PathColumns(), rows = PathRows();
  // If the map or cell size has changed since the last rebuild, the indices wouldn't fit the
  // stored grid, so nothing is touched.
  if (pathCells.size() != static_cast<size_t>(std::max(columns, 0)) * std::max(rows, 0)) return;
  for (size_t i = 0; i < object->cellOffsets.size(); ++i) {
    auto [c, r] = object->GetCell(i);
    if (c < 0 || r < 0 || c >= columns || r >= rows) continue;
    // Cells are stored row by row: with 31 columns, column 2 of row 3 is 3 * 31 + 2 = 95.
    uint8_t& cell = pathCells[static_cast<size_t>(r) * columns + c];
    // The limits at 255 and 0 keep the byte from wrapping round, which would make a crowded cell
    // look free.
    if (delta > 0 && cell < 255) ++cell;
    if (delta < 0 && cell > 0) --cell;
  }
}

void GameMap::AddCells(GameMapObject* object) { ChangeCells(object, +1); }
void GameMap::RemoveCells(GameMapObject* object) { ChangeCells(object, -1); }

// Outside the grid the answer is 0, the same as for a free cell, so callers must check the bounds
// themselves.
uint8_t GameMap::PathCell(int32_t column, int32_t row) const {
  const int32_t columns = PathColumns(), rows = PathRows();
  if (column < 0 || row < 0 || column >= columns || row >= rows) return 0;
  const size_t i = static_cast<size_t>(row) * columns + column;
  return i < pathCells.size() ? pathCells[i] : 0;
}
