// One whole frame of a busy level (erase, 150 sprites of 20 to 60 pixels, a line of text, the cursor,
// presented through the SDL presenter the real backend uses) on both display paths, beside an
// SDL-only frame of the same work and the floor: one plain copy of the frame. Before timing, the
// quad path's frame must show the same colours as the plain path's, and the SDL frame the same
// pixels. SDL runs on its offscreen driver here, so no display is needed; pacing is off, so the
// figures are the work of a frame, not the display's rate. The CPU column is the game thread's;
// proc_cpu_us beside it is the whole process's per frame, the presenter's render thread included.
// The unshown frames are the same frames handed to a presenter that drops them: the drawing half.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "EngineD3DTester.h"
#include "EngineDdraw.h"
#include "EngineFont.h"
#include "EngineLog.h"
#include "EngineRgb.h"
#include "EngineSurface.h"
#include "ModuleGlobals.h"
#include "SurfaceManager.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/present.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 800, kH = 600;
const char* const kText = "Score 123450  Lives 3  Level 7 of 20";
const std::string kNames[5] = {"Data\\Images\\s0.rgb", "Data\\Images\\s1.rgb", "Data\\Images\\s2.rgb",
                               "Data\\Images\\s3.rgb", "Data\\Images\\s4.rgb"};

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

// The program folder (five sprites and a small font) and the one window, made once.
fs::path ProgramFolder() {
  static fs::path root = [] {
    fs::path r = fs::temp_directory_path() / "plinkar_frame_bench";
    fs::remove_all(r);
    for (int i = 0; i < 5; ++i) {
      int size = 20 + i * 10;
      auto px = Sprite(size, 0x204060u * static_cast<uint32_t>(i + 1));
      WriteBytes(r / "Data/Images" / ("s" + std::to_string(i) + ".rgb"), EncodeRgbFile(px.data(), size, size));
    }
    const char* strips[] = {"nums", "caps", "lcase", "symb"};
    const int cells[] = {10, 26, 26, 26};
    std::string desc;
    for (int s = 0; s < 4; ++s) {
      std::vector<uint32_t> px(static_cast<size_t>(cells[s]) * 10 * 14, 0xFF00FF);
      for (size_t i = 0; i < px.size(); ++i)
        if ((i % 10) > 1 && (i / (cells[s] * 10)) % 3) px[i] = 0xE0E0D0;
      WriteBytes(r / "Data/Images/Fonts" / (std::string(strips[s]) + ".rgb"),
                 EncodeRgbFile(px.data(), cells[s] * 10, 14));
      desc += std::string(strips[s]) + "=Data\\Images\\Fonts\\" + strips[s] + ".rgb\r\n";
    }
    desc += "sz_x=10\r\nsz_y=14\r\n";
    // The quad path starts only after its self-test has drawn the game's own picture.
    fs::copy_file(fs::path(PLINKAR_DIST_DIR) / "Data/img.bmp", r / "Data/img.bmp");
    WriteBytes(r / "Data/Text/fonts/b.txt", std::vector<uint8_t>(desc.begin(), desc.end()));
    std::string list = "0=fonts\\b.txt\r\n";
    WriteBytes(r / "Data/Text/fonts.txt", std::vector<uint8_t>(list.begin(), list.end()));
    return r;
  }();
  return root;
}

uint32_t Window() {
  static uint32_t window = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::ForceBackend(platform::Backend::Sdl);
    platform::SetFramePacing(false);
    platform::SetProgramFolder(ProgramFolder().string() + "/");
    gLog = new EngineLog("log.txt");
    platform::RegisterWindowClass(platform::WindowClass{"FrameBench", 0, Proc});
    return platform::CreateWindow(
        platform::WindowDesc{"FrameBench", "bench", platform::style::Popup, 0, 0, 0, kW, kH});
  }();
  return window;
}

// The display set up at a depth, on the quad path or the plain one.
struct Scene {
  Scene(int bpp, bool quad) {
    gMainWindow = Window();
    platform::SetHeadlessDesktopBpp(bpp);
    gSurfaceManager = new SurfaceManager;
    gDdraw = new EngineDdraw(gMainWindow);
    gDdraw->Setup(kW, kH, static_cast<uint8_t>(bpp), true, quad);
    gDdraw->cursor.file = kNames[0];
    gDdraw->cursor.pointer = POINT{400, 300};
    ok = gDdraw->IsReady() && (gDdraw->D3d() != nullptr) == quad;
  }
  ~Scene() {
    delete gDdraw;
    gDdraw = nullptr;
    delete gSurfaceManager;
    gSurfaceManager = nullptr;
  }
  bool ok = false;
};

