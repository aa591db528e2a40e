// Test fixture of the script functions: the in-game screen, test classes, a console and the log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineSingletons.h"
#include "FakeUiServices.h"
#include "GameConsole.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameVar.h"
#include "InGameScreen.h"
#include "PlayProgress.h"
#include "TestSupport.h"

namespace scripttest {

// A block that keeps a hit count in its record. Unlike the game's classes it can be
// selected, and it is hit within 10 pixels of its position.
class TestBlock : public GameMapObject {
 public:
  explicit TestBlock(GameMap* map) : GameMapObject(map) {}
  ~TestBlock() override;
  GAME_MAP_OBJECT_KIND(TestBlock, GameMapObject)
  void Save(EngineStream& stream) override;
  bool Load(EngineStream& stream) override;
  void SetSelected(bool on) override { selected = on; }
  bool HitTest(int32_t sx, int32_t sy) override;
  int32_t hits = 0;
  // How many loads wanted the loading clock when the last test block went.
  static int32_t clockNestingAtDeletion;
};

// A block with properties of its own, saved after its record, like a moving block.
class TestMover : public TestBlock {
 public:
  explicit TestMover(GameMap* map);
  GAME_MAP_OBJECT_KIND(TestMover, TestBlock)
  void Save(EngineStream& stream) override;
  bool Load(EngineStream& stream) override;
  PropertySet* GetProperties() override { return properties.get(); }
  std::unique_ptr<MirroredPropertySet> properties;
};

// A pack of maps in memory, and what the level functions asked of it.
class TestProgress : public PlayProgress {
 public:
  int32_t CurrentLevel() override { return level; }
  void SetCurrentLevel(int32_t l) override { level = l; }
  std::string MapName(int32_t l) override {
    return l >= 0 && l < static_cast<int32_t>(maps.size()) ? maps[l] : std::string();
  }
  bool AdvanceLevel() override {
    if (level + 1 >= static_cast<int32_t>(maps.size())) return false;
    ++level;
    return true;
  }
  void SaveProgress(int32_t, int32_t, bool unlock) override { saves.push_back(unlock); }
  void EnterBestPlayers() override { ++bestPlayerEntries; }

  std::vector<std::string> maps;
  int32_t level = 0;
  std::vector<bool> saves;
  int bestPlayerEntries = 0;
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs one console line, as the player would type it.
  void Run(const std::string& line) { console_->Execute(line); }
  // The log lines written since the last call.
  std::vector<std::string> NewLog();
  std::string Var(const std::string& name) const { return GetGlobalProperties().GetValue(name); }
  GameMap* Map() const { return gInGameScreen->map; }
  GameMapObject* Object(const std::string& name) const { return Map() ? Map()->FindByName(name) : nullptr; }

  std::unique_ptr<testsupport::TempProgramFolder> folder_;
  std::unique_ptr<testsupport::EngineSingletons> engine_;
  std::unique_ptr<uitest::UiFixture> ui_;
  std::unique_ptr<GameConsole> console_;
  TestProgress progress_;
  uint32_t logSeen_ = 0;
};

}  // namespace scripttest
