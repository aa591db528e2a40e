// The in-game screen on the recording UI services, with a scripted pack and stand-in map functions.
#pragma once

#include <functional>
#include <utility>
#include <map>
#include <string>
#include <vector>

#include "FakeUiServices.h"
#include "GameMap.h"
#include "GameVar.h"
#include "InGameScreen.h"
#include "PlayProgress.h"

namespace ingametest {

// A pack of maps and the progress record of one player, in memory.
class ScriptedProgress : public PlayProgress {
 public:
  void LoadCurrentProgress() override { ++loads; }
  int32_t StoredDifficulty() override { return storedDifficulty; }
  int32_t CurrentLevel() override { return currentLevel; }
  void SetCurrentLevel(int32_t level) override { currentLevel = level; }
  std::string MapName(int32_t level) override {
    if (level < 0 || level >= static_cast<int32_t>(maps.size())) return std::string();
    return maps[level];
  }
  bool AdvanceLevel() override {
    if (currentLevel < static_cast<int32_t>(maps.size()) - 1) {
      ++currentLevel;
      return true;
    }
    return false;
  }
  void SaveProgress(int32_t difficulty, int32_t score, bool unlock) override {
    saves.push_back({difficulty, score, unlock, currentLevel});
  }
  bool FirstHelpShown() override { return firstHelp; }
  void MarkFirstHelpShown() override { firstHelp = true; }
  void EnterBestPlayers() override { ++bestPlayerEntries; }
  void PlayMusic(const std::string& track, bool) override { music.push_back(track); }

  struct Save {
    int32_t difficulty;
    int32_t score;
    bool unlock;
    int32_t level;
  };
  std::vector<std::string> maps;
  int32_t storedDifficulty = -1;
  int32_t currentLevel = 0;
  bool firstHelp = true;
  int loads = 0;
  int bestPlayerEntries = 0;
  std::vector<Save> saves;
  std::vector<std::string> music;
};

// Stand-ins for the map script functions: "mapload" makes an empty map (or what the
// test's builder puts on it) and waits, "mapfree" deletes it, as the real ones do.
class MapFunctions {
 public:
  MapFunctions();
  ~MapFunctions();
  std::vector<std::string> loaded;
  int frees = 0;
  bool failLoads = false;
  std::function<void(GameMap*)> build;  // fills a new map
  // "objcreate class x y" as the console ran it; the object is made when the class exists.
  std::vector<std::vector<std::string>> created;

 private:
  struct Replaced {
    std::string name;
    bool existed;
    ScriptFunction previous;
  };
  std::vector<Replaced> replaced_;  // what the stand-ins took the place of, given back at the end
  MapFunctions* outer_ = nullptr;   // the stand-ins' owner before this one, if any
};

// The screen, created and arranged, on the fake services with a fresh area manager.
class InGameFixture {
 public:
  InGameFixture();
  ~InGameFixture();
  uitest::UiFixture ui;
  ScriptedProgress progress;
  MapFunctions functions;
  InGameScreen* screen = nullptr;
};

}  // namespace ingametest
