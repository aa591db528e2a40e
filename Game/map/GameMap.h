// The playfield map: tiles, objects in draw order, effects, screen texts, view, mouse notices.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class EngineStream;
class GameMapEffectLists;
class GameMapObject;
class MirroredPropertySet;
class ScreenTextLists;

// Receives the mouse notices of a map, in screen coordinates.
class GameMapListener {
 public:
  virtual void OnClick(int32_t x, int32_t y) {}
  virtual void OnLButtonDown(int32_t x, int32_t y) {}
  virtual void OnRButtonUp(int32_t x, int32_t y) {}
  virtual void OnRButtonDown(int32_t x, int32_t y) {}
  virtual void OnDblClick(int32_t x, int32_t y) {}
  virtual void OnMouseWheel(int32_t x, int32_t y, int32_t delta) {}
  virtual void OnMouseMove(int32_t x, int32_t y) {}
  // Sent once when the mouse has rested 48 updates after a move in the view.
  virtual void OnMouseRest(int32_t x, int32_t y) {}
  virtual void OnObjectClick(GameMapObject* object, int32_t x, int32_t y) {}
  virtual void OnObjectLButtonDown(GameMapObject* object, int32_t x, int32_t y) {}
  virtual void OnObjectRButtonUp(GameMapObject* object, int32_t x, int32_t y) {}
  virtual void OnObjectRButtonDown(GameMapObject* object, int32_t x, int32_t y) {}
  virtual void OnObjectDblClick(GameMapObject* object, int32_t x, int32_t y) {}
  virtual void OnObjectMouseWheel(GameMapObject* object, int32_t x, int32_t y, int32_t delta) {}
  virtual void OnObjectMouseMove(GameMapObject* object, int32_t x, int32_t y) {}
  virtual void OnObjectMouseRest(GameMapObject* object, int32_t x, int32_t y) {}
  virtual void OnSelected(GameMapObject* object) {}
  virtual ~GameMapListener() = default;
};

struct MapRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class GameMap {
 public:
  static constexpr int32_t kMaxGrid = 100;
  static constexpr uint32_t kRestUpdates = 48;
  static constexpr int32_t kClickTravel = 24;
  static constexpr int32_t kFarAway = 0x40000000;

  GameMap(const std::string& tileSet, bool pathMap);
  ~GameMap();
  GameMap(const GameMap&) = delete;
  GameMap& operator=(const GameMap&) = delete;

  // View and size.
  void InitView();
  void CenterView();
  void SetViewRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void SetViewSize(int32_t width, int32_t height);
  void SetRubberBand(bool on);
  void SetGridSize(int32_t n);
  int32_t GetGridSize() const { return gridSize; }
  int32_t GetWidth() const;
  int32_t GetHeight() const;
  std::pair<int32_t, int32_t> PointToTile(int32_t px, int32_t py) const;
  std::pair<int32_t, int32_t> TileToPoint(int32_t column, int32_t row) const;
  bool IsInView(int32_t mx, int32_t my) const;
  bool Scroll(int32_t dx, int32_t dy);
  int32_t ScreenToMapX(int32_t sx) const { return sx + view.left; }
  int32_t ScreenToMapY(int32_t sy) const { return sy + view.top; }
  // A position read from a file or a console line may lie anywhere in the 32-bit range:
  // screen positions are kept to half of it, which leaves room for an image's size.
  int32_t MapToScreenX(int32_t mx) const { return ToScreen(static_cast<int64_t>(mx) - view.left); }
  int32_t MapToScreenY(int32_t my) const { return ToScreen(static_cast<int64_t>(my) - view.top); }
  static int32_t ToScreen(int64_t v) {
    return static_cast<int32_t>(v < INT32_MIN / 2 ? INT32_MIN / 2 : v > INT32_MAX / 2 ? INT32_MAX / 2 : v);
  }

