// One game step of a full level (about 220 blocks) with 1, 10 and 100 balls, beside the same step without balls.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Ball.h"
#include "EngineDdraw.h"
#include "EngineGameres.h"
#include "EngineLog.h"
#include "EngineRgb.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameSkin.h"
#include "ModuleGlobals.h"
#include "ObjectKinds.h"
#include "SurfaceManager.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace {

// Times GameMap::Update on a generated level, with and without balls, so that the difference is
// what the balls cost. A single Bench, built on first use, writes the skins to a temporary folder
// and then sets up the engine globals; Level relies on its class registrations to create objects
// by name. Each benchmark builds its level outside the timed loop and steps that one map, so every
// iteration goes on from the state the last one left.
int32_t Proc(uint32_t w, uint32_t m, uint32_t wp, int32_t lp) { return platform::DefWindowProc(w, m, wp, lp); }

// A program folder of its own with the few pictures a level needs.
class Bench {
 public:
  Bench() {
    // mkdtemp replaces the X's in place, so this must be a writable array. The slash added to the
    // result lets Write append relative names directly.
    char tmpl[] = "/tmp/plinkar-bench-XXXXXX";
    folder_ = std::string(mkdtemp(tmpl)) + "/";
    platform::SetProgramFolder(folder_);
    Skin("Data/Objects/ball", 20, 20, true);
    Skin("Data/Objects/iron", 28, 14, false);
    Skin("Data/Objects/red", 28, 14, false);
    gLog = new EngineLog("log.txt");
    gResManager = new EngineResManager(true);
    gResManager->OpenPackages();
    gSkinManager = new SkinManager(true);
    gClassRegistry = new ClassRegistry();
    platform::WindowClass wc;
    wc.name = "ObjectBench";
    wc.proc = &Proc;
    platform::RegisterWindowClass(wc);
    platform::WindowDesc desc;
    desc.className = "ObjectBench";
    desc.width = 800;
    desc.height = 600;
    gMainWindow = platform::CreateWindow(desc);
    gDdraw = new EngineDdraw(gMainWindow);
    gDdraw->Setup(800, 600, 16, true, false);
    gSurfaceManager = new SurfaceManager();
    RegisterObjectKinds();
    gClassRegistry->Register("ball", "Data\\Objects\\ball", GetClassFactoryMap()["ball"]);
    // Level asks for the registered name, the first argument; the factory has a key of its own, so
    // "iron" is made by "iron_block".
    gClassRegistry->Register("iron", "Data\\Objects\\iron", GetClassFactoryMap()["iron_block"]);
  }
  // Bench is a static in TheBench, so the folder is removed only at program exit, after the last
  // benchmark.
  ~Bench() { std::filesystem::remove_all(folder_); }

  // A level: ten rows of twenty blocks and a floor of twenty more, so that no ball
  // is lost; BALLS balls in random directions below the rows.
  std::unique_ptr<GameMap> Level(int balls) {
    auto map = std::make_unique<GameMap>("", false);
    map->view = MapRect{0, 0, 600, 600};
    map->edgeScrollOn = false;
    map->restNoticeOn = false;
    map->zOrderOn = false;
    // Rows 0 to 9 stand at y 40 to 202 and row 10 is the floor at y 590; columns run from x 15 to
    // 585. Balls start in between, at y 240 to 560.
    for (int row = 0; row < 11; ++row)
      for (int col = 0; col < 20; ++col) Add(*map, "iron", 15 + 30 * col, row < 10 ? 40 + 18 * row : 590);
    // The fixed seed gives the same balls each time a level is built, and a larger count begins
    // with the same ones as a smaller count.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> angle(0.0, 6.28318530718), px(30.0, 570.0), py(240.0, 560.0);
    for (int i = 0; i < balls; ++i) {
      auto* ball = static_cast<Ball*>(Add(*map, "ball", static_cast<int32_t>(px(rng)), static_cast<int32_t>(py(rng))));
      const double a = angle(rng);
      ball->SetDirection(std::cos(a), std::sin(a));
    }
    return map;
  }

 private:
  static GameMapObject* Add(GameMap& map, const char* name, int32_t x, int32_t y) {
    GameMapObject* object = gClassRegistry->Create(&map, name);
    map.AddObject(object);
    object->SetPosition(x, y);
    return object;
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path path = folder_ + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
  void Skin(const std::string& folder, int32_t w, int32_t h, bool round) {
    Write(folder + "/anim", EncodeAnimFile({}, {}, 1));
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0x808080);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        // Distances are taken from pixel centres: with w = 20 the corner gives 180.5, above 100,
        // and is keyed, while x 0, y 9 gives 90.5 and stays grey. The radius comes from the width
        // alone, so a round skin needs w equal to h.
        const double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0;
        if (round && dx * dx + dy * dy > w * w / 4.0) pixels[static_cast<size_t>(y) * w + x] = 0xFF00FF;
      }
    pixels[0] = 0xFF00FF;
    Write(folder + "/00000.rgb", EncodeRgbFile(pixels.data(), w, h));
  }
  std::string folder_;
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

// The reference: the same level's step with every ball taken out.
void BM_LevelStepWithoutBalls(benchmark::State& state) {
  auto map = TheBench().Level(0);
  for (auto _ : state) map->Update();
}

void BM_LevelStep(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  auto map = TheBench().Level(balls);
  for (auto _ : state) map->Update();
  size_t left = 0;
  // The cast gives null for blocks, which then add 0; a ball that is no longer visible is not
  // counted either.
  for (GameMapObject* o : map->Objects()) left += dynamic_cast<Ball*>(o) && o->visible ? 1 : 0;
  state.counters["balls_left"] = static_cast<double>(left);
}

BENCHMARK(BM_LevelStepWithoutBalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Before anything asks for the platform's backend: no window system is wanted.
  setenv("PLINKAR_BACKEND", "headless", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
