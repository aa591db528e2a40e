// Test fixture of the framework: a fresh program folder with log, resources, skins and classes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineLog.h"
#include "EngineSingletons.h"
#include "EngineStream.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameSkin.h"
#include "TestSupport.h"

// A block that keeps a hit count in its record, and counts its own thinks.
class TestBlock : public GameMapObject {
 public:
  explicit TestBlock(GameMap* map) : GameMapObject(map) {}
  GAME_MAP_OBJECT_KIND(TestBlock, GameMapObject)
  bool Think() override {
    ++thinks;
    if (recycleOnThink) map->RecycleObject(this);
    return GameMapObject::Think();
  }
  void Save(EngineStream& stream) override;
  bool Load(EngineStream& stream) override;

  int32_t hits = 0;
  int thinks = 0;
  bool recycleOnThink = false;
};

// A kind derived from TestBlock, for the kind test.
class TestBall : public TestBlock {
 public:
  explicit TestBall(GameMap* map) : TestBlock(map) {}
  GAME_MAP_OBJECT_KIND(TestBall, TestBlock)
};

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers the kinds "block" and "ball" with their user classes.
  void RegisterTestClasses();
  bool LogHas(const std::string& line) const;
  size_t LogCount(const std::string& line) const;
  // Writes a skin folder: an "anim" of the given sequence starts and frame count.
  void WriteSkin(const std::string& folder, const std::vector<uint32_t>& starts, uint32_t frames);

  std::unique_ptr<testsupport::TempProgramFolder> folder_;
  std::unique_ptr<testsupport::EngineSingletons> engine_;
};

std::string AnimBytes(const std::vector<uint32_t>& starts, uint32_t frames);
std::string Bytes(const MemoryStream& stream);