void Position(int i, int frame, int* x, int* y) {
  *x = (i * 97 + frame * 3) % 780 - 10;
  *y = (i * 61 + frame) % 580 - 10;
}

void OurFrame(int frame) {
  gDdraw->EraseLocked(true);
  for (int i = 0; i < 150; ++i) {
    int x, y;
    Position(i, frame, &x, &y);
    gDdraw->DrawSprite(x, y, kNames[i % 5], true, false, 0);
  }
  gDdraw->DrawText(0, 10, 10, kText, false, 0);
  gDdraw->FlipLocked();
}

// The colours of the drawing buffer (what the window shows), row by row.
std::vector<uint32_t> Colours(const uint8_t* bits, int pitch, int bpp) {
  std::vector<uint32_t> out;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint32_t v = 0;
      std::memcpy(&v, bits + y * pitch + x * (bpp / 8), bpp / 8);
      out.push_back(bpp == 32 ? v & 0xFFFFFFu : v);
    }
  return out;
}

std::vector<uint32_t> OurColours(int bpp) {
  const platform::Surface& b = *gDdraw->BackBuffer();
  return Colours(b.Data(), b.Pitch(), bpp);
}

// The process's CPU time so far, every thread counted.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs FRAME once per iteration and reports the process's CPU per frame beside the thread's.
template <class F>
void TimeFrames(benchmark::State& state, F frame) {
  const double start = ProcessSeconds();
  for (auto _ : state) frame();
  const double spent = ProcessSeconds() - start;
  state.SetItemsProcessed(state.iterations());
  if (state.iterations() > 0)
    state.counters["proc_cpu_us"] = spent * 1e6 / static_cast<double>(state.iterations());
}

// The same frame as an SDL program would draw it: SDL surfaces of the same pictures with
// run-length coded keys, the clear as one memset (SDL_FillRect's wide stores bypass the cache
// and would make SDL look slower than it is), SDL_BlitSurface, and the frame copied row by row
// out of the drawing buffer as our presenter copies it. Built from a scene whose first frame
// has cut the glyphs.
struct SdlFrame {
  SDL_Surface* frame = nullptr;
  std::vector<uint8_t> shown;
  std::map<std::string, SDL_Surface*> pictures;
  int bpp;

  explicit SdlFrame(int bits) : bpp(bits) {
    const uint32_t format = bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, bits, format);
    shown.resize(static_cast<size_t>(kW) * kH * static_cast<size_t>(bits / 8));
    for (const auto& [name, s] : gSurfaceManager->surfaces) {
      if (!s->surface) continue;
      SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, s->imageWidth, s->imageHeight, bits, format);
      for (int y = 0; y < s->imageHeight; ++y)
        std::memcpy(static_cast<uint8_t*>(p->pixels) + y * p->pitch, s->surface->Data() + y * s->surface->Pitch(),
                    static_cast<size_t>(s->imageWidth) * (bits / 8));
      SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
      SDL_SetColorKey(p, SDL_TRUE, s->keyColor);
      SDL_SetSurfaceRLE(p, 1);
      pictures[name] = p;
    }
  }
  ~SdlFrame() {
    for (auto& [name, p] : pictures) SDL_FreeSurface(p);
    SDL_FreeSurface(frame);
  }
  void Blit(const std::string& name, int x, int y) {
    auto it = pictures.find(name);
    if (it == pictures.end()) return;
    SDL_Rect d{x, y, it->second->w, it->second->h};
    SDL_BlitSurface(it->second, nullptr, frame, &d);
  }
  // The text laid out as the game's fonts lay it out.
  void Text(int x, int y, const char* text) {
    EngineFont& f = gDdraw->Fonts()->At(0);
    for (const char* c = text; *c; ++c) {
      if (*c == ' ') {
        x += f.cellWidth;
        continue;
      }
      GlyphPlace g = GlyphIndex(*c);
      if (g.glyph < 0) continue;
      const int w = f.glyphs[g.glyph].width, diff = f.cellWidth - w;
      const int half = diff >= 0 ? diff / 2 : -((-diff + 1) / 2);
      char name[32];
      std::snprintf(name, sizeof name, "ch%d%c", f.fontIndex, *c);
      Blit(name, x - half, y + (g.group == 1 ? f.digitOffset : 0));
      x += w;
    }
  }
  void Draw(int n) {
    std::memset(frame->pixels, 0, static_cast<size_t>(frame->pitch) * kH);
    for (int i = 0; i < 150; ++i) {
      int x, y;
      Position(i, n, &x, &y);
      Blit(kNames[i % 5], x, y);
    }
    Text(10, 10, kText);
    Blit(kNames[0], gDdraw->cursor.position.x, gDdraw->cursor.position.y);
    const size_t row = static_cast<size_t>(kW) * static_cast<size_t>(bpp / 8);
    for (int y = 0; y < kH; ++y)
      std::memcpy(&shown[static_cast<size_t>(y) * row], static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch,
                  row);
    benchmark::DoNotOptimize(shown.data());
  }
};

