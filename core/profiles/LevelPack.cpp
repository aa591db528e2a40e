// Reading the level pack list and each pack's configuration, and checking what they name.
#include "LevelPack.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "EnginePaths.h"
#include "GameUiServices.h"
#include "ProfileNames.h"
#include "SettingsFile.h"

namespace {

// Turns the merged pack list into LevelPack objects and works out their icon pictures and counts.
// Each constructor reads its configuration once for the savepoint name. LoadLevelPacks then checks
// that name against the naming rules and the packs before it, and clears it on failure, which
// makes Usable false.
const char kLogSource[] = "LevelScreen";

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

LevelPack::LevelPack(const std::string& name, const std::string& configPath) {
  info.name = name;
  info.configPath = configPath;
  // This copy of the configuration goes away with the constructor; reading other keys takes
  // another LoadConfig.
  SettingsFile config;
  configLoaded = LoadConfig(config);
  if (configLoaded) info.savepoint = config.GetString("savepoint", "");
}

LevelPack::~LevelPack() = default;

bool LevelPack::LoadConfig(SettingsFile& settings) const {
  settings.SetSeparator("=");
  return settings.Load(info.configPath);
}

std::vector<std::unique_ptr<LevelPack>> LoadLevelPacks() {
  std::vector<std::unique_ptr<LevelPack>> packs;
  SettingsFile list;
  list.SetSeparator("=");
  list.LoadMerged(kLevelPackList);
  // Progress files are found without regard to case, so two names that differ only
  // in case are one file.
  std::set<std::string> taken;
  for (const auto& [name, path] : list.Values()) {
    if (name.empty() || path.empty()) continue;
    auto pack = std::make_unique<LevelPack>(name, path);
    // Taken before the push, so the index equals the position in the returned vector; skipped
    // entries use up no number.
    pack->info.index = static_cast<int32_t>(packs.size());
    std::string& savepoint = pack->info.savepoint;
    if (pack->configLoaded) {
      // Only a valid name reaches the set. After "Save1", a later "save1" is refused because
      // insert reports it as present.
      if (!IsValidSavepoint(savepoint) || !taken.insert(Lower(savepoint)).second) {
        UiServices().Log(kLogSource, __LINE__, "Invalid savepoint of level pack " + name + ": " + savepoint);
        savepoint.clear();
      }
    }
    packs.push_back(std::move(pack));
  }
  return packs;
}

std::string LevelIconImage(const std::string& iconsPath, int32_t level) {
  std::string number = std::to_string(level);
  // Level 7 becomes "00007". The test also keeps the unsigned subtraction from wrapping for
  // numbers longer than five digits.
  if (number.size() < 5) number.insert(0, 5 - number.size(), '0');
  std::string path = iconsPath;
  EnsureTrailingBackslash(path);
  return path + number + ".rgb";
}

int32_t LevelIconCount(const SettingsFile& config) {
  return std::clamp(config.GetInt("icons_count", 0), 0, kMaxLevelIcons);
}