  // Objects. The map owns every object in its vector.
  void AddObject(GameMapObject* object);
  void RemoveAt(int32_t index);
  void DeleteAt(int32_t index);
  void DeleteObjects();
  // Hides the object and deletes it at the start of the next Update.
  void RecycleObject(GameMapObject* object);
  bool IsQueuedForRemoval(const GameMapObject* object) const;
  GameMapObject* FindByName(const std::string& name) const;
  void UpdateZOrder(int32_t index);
  bool HitTest(int32_t sx, int32_t sy, GameMapObject* object);
  int32_t CountSelected() const;
  GameMapObject* GetSelected() const;
  void UnselectAll();
  GameMapObject* SelectAt(int32_t mx, int32_t my);
  void SelectInRect();
  const std::vector<GameMapObject*>& Objects() const { return objects; }

  // Mouse input in screen coordinates.
  void OnLButtonDown(int32_t x, int32_t y);
  void OnLButtonUp(int32_t x, int32_t y);
  void OnRButtonDown(int32_t x, int32_t y);
  void OnRButtonUp(int32_t x, int32_t y);
  void OnMouseMove(int32_t x, int32_t y);
  void OnMouseWheel(int32_t x, int32_t y, int32_t delta);

  void Update();
  void Draw();

  // Map files: the body, and the file with its checksum trailer.
  bool SaveToFile(const std::string& path);
  bool Write(EngineStream& stream);
  bool LoadFromFile(const std::string& name);
  // Why the file NAME would not load, in the words a failed load logs ("File not extracted: ",
  // "File is corrupted: "); nullptr when it is there and arrives whole. Reads it into no map.
  static const char* FileProblem(const std::string& name);
  // Logs FileProblem(NAME) with the name, as a failed load of it does.
  static void LogFileProblem(const std::string& name);
  // Replaces the content by the body read from the stream; a body that ends
  // early, names an unknown class or does not fit leaves the map unchanged.
  bool Read(EngineStream& stream);

  // The path map: one counter per cell of the objects covering it.
  bool PathMapOn() const { return pathMapOn; }
  void AddCells(GameMapObject* object);
  void RemoveCells(GameMapObject* object);
  uint8_t PathCell(int32_t column, int32_t row) const;
  int32_t PathColumns() const;
  int32_t PathRows() const;

  ScreenTextLists& Texts() { return *screenTexts; }
  GameMapEffectLists& Effects() { return *effects; }
  MirroredPropertySet& Properties() { return *properties; }

  std::vector<int32_t> tiles;  // kMaxGrid * kMaxGrid, column * kMaxGrid + row
  int32_t tileWidth = 0, tileHeight = 0;
  int32_t gridSize = 0;
  std::vector<GameMapObject*> objects;
  std::set<GameMapObject*> removalQueue;
  MapRect view;
  std::vector<std::string> tilePaths;
  int32_t viewWidth, viewHeight;
  GameMapObject* hovered = nullptr;
  GameMapObject* dragged = nullptr;
  uint32_t restCounter = 0;
  bool moved = false;
  bool tilesChanged = true;
  bool armed = false;
  bool bandActive = false;
  MapRect band;
  GameMapListener* listener = nullptr;
  std::string fileName;
  bool bandEnabled = true;
  int32_t scrollStepX, scrollStepY;
  std::vector<uint8_t> pathCells;
  bool pathMapOn;
  std::unique_ptr<ScreenTextLists> screenTexts;
  std::unique_ptr<GameMapEffectLists> effects;
  std::unique_ptr<MirroredPropertySet> properties;
  bool edgeScrollOn = true;
  bool restNoticeOn = true;
  bool zOrderOn = true;
  void (*drawHook1)() = nullptr;
  void (*drawHook2)() = nullptr;

 private:
  void ForgetObject(GameMapObject* object);
  void Renumber(size_t from);
  void RebuildPathMap();
  void ChangeCells(GameMapObject* object, int delta);
  void EdgeScroll();
  void DrawBand();
};
