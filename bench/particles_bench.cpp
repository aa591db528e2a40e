// A field full of effects (40 sparkle bursts, 40 fire trails, 20 smoke puffs: about 300 particles),
// thought and drawn once, against the reference: the same number of sprites drawn straight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "EngineDdraw.h"
#include "EngineLog.h"
#include "EngineRandom.h"
#include "EngineRgb.h"
#include "FireParticles.h"
#include "GameMap.h"
#include "GameMapEffect.h"
#include "ModuleGlobals.h"
#include "Particle.h"
#include "ParticleFolders.h"
#include "SmokeParticles.h"
#include "SparkleParticles.h"
#include "SurfaceManager.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

// Compares a frame of particle effects with the same kind of sprites drawn directly by name. Each
// benchmark builds a Scene, which writes the pictures and sets up the engine globals, then fills a
// GameMap through Refill. The effects benchmark refills, thinks and draws in its timed loop; the
// reference uses its map only to learn how many particles to match, then calls DrawSprite that
// often. Both report sprites as items, so their rates can be compared directly.
int32_t Proc(uint32_t w, uint32_t m, uint32_t wp, int32_t lp) { return platform::DefWindowProc(w, m, wp, lp); }

// The four fading stages of every particle folder: small keyed dots.
struct Scene {
  // The library may call a benchmark function several times to settle the iteration count, and
  // each call makes its own Scene, so the globals and files set up here must be cleared again by
  // the destructor.
  Scene() {
    platform::ForceBackend(platform::Backend::Headless);
    root = fs::temp_directory_path() / "plinkar_particles_bench";
    // The folder name is fixed, so leftovers of an interrupted run are cleared first.
    fs::remove_all(root);
    for (const char* folder : {"Sparkle", "Fire1", "Smoke1", "Fireball"})
      for (int stage = 0; stage < 4; ++stage) {
        // Stages 0 to 3 are 8, 7, 6 and 5 pixels square.
        const int size = 8 - stage;
        std::vector<uint32_t> px(static_cast<size_t>(size) * size, 0xE0C080u);
        px[0] = 0xFF00FF;
        const fs::path p = root / "Data/Images/Particles" / folder / ("0000" + std::to_string(stage) + ".rgb");
        fs::create_directories(p.parent_path());
        const std::vector<uint8_t> bytes = EncodeRgbFile(px.data(), size, size);
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
      }
    platform::SetProgramFolder(root.string() + "/");
    gLog = new EngineLog("log.txt");
    platform::RegisterWindowClass(platform::WindowClass{"ParticlesBench", 0, Proc});
    gMainWindow = platform::CreateWindow(
        platform::WindowDesc{"ParticlesBench", "bench", platform::style::Popup, 0, 0, 0, 100, 30});
    platform::SetHeadlessDesktopBpp(16);
    platform::InstallHeadlessPresenter();
    gSurfaceManager = new SurfaceManager;
    gDdraw = new EngineDdraw(gMainWindow);
    gDdraw->Setup(800, 600, 16, true, false);
    AddGameParticleFolders();
  }
  // Takes things down in the reverse of the order they were made: particle folders and images,
  // display, surfaces, log, and the files last.
  ~Scene() {
    ClearParticleFolders();
    ForgetParticleImages();
    delete gDdraw;
    gDdraw = nullptr;
    delete gSurfaceManager;
    gSurfaceManager = nullptr;
    delete gLog;
    gLog = nullptr;
    fs::remove_all(root);
  }
  fs::path root;
};

// Keeps the field full: what finished is made again, as play would.
void Refill(GameMap& map) {
  while (map.Effects().Front().size() < 100) {
    // The kind follows the current length of the list, not what has finished: a full run from
    // empty gives 40 sparkles, 40 fires and 20 smokes, but from 97 effects it adds two fires and
    // one smoke. The loop ends only because Add lengthens the list that Front returns.
    const int32_t i = static_cast<int32_t>(map.Effects().Front().size());
    if (i % 5 < 2) {
      ParticleSettings s;
      s.x = 20 + i * 5;
      s.y = 300;
      s.count = 5;
      s.directionY = -10;
      map.Effects().Add(new SparkleParticles(s));
    } else if (i % 5 < 4) {
      EmitterSettings s;
      s.x = 20 + i * 5;
      s.y = 400;
      s.folderIndex = kFireballFolder;
      s.count = 1;
      s.directionY = 100;
      s.startLife = 200;
      map.Effects().Add(new FireParticles(s));
    } else {
      SmokeSettings s;
      s.x = 20 + i * 5;
      s.y = 500;
      s.count = 3;
      s.directionY = -1;
      map.Effects().Add(new SmokeParticles(s));
    }
  }
}

size_t ParticleCount(GameMap& map) {
  size_t n = 0;
  for (GameMapEffect* e : map.Effects().Front())
    if (auto* p = dynamic_cast<ParticleSystem*>(e)) n += p->particles.size();
  return n;
}

void EffectsThinkAndDraw(benchmark::State& state) {
  Scene scene;
  if (!gDdraw->IsReady()) {
    state.SkipWithError("display not set up");
    return;
  }
  // Declared after the scene, so the map is destroyed first, while the display and surface globals
  // still exist.
  GameMap map("", false);
  ResetRandom();
  Refill(map);
  map.Effects().Think();
  size_t particles = 0;
  for (auto _ : state) {
    // Refilling and counting happen inside the timed loop, so their cost is part of the figure.
    Refill(map);
    map.Effects().Think();
    map.Effects().Draw(&map);
    particles += ParticleCount(map);
  }
  state.SetItemsProcessed(static_cast<int64_t>(particles));
}

// The reference: as many sprites of the same images, drawn straight by name.
void SpritesStraight(benchmark::State& state) {
  Scene scene;
  if (!gDdraw->IsReady()) {
    state.SkipWithError("display not set up");
    return;
  }
  GameMap map("", false);
  ResetRandom();
  Refill(map);
  map.Effects().Think();
  // Taken once, after the same reset, refill and first Think as in the other benchmark, so the
  // count stays constant through the loop.
  const size_t n = ParticleCount(map);
  const std::string name = "Data\\Images\\Particles\\Sparkle\\00001.rgb";
  size_t drawn = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i)
      gDdraw->DrawSprite(static_cast<int32_t>(20 + i % 500), static_cast<int32_t>(300 + i % 200), name, true, true, 200);
    drawn += n;
  }
  state.SetItemsProcessed(static_cast<int64_t>(drawn));
}

BENCHMARK(EffectsThinkAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpritesStraight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
