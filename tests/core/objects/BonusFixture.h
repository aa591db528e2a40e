// Test fixture of the bonuses and rockets: a map, a ship with a solid front, recording play and services.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "Ball.h"
#include "EngineGameres.h"
#include "EngineRandom.h"
#include "EngineSingletons.h"
#include "FakeUiServices.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameSkin.h"
#include "ObjectEffects.h"
#include "ObjectKinds.h"
#include "RecordingPlayContext.h"
#include "Ship.h"
#include "TestSupport.h"
#include "platform/clock.h"

namespace bonustest {

// Every effect the objects make, as "Kind x y name".
class EffectLog : public ObjectEffects::Listener {
 public:
  void OnEffect(const std::string& kind, int32_t x, int32_t y, const std::string& name) override {
    made.push_back(kind + " " + std::to_string(x) + " " + std::to_string(y) + (name.empty() ? "" : " " + name));
  }
  std::vector<std::string> made;
};

class BonusTest : public ::testing::Test {
 protected:
  // The ship's normal front is a solid 136 x 24 picture; the ship stands at (300, 520),
  // so its front covers x 232 to 367 and y 508 to 531.
  static constexpr int32_t kShipX = 300;
  static constexpr int32_t kShipY = 520;

  void SetUp() override {
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(10000);
    folder_ = std::make_unique<testsupport::TempProgramFolder>();
    engine_ = std::make_unique<testsupport::EngineSingletons>(
        testsupport::EngineSingletons::Options{.log = false, .cacheSkins = false, .globals = false});
    InstallUiServices(&ui);
    ObjectEffects::SetListener(&effects);
    ResetRandom();
    RegisterObjectKinds();
    Skin("Data\\Objects\\Ship\\front_normal", {0}, 1, 136, 24);
    map = std::make_unique<GameMap>("", false);
    play.map = map.get();
    ship = new Ship(map.get());
    map->AddObject(ship);
    ship->SetPosition(kShipX, kShipY);
    play.ship = ship;
  }
  void TearDown() override {
    play.ship = nullptr;
    map.reset();
    ObjectEffects::SetListener(nullptr);
    InstallUiServices(nullptr);
    engine_.reset();
    folder_.reset();
  }

  // A skin of FRAMES frames whose pictures the services know as solid W x H.
  void Skin(const std::string& path, const std::vector<uint32_t>& starts, uint32_t frames, int32_t w, int32_t h) {
    const std::vector<uint8_t> anim = EncodeAnimFile(starts, {}, frames);
    folder_->Write(path + "\\anim", std::string(anim.begin(), anim.end()));
    for (uint32_t i = 0; i < frames; ++i) ui.images[FrameName(path, i)] = {{w, h}, true};
  }
  static std::string FrameName(std::string path, uint32_t i) {
    for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string digits = std::to_string(i);
    return path + "\\" + std::string(5 - digits.size(), '0') + digits + ".rgb";
  }

  // A new object of the built-in KIND, on the map at (X, Y).
  template <class T = GameMapObject>
  T* Place(const std::string& kind, int32_t x, int32_t y) {
    GameMapObject* object = GetClassFactoryMap().at(kind)(map.get());
    map->AddObject(object);
    object->SetPosition(x, y);
    return dynamic_cast<T*>(object);
  }
  // Thinks OBJECT until it is queued for removal (at most LIMIT times); the number of thinks.
  int ThinkUntilGone(GameMapObject* object, int limit = 1000) {
    int thinks = 0;
    while (!map->IsQueuedForRemoval(object) && thinks < limit) {
      object->Think();
      ++thinks;
    }
    return thinks;
  }

  uitest::FakeUiServices ui;
  objtest::RecordingPlayContext play;
  EffectLog effects;
  std::unique_ptr<testsupport::TempProgramFolder> folder_;
  std::unique_ptr<testsupport::EngineSingletons> engine_;
  std::unique_ptr<GameMap> map;
  Ship* ship = nullptr;
};

}  // namespace bonustest
