// A block that travels to and fro on its own, or a set distance after each touch; its settings are script variables.
#pragma once

#include <memory>

#include "Block.h"
#include "GameVar.h"

class UMBlock : public Block {
 public:
  explicit UMBlock(GameMap* map);
  GAME_MAP_OBJECT_KIND(UMBlock, Block)

  bool Think() override;
  void Save(EngineStream& stream) override;
  bool Load(EngineStream& stream) override;
  void LoadProperties(SettingsFile& file) override;
  PropertySet* GetProperties() override { return properties.get(); }
  void StartMirrorMove() override {}
  void OnBallContact(Ball* ball, int32_t px, int32_t py) override;

  // The band the block moves in (map coordinates of its position).
  static constexpr int32_t kTopBound = 0;
  static constexpr int32_t kBottomBound = 350;  // the field's bottom minus 250
  static constexpr int32_t kNoAnchor = -1000;

  std::unique_ptr<MirroredPropertySet> properties;
  int32_t anchorX = kNoAnchor;
  int32_t anchorY = kNoAnchor;
};
