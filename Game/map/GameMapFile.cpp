// Map files: the body (counter, objects, tiles, properties) and the file with its checksum trailer.
#include <memory>

#include "EngineChecksum.h"
#include "EngineGameres.h"
#include "EngineLog.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameRecordIo.h"
#include "GameVar.h"
#include "platform/paths.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Game\\GameMap";

bool GameMap::Write(EngineStream& stream) {
  WriteU32(stream, gObjectCounter);
  // Only objects of a user class are saved: a record is read back by its class
  // name, so one without (an object recycled in this step, which only waits in the
  // vector for the next update, or one made without the registry) could never be
  // read and would take the whole map with it.
  auto saved = [this](const GameMapObject* object) {
    return !object->className.empty() && !IsQueuedForRemoval(object);
  };
  uint32_t kept = 0;
  for (const GameMapObject* object : objects) kept += saved(object) ? 1 : 0;
  WriteU32(stream, kept);
  for (GameMapObject* object : objects)
    if (saved(object)) object->Save(stream);
  WriteU32(stream, static_cast<uint32_t>(gridSize));
  WriteU32(stream, static_cast<uint32_t>(tilePaths.size()));
  for (const std::string& path : tilePaths) WriteString(stream, path);
  for (int32_t c = 0; c < gridSize; ++c)
    for (int32_t r = 0; r < gridSize; ++r) WriteI32(stream, tiles[static_cast<size_t>(c) * kMaxGrid + r]);
  properties->Save(stream);
  return true;
}

bool GameMap::SaveToFile(const std::string& path) {
  fileName = path;
  // The name comes from a console line or a script: like a load, a save stays inside the
  // program folder (no absolute name, drive or "..").
  if (!platform::IsSafeRelativeName(path)) {
    LogAt(kLogSource, __LINE__, "Error opening file: ", path);
    return false;
  }
  MemoryStream body;
  Write(body);
  // Built in memory and saved whole with its trailer through a temporary file, so
  // a failed save never leaves half a map behind nor certifies one.
  if (!body.IsOk() || !SaveWithChecksum(path, body.Data(), body.Size())) {
    LogAt(kLogSource, __LINE__, "Error opening file: ", path);
    return false;
  }
  return true;
}

bool GameMap::Read(EngineStream& stream) {
  const uint32_t oldCounter = gObjectCounter;
  uint32_t counter = 0, count = 0;
  if (!ReadU32(stream, counter) || !ReadU32(stream, count)) return false;

  // The old objects go before the first new one is made: an object may own global state
  // under its name (a moving block mirrors its properties as "<name>.<property>"), and an old
  // object's destructor must never erase what a new one of the same name has just set. The
  // new ones are held aside and put in place only when the whole body fits, so a bad record
  // leaves an empty map, never half of one.
  DeleteObjects();
  gObjectCounter = counter;
  std::vector<std::unique_ptr<GameMapObject>> loaded;
  auto fail = [&] {
    loaded.clear();
    gObjectCounter = oldCounter;
    return false;
  };
  for (uint32_t i = 0; i < count; ++i) {
    GameMapObject* object = gClassRegistry ? gClassRegistry->CreateFromStream(this, stream) : nullptr;
    if (!object) return fail();
    loaded.emplace_back(object);
  }
  uint32_t grid = 0, pathCount = 0;
  if (!ReadU32(stream, grid) || grid > static_cast<uint32_t>(kMaxGrid)) return fail();
  if (!ReadU32(stream, pathCount)) return fail();
  std::vector<std::string> paths;
  for (uint32_t i = 0; i < pathCount; ++i) {
    std::string path;
    if (!ReadStoredString(stream, path)) return fail();
    paths.push_back(std::move(path));
  }
  std::vector<int32_t> grid32(tiles.size(), 0);
  for (uint32_t c = 0; c < grid; ++c)
    for (uint32_t r = 0; r < grid; ++r)
      if (!ReadI32(stream, grid32[c * kMaxGrid + r])) return fail();
  PropertySet props;
  if (!props.Load(stream)) return fail();

  for (auto& object : loaded) object.release()->AddToMap();
  tilePaths = std::move(paths);
  tiles = std::move(grid32);
  SetGridSize(static_cast<int32_t>(grid));
  properties->ClearVariables();
  for (const auto& [name, value] : props.Variables()) properties->SetProperty(name, value);
  return true;
}

const char* GameMap::FileProblem(const std::string& name) {
  ResBuffer buffer;
  if (!gResManager || !gResManager->Extract(name, buffer) || !buffer.data) {
    FreeResBuffer(buffer);
    return "File not extracted: ";
  }
  const bool intact = buffer.size > 4 && VerifyBufferChecksum(buffer.data, buffer.size);
  FreeResBuffer(buffer);
  return intact ? nullptr : "File is corrupted: ";
}

void GameMap::LogFileProblem(const std::string& name) {
  if (const char* problem = FileProblem(name)) LogAt(kLogSource, __LINE__, problem, name);
}

bool GameMap::LoadFromFile(const std::string& name) {
  ResBuffer buffer;
  if (!gResManager || !gResManager->Extract(name, buffer) || !buffer.data) {
    FreeResBuffer(buffer);
    LogAt(kLogSource, __LINE__, "File not extracted: ", name);
    return false;
  }
  const bool intact = VerifyBufferChecksum(buffer.data, buffer.size);
  bool read = false;
  if (intact && buffer.size > 4) {
    MemoryStream body(buffer.data, buffer.size - 4);
    read = Read(body);
  }
  FreeResBuffer(buffer);
  if (!read) {
    LogAt(kLogSource, __LINE__, "File is corrupted: ", name);
    return false;
  }
  const uint32_t cx = static_cast<uint32_t>(GetWidth()) / 2, cy = static_cast<uint32_t>(GetHeight()) / 2;
  const uint32_t hw = static_cast<uint32_t>(viewWidth) / 2, hh = static_cast<uint32_t>(viewHeight) / 2;
  SetViewRect(static_cast<int32_t>(cx - hw), static_cast<int32_t>(cy - hh), static_cast<int32_t>(cx + hw),
              static_cast<int32_t>(cy + hh));
  tilesChanged = true;
  fileName = name;
  return true;
}
