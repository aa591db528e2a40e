// What starting a screen's music costs: the whole track is decoded into one looping buffer
// when the in-game screen or the main menu shows. The level-complete sound, decoded at
// every play, is the reference beside them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "EngineDSound.h"
#include "EngineLog.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace {

// The game plays music from its own folder only: the built tracks are copied beside the benchmark.
const std::string kMusic = "Data\\Sound\\Music\\";

void CopyTracks() {
  namespace fs = std::filesystem;
  const fs::path to = platform::ResolvePath("Data/Sound/Music");
  fs::create_directories(to);
  fs::copy(fs::path(PLINKAR_DIST_DIR) / "Data" / "Sound" / "Music", to, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

void StartMusic(benchmark::State& state, const std::string& file, bool music) {
  platform::ForceBackend(platform::Backend::Headless);
  platform::UseVirtualClock(true);
  if (!gLog) {
    CopyTracks();
    gLog = new EngineLog("log.txt");
  }
  EngineDSound sound(true);
  uint32_t trackMs = 0;
  for (auto _ : state) {
    sound.PlaySound(kMusic + file, music, music);  // decoded from the file each time
    if (sound.Channels().empty()) {
      state.SkipWithError(sound.Enabled() ? "nothing plays" : "no sound output");
      break;
    }
    trackMs = sound.Channels().back().duration;
    state.PauseTiming();
    sound.StopAll();  // empties the cache: the next play opens and decodes the file again
    state.ResumeTiming();
  }
  state.counters["track_ms"] = static_cast<double>(trackMs);
}

void BM_StartInPlayMusic(benchmark::State& state) { StartMusic(state, "plinkar2_theme.ogg", true); }
void BM_StartMenuMusic(benchmark::State& state) { StartMusic(state, "plinkar2_welcome.ogg", true); }
void BM_PlayLevelCompleteSound(benchmark::State& state) { StartMusic(state, "plinkar2_complete.ogg", false); }

}  // namespace

BENCHMARK(BM_StartInPlayMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartMenuMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayLevelCompleteSound)->Unit(benchmark::kMillisecond);
// Measure with --benchmark_min_time=2 or so: a start takes a tenth of a second or more.
BENCHMARK_MAIN();
