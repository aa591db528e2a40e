// Level packs: "Data\Text\levelpacks.txt" names them, each pack's configuration file describes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineText.h"

class GameButton;
class SettingsFile;

inline constexpr char kLevelPackList[] = "Data\\Text\\levelpacks.txt";
// A pack shows at most this many level icons: ten rows of ten fill the playfield.
inline constexpr int32_t kMaxLevelIcons = 100;

// One level of a pack.
struct LevelIcon {
  int32_t level = -1;
  std::string mapName;  // its map list line; empty when the list is shorter
  GameButton* button = nullptr;
};

struct LevelPackInfo {
  int32_t index = -1;  // the position in the packs list
  std::vector<LevelIcon> icons;
  EngineText mapList;
  GameButton* button = nullptr;  // none when the pack cannot be chosen
  std::string name;              // the key in the pack list
  std::string configPath;
  std::string savepoint;  // the progress file's name; empty when the pack has no valid one
};

class LevelPack {
 public:
  // Reads the configuration file for the pack's progress file name.
  LevelPack(const std::string& name, const std::string& configPath);
  virtual ~LevelPack();
  LevelPack(const LevelPack&) = delete;
  LevelPack& operator=(const LevelPack&) = delete;

  // Loads the configuration file into SETTINGS ("=" files); false when it does not load.
  bool LoadConfig(SettingsFile& settings) const;
  // The pack can be opened: its configuration loaded and named a valid, unique progress file.
  bool Usable() const { return configLoaded && !info.savepoint.empty(); }

  LevelPackInfo info;
  bool configLoaded = false;
};

// The packs of every copy of the pack list, in the order of their (lower-case) names, the
// first copy of a name giving its path; entries with an empty name or path are left out.
// A pack whose progress file name is not a plain file name, is "user.settings" or repeats
// an earlier pack's keeps its place but gets no savepoint (logged), so it is never shown.
std::vector<std::unique_ptr<LevelPack>> LoadLevelPacks();

// The picture of level LEVEL: the folder, the level in five digits, ".rgb".
std::string LevelIconImage(const std::string& iconsPath, int32_t level);
// The icon count of a pack's configuration: 0 .. kMaxLevelIcons.
int32_t LevelIconCount(const SettingsFile& config);
