// The in-game screen with the real play objects on a headless display: small skins, user classes and maps made here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Ball.h"
#include "DisplayFixture.h"
#include "EngineSingletons.h"
#include "GameUiServices.h"
#include "InGameFixture.h"
#include "InGameScreen.h"
#include "RecordingPlayContext.h"
#include "Ship.h"

namespace playtest {

// The engine's services, with the messages numbered, the sounds recorded and the pointer placed by the test.
class PlayUi : public GameUiServices {
 public:
  std::string Message(int32_t number) override { return "msg" + std::to_string(number); }
  void PlaySound(const std::string& file) override { sounds.push_back(file); }
  UiPoint CursorPos() override { return cursor; }
  UiPoint MousePoint() override { return cursor; }
  void WarpPointer(int32_t x, int32_t y) override { cursor = {x, y}; }
  void DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha, int32_t alpha) override {
    sprites.push_back({file, x, y});
    GameUiServices::DrawSprite(x, y, file, useKey, useAlpha, alpha);
  }
  struct Sprite {
    std::string file;
    int32_t x, y;
  };
  std::vector<Sprite> sprites;
  std::vector<std::string> sounds;
  UiPoint cursor{300, 520};
};

class PlayFixture : public displaytest::DisplayFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual int DisplayBits() const { return 16; }

  // Starts level 0 of a one-map pack whose map BUILD fills; the ship and its ball are made.
  void StartLevel(const std::function<void(GameMap*)>& build);
  // A new object of user class NAME at (X, Y) on the screen's map.
  template <class T>
  T* Make(const std::string& name, int32_t x, int32_t y) {
    GameMapObject* object = gClassRegistry->Create(screen->map, name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return nullptr;
    screen->map->AddObject(object);
    object->SetPosition(x, y);
    return dynamic_cast<T*>(object);
  }
  std::vector<Ball*> Balls() const;
  size_t CountOf(const std::string& className) const;
  void Frame();

  std::unique_ptr<testsupport::EngineSingletons> engine_;
  std::unique_ptr<objtest::ImageBuilder> images;
  PlayUi ui;
  ingametest::ScriptedProgress progress;
  std::unique_ptr<ingametest::MapFunctions> functions;
  InGameScreen* screen = nullptr;
};

class PlayFixture32 : public PlayFixture {
 protected:
  int DisplayBits() const override { return 32; }
};

}  // namespace playtest
