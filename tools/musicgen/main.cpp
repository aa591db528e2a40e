// musicgen: composes the game's music tracks in code and writes them as Ogg Vorbis files.
//   musicgen OUTPUT_FOLDER            writes plinkar2_welcome.ogg, plinkar2_theme.ogg,
//                                     plinkar2_complete.ogg and plinkar2_gameover.ogg there
//   musicgen --report OUTPUT_FOLDER   the same, and prints each track's length and levels
// The tracks are composed and encoded side by side, one thread each.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Composer.h"
#include "OggEncoder.h"

namespace {

// Modest quality: the music is soft-edged and the data set stays small.
constexpr float kQuality = 0.2f;

struct Result {
  music::Rendered track;
  std::string error;
  double composeSeconds = 0, encodeSeconds = 0;
  size_t bytes = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const bool report = argc == 3 && std::strcmp(argv[1], "--report") == 0;
  if (argc != 2 && !report) {
    std::fprintf(stderr, "usage: musicgen [--report] OUTPUT_FOLDER\n");
    return 2;
  }
  std::string folder = argv[report ? 2 : 1];
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::vector<music::Song> songs = music::Songs();
  std::vector<Result> results(songs.size());
  std::vector<std::thread> workers;
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < songs.size(); ++i) {
    workers.emplace_back([&, i] {
      using Clock = std::chrono::steady_clock;
      const auto t0 = Clock::now();
      results[i].track = music::Perform(songs[i]);
      const auto t1 = Clock::now();
      const std::string path = folder + songs[i].file;
      if (EncodeOgg(path, results[i].track.pcm, 2, music::kRate, kQuality, 0x504B32, &results[i].error)) {
        std::error_code ec;
        results[i].bytes = static_cast<size_t>(std::filesystem::file_size(path, ec));
      }
      results[i].composeSeconds = std::chrono::duration<double>(t1 - t0).count();
      results[i].encodeSeconds = std::chrono::duration<double>(Clock::now() - t1).count();
    });
  }
  for (std::thread& w : workers) w.join();
  int status = 0;
  for (size_t i = 0; i < songs.size(); ++i)
    if (!results[i].error.empty()) {
      std::fprintf(stderr, "musicgen: %s: %s\n", songs[i].file, results[i].error.c_str());
      status = 1;
    }
  if (report) {
    std::printf("%-24s %8s %8s %8s %9s %8s %8s\n", "track", "seconds", "rms dB", "peak dB", "bytes", "compose", "encode");
    for (size_t i = 0; i < songs.size(); ++i)
      std::printf("%-24s %8.2f %8.1f %8.1f %9zu %7.2fs %7.2fs\n", songs[i].file, results[i].track.seconds,
                  results[i].track.rmsDb, results[i].track.peakDb, results[i].bytes, results[i].composeSeconds,
                  results[i].encodeSeconds);
    std::printf("all tracks in %.2f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return status;
}
