// Map files, skins with their "anim" files, console lines and scripts.
#include <algorithm>

#include "Common.h"
#include "EngineChecksum.h"
#include "EngineStream.h"
#include "FuzzEnv.h"
#include "FuzzTarget.h"
#include "GameConsole.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameSkin.h"
#include "GameVar.h"

namespace {

// Runs map, skin and console input through the engine, with a new Session for each input. Where a
// Registry is needed it is declared after the Session and so destroyed before it, which gives the
// loader a class registry and skin manager for just that run. The skin and console runs first
// write their bytes to a file, because those loaders take a path, while the map run reads from
// memory. The map seed comes from building a small map and writing it out.
GameMapObject* MakePlain(GameMap* map) { return new GameMapObject(map); }

// The framework's own kind under three user classes, as a class list would bind them.
struct Registry {
  Registry() {
    gClassRegistry = new ClassRegistry();
    gSkinManager = new SkinManager(false);
    // The three names share one factory, so an object of any of these classes is a plain
    // GameMapObject.
    for (const char* name : {"red", "blue", "ball"})
      gClassRegistry->Register(name, std::string("Data\\Objects\\") + name, &MakePlain);
  }
  // Also runs when a failure unwinds towards Guarded. The globals outlive the input, so they are
  // nulled and the variables cleared to keep one input from changing the next.
  ~Registry() {
    delete gClassRegistry;
    gClassRegistry = nullptr;
    delete gSkinManager;
    gSkinManager = nullptr;
    GetGlobalProperties().ClearVariables();
  }
};

void RunMap(const uint8_t* data, size_t size) {
  fuzz::Guarded([&] {
    fuzz::Session session;
    Registry registry;
    GameMap map("", false);
    MemoryStream stream(data, static_cast<uint32_t>(size));
    // Only a map that was read successfully is stepped and clicked.
    if (map.Read(stream)) {
      for (int i = 0; i < 3; ++i) map.Update();
      map.OnMouseMove(100, 100);
      map.SelectAt(300, 300);
    }
  });
}

std::vector<std::vector<uint8_t>> MapSeeds() {
  // Declared outside the guarded block: if building the map fails there, the result is one empty
  // seed.
  std::vector<uint8_t> seed;
  fuzz::Guarded([&] {
    fuzz::Session session;
    Registry registry;
    GameMap map("", false);
    for (const char* name : {"red", "ball"}) {
      GameMapObject* o = gClassRegistry->Create(&map, name);
      o->x = 120;
      o->y = 40;
      o->AddToMap();
    }
    map.Properties().SetProperty("env", "uw");
    map.gridSize = 2;
    map.tilePaths = {"Data\\Images\\Tiles\\t\\a.rgb"};
    MemoryStream body;
    map.Write(body);
    seed.assign(body.Data(), body.Data() + body.Size());
  });
  return {seed};
}

void RunSkin(const uint8_t* data, size_t size) {
  fuzz::Session::WriteFile("Data\\Objects\\fuzz\\anim", data, size);
  fuzz::Guarded([] {
    fuzz::Session session;
    Skin skin(false);
    skin.Load("Data\\Objects\\fuzz");
  });
}

std::vector<std::vector<uint8_t>> SkinSeeds() {
  return {EncodeAnimFile({0, 2, 5}, {{1, "fly"}, {2, "hit"}}, 7), EncodeAnimFile({0}, {}, 1)};
}

void RunConsole(const uint8_t* data, size_t size) {
  if (size > 4096) return;
  fuzz::Session::WriteFile("fuzz.con", data, size);
  fuzz::Guarded([&] {
    fuzz::Session session;
    Registry registry;
    GameConsole::SetQuitHandler([] {});
    GameConsole console;
    console.Execute("exec fuzz.con");
    std::string line(reinterpret_cast<const char*>(data), std::min<size_t>(size, 260));
    // The same text has already run from the file, so a first line starting with "exec" is not run
    // a second time here.
    if (line.rfind("exec", 0) != 0) console.Execute(line);
  });
}

std::vector<std::vector<uint8_t>> ConsoleSeeds() {
  return {fuzz::Bytes("loop 3\r\nSetVar a !(b)\r\nendloop\r\nstartrec\r\nendrec rec.con\r\n"),
          fuzz::Bytes("exec fuzz.con\r\n"), fuzz::Bytes("mp3getvolume\r\nclear\r\nfunc nothing 1 2\r\n")};
}

}  // namespace

PLINKAR_FUZZ_TARGET(maps, RunMap, MapSeeds);
PLINKAR_FUZZ_TARGET(skins, RunSkin, SkinSeeds);
PLINKAR_FUZZ_TARGET(console, RunConsole, ConsoleSeeds);
