// Every fuzz target runs its seeds and each input a fuzzer once found failing
// (fuzz/regressions/<target>/): the sanitizer build of the suite checks them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzTarget.h"

namespace {

// A file that can't be opened gives an empty vector, just as an empty file does.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The list is kept by hand: a loader gone from Targets() fails here under its own name, while a
// target that is not listed passes unnoticed.
TEST(FuzzTargets, EveryLoaderHasATarget) {
  std::vector<std::string> names;
  for (const fuzz::Target& t : fuzz::Targets()) names.push_back(t.name);
  for (const char* want : {"bestplayers", "bitmaps", "console", "demos", "fonts", "images", "inputscripts", "maps",
                           "ogg", "packages", "progress", "properties", "settings", "skins", "texts", "unpack",
                           "usersettings", "wav"})
    EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want;
}

// The sound targets start from the game's own music and effects, made by its tools.
TEST(FuzzTargets, TheSoundTargetsStartFromTheGamesOwnSounds) {
  for (const fuzz::Target& t : fuzz::Targets()) {
    const std::string name = t.name;
    if (name != "ogg" && name != "wav") continue;
    SCOPED_TRACE(name);
    const auto seeds = t.seeds();
    EXPECT_GE(seeds.size(), 8u);
    size_t largest = 0;
    for (const std::vector<uint8_t>& seed : seeds) {
      ASSERT_GE(seed.size(), 4u);
      EXPECT_EQ(name == "ogg" ? "OggS" : "RIFF", std::string(seed.begin(), seed.begin() + 4));
      largest = std::max(largest, seed.size());
    }
    EXPECT_GT(largest, 50000u);  // a whole music track, or a long effect
  }
}

TEST(FuzzTargets, SeedsAndSavedFailuresRunCleanly) {
  const std::filesystem::path saved(PLINKAR_FUZZ_REGRESSIONS);
  for (const fuzz::Target& t : fuzz::Targets()) {
    SCOPED_TRACE(t.name);
    const auto seeds = t.seeds();
    EXPECT_FALSE(seeds.empty());
    // Nothing is read back from a run, so an input fails by crashing, throwing or tripping a
    // sanitizer.
    for (const std::vector<uint8_t>& seed : seeds) t.run(seed.data(), seed.size());
    // The empty input comes as a null pointer with size 0, so a target must look at the size
    // before it touches the data.
    t.run(nullptr, 0);
    const std::filesystem::path folder = saved / t.name;
    // A target without saved failures needs no folder, and directory_iterator would throw on a
    // missing one.
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().filename().string());
      const std::vector<uint8_t> bytes = ReadAll(entry.path());
      t.run(bytes.data(), bytes.size());
    }
  }
}

}  // namespace
