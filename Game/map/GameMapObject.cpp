// Map objects, their save record, the built-in kinds and the registry of user classes.
#include "GameMapObject.h"

#include "EngineLog.h"
#include "EnginePaths.h"
#include "EngineStream.h"
#include "EngineUtils.h"
#include "GameUiServices.h"
#include "GameMap.h"
#include "GameRecordIo.h"
#include "GameSkin.h"
#include "GameVar.h"
#include "SettingsFile.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Game\\GameMapObject";

uint32_t gObjectCounter = 0;
int32_t gPathCellSize = 24;
ClassRegistry* gClassRegistry = nullptr;

// Construction stores the map pointer but puts nothing into the map; that takes a later AddToMap.
// The object starts at the middle of the display.
GameMapObject::GameMapObject(GameMap* owner)
    : map(owner),
      anim(std::make_unique<GameAnim>()),
      x(UiServices().DisplayWidth() / 2),
      y(UiServices().DisplayHeight() / 2),
      cellWidth(gPathCellSize),
      cellHeight(gPathCellSize) {
  // Objects built while a map is read raise the counter too, and Load then replaces the generated
  // name with the stored one.
  ++gObjectCounter;
  name = "obj" + std::to_string(gObjectCounter);
}

GameMapObject::~GameMapObject() = default;

const std::string& GameMapObject::ClassName() {
  static const std::string kName = "GameMapObject";
  return kName;
}

const std::string& GameMapObject::GetClassName() const { return ClassName(); }
// The base class has no ancestors, so this false ends the Parent::IsDerivedFrom chain that
// GAME_MAP_OBJECT_KIND builds.
bool GameMapObject::IsDerivedFrom(const std::string&) const { return false; }
bool GameMapObject::Think() { return anim->Advance(); }

// The class name goes first because CreateFromStream needs it to pick a factory before Load reads
// the rest. The other fields must keep the same order as in Load. The skin path is not written,
// since Create binds the skin again from the class definition.
void GameMapObject::Save(EngineStream& stream) {
  WriteString(stream, className);
  WriteI32(stream, id);
  WriteFlag(stream, selected);
  WriteI32(stream, x);
  WriteI32(stream, y);
  WriteFlag(stream, visible);
  WriteString(stream, name);
  anim->Save(stream);
}

// Each read stands to the left of "&& ok", so a failure does not skip the later fields: they are
// still assigned, as zero, false or an empty name. The skin must be bound beforehand, because the
// animation checks its stored numbers against it.
bool GameMapObject::Load(EngineStream& stream) {
  bool ok = ReadI32(stream, id);
  ok = ReadFlag(stream, selected) && ok;
  ok = ReadI32(stream, x) && ok;
  ok = ReadI32(stream, y) && ok;
  ok = ReadFlag(stream, visible) && ok;
  ok = ReadStoredString(stream, name) && ok;
  return anim->Load(stream) && ok;
}

void GameMapObject::Draw(int32_t sx, int32_t sy) {
  if (visible) anim->Draw(sx, sy);
}

void GameMapObject::DrawOnScreen() {
  if (!visible || !map) return;
  anim->Draw(map->MapToScreenX(x), map->MapToScreenY(y));
}

void GameMapObject::LoadProperties(SettingsFile&) {}
bool GameMapObject::IsActive() { return true; }
void GameMapObject::SetSelected(bool) {}
bool GameMapObject::HitTest(int32_t, int32_t) { return false; }
void GameMapObject::SetId(int32_t newId) { id = newId; }

void GameMapObject::SetPosition(int32_t newX, int32_t newY) {
  // Only an object that has a place in the map (index not -1) occupies path cells.
  const bool cells = map && map->PathMapOn() && index != -1;
  // GetCell works from the current x and y, so the cells are removed before the move and added
  // after it.
  if (cells) map->RemoveCells(this);
  x = newX;
  y = newY;
  if (map) map->UpdateZOrder(index);
  if (cells) map->AddCells(this);
}

GameAnim* GameMapObject::GetAnim() { return anim.get(); }

void GameMapObject::SetSkin(const std::string& path) {
  skinPath = path;
  anim->Bind(path);
}

void GameMapObject::RemoveFromMap() {
  if (index != -1 && map) map->RemoveAt(index);
}

void GameMapObject::AddToMap() {
  if (map) map->AddObject(this);
}

void GameMapObject::BeginDrag() { dragged = true; }
void GameMapObject::EndDrag() { dragged = false; }
PropertySet* GameMapObject::GetProperties() { return nullptr; }

std::pair<int32_t, int32_t> GameMapObject::GetFrameSize() const {
  return {anim->frameWidth, anim->frameHeight};
}

// With 24-pixel cells, x = 100 gives column 4, and an offset of 1 makes it 5. A cell size of zero
// or less counts as 1, which avoids a division by zero. The caller keeps i below
// cellOffsets.size().
std::pair<int32_t, int32_t> GameMapObject::GetCell(size_t i) const {
  const uint32_t size = gPathCellSize > 0 ? static_cast<uint32_t>(gPathCellSize) : 1;
  const auto& offset = cellOffsets[i];
  return {static_cast<int32_t>(static_cast<uint32_t>(x) / size) + offset.first,
          static_cast<int32_t>(static_cast<uint32_t>(y) / size) + offset.second};
}

// The map is built on the first call, so registrations made during static initialisation find it
// ready whatever the order of the source files.
ClassFactoryMap& GetClassFactoryMap() {
  static ClassFactoryMap factories;
  return factories;
}

void ClassRegistry::Register(const std::string& name, const std::string& definition,
                             ClassFactory factory) {
  // A repeated name is only logged; the new record still replaces the old one.
  if (records_.count(name)) LogAt(kLogSource, __LINE__, "Class is already registered: ", name);
  records_[name] = ClassRecord{factory, name, definition};
}

const ClassRegistry::ClassRecord* ClassRegistry::Find(const std::string& name) const {
  auto it = records_.find(name);
  return it == records_.end() ? nullptr : &it->second;
}

// The caller owns the result. The skin is bound before the properties are read, so LoadProperties
// works on an object that already has its class name and animation.
GameMapObject* ClassRegistry::Create(GameMap* map, const std::string& name) const {
  const ClassRecord* record = Find(name);
  if (!record || !record->factory) {
    LogAt(kLogSource, __LINE__, "Class not found: ", name);
    return nullptr;
  }
  GameMapObject* object = record->factory(map);
  if (!object) return nullptr;
  object->className = name;
  object->SetSkin(record->definition);
  SettingsFile properties;
  properties.SetSeparator("=");
  // The property file is named after the class and lies in the folder part of the definition path;
  // if it does not load, the object keeps what its factory gave it.
  if (properties.Load(FolderOfPath(record->definition) + name + ".txt"))
    object->LoadProperties(properties);
  return object;
}

GameMapObject* ClassRegistry::CreateFromStream(GameMap* map, EngineStream& stream) const {
  std::string name;
  if (!ReadStoredString(stream, name)) return nullptr;
  GameMapObject* object = Create(map, name);
  if (!object) {
    LogAt(kLogSource, __LINE__, "Unknown object class -> cannot create instance of ", name);
    return nullptr;
  }
  // The record is applied last, over the values from the skin and the property file. An object
  // that fails here has not been added to the map, so it is deleted directly.
  if (!object->Load(stream)) {
    LogAt(kLogSource, __LINE__, "Object record is incomplete: ", name);
    delete object;
    return nullptr;
  }
  return object;
}