void WholeFrame(benchmark::State& state, bool quad, bool shown = true) {
  const int bpp = static_cast<int>(state.range(0));
  std::vector<uint32_t> plain;
  if (quad) {  // the quad path must show what the plain path shows
    Scene scene(bpp, false);
    OurFrame(0);
    plain = OurColours(bpp);
  }
  Scene scene(bpp, quad);
  if (!scene.ok) {
    state.SkipWithError("display not set up on that path");
    return;
  }
  OurFrame(0);
  if (quad && OurColours(bpp) != plain) {
    state.SkipWithError("the quad path's frame differs from the plain path's");
    return;
  }
  // Unshown: the presenter that drops every frame stands in for the SDL one for the timing,
  // which leaves the drawing half of the frame.
  platform::Presenter* presenter = &platform::CurrentPresenter();
  if (!shown) platform::InstallPresenter(nullptr);
  int frame = 0;
  TimeFrames(state, [&] { OurFrame(frame++); });
  if (!shown) platform::InstallPresenter(presenter);
}

void PlainPath(benchmark::State& state) { WholeFrame(state, false); }
void QuadPath(benchmark::State& state) { WholeFrame(state, true); }
void PlainUnshown(benchmark::State& state) { WholeFrame(state, false, false); }
void QuadUnshown(benchmark::State& state) { WholeFrame(state, true, false); }

void SdlOnly(benchmark::State& state) {
  const int bpp = static_cast<int>(state.range(0));
  Scene scene(bpp, false);
  if (!scene.ok) {
    state.SkipWithError("display not set up");
    return;
  }
  OurFrame(0);  // loads the pictures and cuts the glyphs the SDL frame copies
  OurFrame(0);
  SdlFrame sdl(bpp);
  sdl.Draw(0);
  if (Colours(static_cast<uint8_t*>(sdl.frame->pixels), sdl.frame->pitch, bpp) != OurColours(bpp)) {
    state.SkipWithError("the SDL frame differs from ours");
    return;
  }
  int frame = 0;
  TimeFrames(state, [&] { sdl.Draw(frame++); });
}

// The quad path's self-test, as every start with it switched on runs it: its own display
// objects, a clear and five quads of a 1024 x 512 texture over a 640 x 480 buffer.
void SelfTest(benchmark::State& state) {
  platform::SetHeadlessDesktopBpp(static_cast<int>(state.range(0)));
  const uint32_t window = Window();
  for (auto _ : state) {
    D3DTester tester;
    if (!tester.TestD3D(window, nullptr)) {
      state.SkipWithError("the self-test failed");
      return;
    }
  }
}

// The floor: one copy of a whole frame of the same depth.
void FrameCopyFloor(benchmark::State& state) {
  size_t bytes = static_cast<size_t>(kW) * kH * static_cast<size_t>(state.range(0) / 8);
  std::vector<uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// The quad path exists at 32 bits only (a 16-bit display turns it off).
BENCHMARK(PlainPath)->Name("WholeFrame/plain")->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond);
BENCHMARK(QuadPath)->Name("WholeFrame/quad")->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainUnshown)->Name("WholeFrame/plain_unshown")->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond);
BENCHMARK(QuadUnshown)->Name("WholeFrame/quad_unshown")->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlOnly)->Name("WholeFrame/sdl_only")->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond);
BENCHMARK(SelfTest)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameCopyFloor)->Arg(16)->Arg(32)->ArgName("bits")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete gLog;
  gLog = nullptr;
  std::error_code ec;
  fs::remove_all(ProgramFolder(), ec);
  return 0;
}
