// Map objects: the base of everything on the playfield, the built-in kinds and the user classes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class EngineStream;
class GameAnim;
class GameMap;
class PropertySet;
class SettingsFile;

// The global object counter: every constructor raises it and names its object
// "obj" + the new value; maps save it and restore it before reading objects.
extern uint32_t gObjectCounter;
// The size of one path-map cell in pixels (24 by default; the game sets 16).
extern int32_t gPathCellSize;

class GameMapObject {
 public:
  explicit GameMapObject(GameMap* map);
  virtual ~GameMapObject();
  GameMapObject(const GameMapObject&) = delete;
  GameMapObject& operator=(const GameMapObject&) = delete;

  static const std::string& ClassName();
  virtual const std::string& GetClassName() const;
  // True for proper ancestors only; IsKind also accepts the class itself.
  virtual bool IsDerivedFrom(const std::string& name) const;
  virtual bool Think();
  virtual void Save(EngineStream& stream);
  // Reads the record after its class name; false when the stream ran out.
  virtual bool Load(EngineStream& stream);
  virtual void Draw(int32_t x, int32_t y);
  virtual void DrawOnScreen();
  virtual void LoadProperties(SettingsFile& file);
  virtual bool IsActive();
  virtual void SetSelected(bool on);
  virtual bool HitTest(int32_t x, int32_t y);
  virtual void SetId(int32_t newId);
  virtual void SetPosition(int32_t newX, int32_t newY);
  virtual GameAnim* GetAnim();
  virtual void SetSkin(const std::string& path);
  virtual void RemoveFromMap();
  virtual void AddToMap();
  virtual void BeginDrag();
  virtual void EndDrag();
  virtual PropertySet* GetProperties();

  bool IsKind(const std::string& kind) const {
    return GetClassName() == kind || IsDerivedFrom(kind);
  }
  std::pair<int32_t, int32_t> GetFrameSize() const;
  std::pair<int32_t, int32_t> GetCell(size_t i) const;

  int32_t index = -1;
  int32_t id = 0;
  bool selected = false;
  bool pixelTest = true;
  GameMap* map;
  std::unique_ptr<GameAnim> anim;
  int32_t x, y;
  std::string skinPath;
  std::vector<std::pair<int32_t, int32_t>> cellOffsets{{0, 0}};
  int32_t cellWidth, cellHeight;
  int32_t layer = 0;
  bool dragged = false;
  std::string name;
  std::string className;
  bool visible = true;
};

// Declares the kind test members of a map-object class derived from PARENT.
#define GAME_MAP_OBJECT_KIND(Class, Parent)                                        \
  static const std::string& ClassName() {                                          \
    static const std::string kName = #Class;                                       \
    return kName;                                                                  \
  }                                                                                \
  const std::string& GetClassName() const override { return ClassName(); }         \
  bool IsDerivedFrom(const std::string& kindName) const override {                 \
    return kindName == Parent::ClassName() || Parent::IsDerivedFrom(kindName);     \
  }

// Built-in kinds: a lower-case script name and a factory for its objects.
using ClassFactory = GameMapObject* (*)(GameMap* map);
using ClassFactoryMap = std::map<std::string, ClassFactory>;
ClassFactoryMap& GetClassFactoryMap();

// User classes: a name from a class list, bound to a kind's factory and a
// definition path (its skin folder).
class ClassRegistry {
 public:
  struct ClassRecord {
    ClassFactory factory = nullptr;
    std::string className;
    std::string definition;
  };

  ClassRegistry() = default;
  void Register(const std::string& name, const std::string& definition, ClassFactory factory);
  // A new object of the user class, not yet in the map; null for an unknown name.
  GameMapObject* Create(GameMap* map, const std::string& name) const;
  // Reads a class name and the object's record; null (after two log lines) for
  // an unknown class, and also when the record ends early.
  GameMapObject* CreateFromStream(GameMap* map, EngineStream& stream) const;
  const ClassRecord* Find(const std::string& name) const;
  const std::map<std::string, ClassRecord>& Records() const { return records_; }

 private:
  std::map<std::string, ClassRecord> records_;
};

// Singleton: made by the module's start-up after the skins, deleted at shutdown; main thread only.
extern ClassRegistry* gClassRegistry;
