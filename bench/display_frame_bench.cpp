// One whole frame of the display (erase, 150 sprites of 20 to 60 pixels, a line of text, present to the
// headless backend) against the floor: one plain copy of the frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "EngineDdraw.h"
#include "EngineLog.h"
#include "EngineRgb.h"
#include "ModuleGlobals.h"
#include "SurfaceManager.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

int32_t Proc(uint32_t w, uint32_t m, uint32_t wp, int32_t lp) { return platform::DefWindowProc(w, m, wp, lp); }

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size()));
}

// A round sprite with key-colour corners, like a ball or a bonus.
std::vector<uint32_t> Sprite(int size, uint32_t colour) {
  std::vector<uint32_t> p(static_cast<size_t>(size) * size, 0xFF00FF);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int dx = 2 * x - size + 1, dy = 2 * y - size + 1;
      if (dx * dx + dy * dy < size * size) p[static_cast<size_t>(y) * size + x] = colour + static_cast<uint32_t>(x + y);
    }
  return p;
}

// A program folder with five sprites and a small font, set up once per depth.
struct Scene {
  explicit Scene(int bpp) {
    platform::ForceBackend(platform::Backend::Headless);
    root = fs::temp_directory_path() / ("plinkar_frame_bench_" + std::to_string(bpp));
    fs::remove_all(root);
    fs::create_directories(root);
    platform::SetProgramFolder(root.string() + "/");
    for (int i = 0; i < 5; ++i) {
      int size = 20 + i * 10;
      auto px = Sprite(size, 0x204060u * static_cast<uint32_t>(i + 1));
      WriteBytes(root / "Data/Images" / ("s" + std::to_string(i) + ".rgb"), EncodeRgbFile(px.data(), size, size));
    }
    const char* strips[] = {"nums", "caps", "lcase", "symb"};
    const int cells[] = {10, 26, 26, 26};
    std::string desc;
    for (int s = 0; s < 4; ++s) {
      std::vector<uint32_t> px(static_cast<size_t>(cells[s]) * 10 * 14, 0xFF00FF);
      for (size_t i = 0; i < px.size(); ++i)
        if ((i % 10) > 1 && (i / (cells[s] * 10)) % 3) px[i] = 0xE0E0D0;
      WriteBytes(root / "Data/Images/Fonts" / (std::string(strips[s]) + ".rgb"),
                 EncodeRgbFile(px.data(), cells[s] * 10, 14));
      desc += std::string(strips[s]) + "=Data\\Images\\Fonts\\" + strips[s] + ".rgb\r\n";
    }
    desc += "sz_x=10\r\nsz_y=14\r\n";
    WriteBytes(root / "Data/Text/fonts/b.txt", std::vector<uint8_t>(desc.begin(), desc.end()));
    std::string list = "0=fonts\\b.txt\r\n";
    WriteBytes(root / "Data/Text/fonts.txt", std::vector<uint8_t>(list.begin(), list.end()));

    gLog = new EngineLog("log.txt");
    platform::RegisterWindowClass(platform::WindowClass{"FrameBench", 0, Proc});
    gMainWindow = platform::CreateWindow(platform::WindowDesc{"FrameBench", "bench", platform::style::Popup, 0, 0, 0, 100, 30});
    platform::SetHeadlessDesktopBpp(bpp);
    platform::InstallHeadlessPresenter();
    gSurfaceManager = new SurfaceManager;
    gDdraw = new EngineDdraw(gMainWindow);
    gDdraw->Setup(800, 600, static_cast<uint8_t>(bpp), true, false);
    gDdraw->cursorFile = "Data\\Images\\s0.rgb";
  }
  ~Scene() {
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

void WholeFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  if (!gDdraw->isReady) {
    state.SkipWithError("display not set up");
    return;
  }
  const std::string names[5] = {"Data\\Images\\s0.rgb", "Data\\Images\\s1.rgb", "Data\\Images\\s2.rgb",
                                "Data\\Images\\s3.rgb", "Data\\Images\\s4.rgb"};
  int frame = 0;
  for (auto _ : state) {
    gDdraw->EraseLocked(true);
    for (int i = 0; i < 150; ++i) {
      int x = (i * 97 + frame * 3) % 780 - 10, y = (i * 61 + frame) % 580 - 10;
      gDdraw->DrawSprite(x, y, names[i % 5], true, false, 0);
    }
    gDdraw->DrawText(0, 10, 10, "Score 123450  Lives 3  Level 7 of 20", false, 0);
    gDdraw->FlipLocked();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations());
}

// The floor: one copy of a whole frame of the same depth.
void FrameCopyFloor(benchmark::State& state) {
  size_t bytes = 800u * 600u * static_cast<size_t>(state.range(0) / 8);
  std::vector<uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(WholeFrame)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameCopyFloor)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
