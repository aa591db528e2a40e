// The play objects' test bench: a program folder with synthetic skins, a headless display, a map and the recorders.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Ball.h"
#include "EngineSingletons.h"
#include "GameMap.h"
#include "GameUiServices.h"
#include "ObjectEffects.h"
#include "RecordingPlayContext.h"
#include "Ship.h"
#include "TestSupport.h"

namespace objtest {

// The engine's services, with the sounds, the messages and the pointer recorded.
class RecordingUi : public GameUiServices {
 public:
  void PlaySound(const std::string& file) override { sounds.push_back(file); }
  std::string Message(int32_t number) override { return "msg" + std::to_string(number); }
  UiPoint CursorPos() override { return cursor; }
  void WarpPointer(int32_t x, int32_t y) override { warps.push_back({x, y}); }
  void DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                  int32_t alpha) override {
    drawn.push_back(file + " " + std::to_string(x) + " " + std::to_string(y));
    GameUiServices::DrawSprite(x, y, file, useKey, useAlpha, alpha);
  }

  std::vector<std::string> sounds;
  std::vector<UiPoint> warps;
  std::vector<std::string> drawn;  // "file x y"
  UiPoint cursor{300, 520};
};

// Every effect the objects make, as "Kind x y [name]".
class EffectRecorder : public ObjectEffects::Listener {
 public:
  EffectRecorder() { ObjectEffects::SetListener(this); }
  ~EffectRecorder() { ObjectEffects::SetListener(nullptr); }
  void OnEffect(const std::string& kind, int32_t x, int32_t y, const std::string& name) override {
    effects.push_back(kind + " " + std::to_string(x) + " " + std::to_string(y) + (name.empty() ? "" : " " + name));
  }
  size_t Count(const std::string& kind) const {
    size_t n = 0;
    for (const std::string& e : effects) n += e.compare(0, kind.size() + 1, kind + " ") == 0 ? 1 : 0;
    return n;
  }
  std::vector<std::string> effects;
};

// The user classes the fixture defines: class name, kind, skin folder.
struct UserClass {
  std::string name;
  std::string kind;
  std::string folder;
};

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A display of BITS per pixel (16 or 32), made before any picture loads.
  virtual int32_t DisplayBits() const { return 16; }
  // The 3D path instead of the plain one.
  virtual bool DisplayD3D() const { return false; }

  // A new object of user class NAME at (X, Y) in the map, or a failed test.
  template <class T>
  T* Make(const std::string& name, int32_t x, int32_t y) {
    GameMapObject* object = gClassRegistry->Create(map.get(), name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return nullptr;
    map->AddObject(object);
    object->SetPosition(x, y);
    T* typed = dynamic_cast<T*>(object);
    EXPECT_NE(typed, nullptr) << name;
    return typed;
  }
  // A moving ball at (X, Y) heading along (DX, DY).
  Ball* MakeBall(int32_t x, int32_t y, double dx, double dy);
  // The ship on its line at X, made the in-game screen's ship.
  Ship* MakeShip(int32_t x);
  // One map update (removals of the previous step, then every object's think).
  void Step(int n = 1);
  bool Alive(const GameMapObject* object) const;
  // True once the object is broken or removed: hidden, or already deleted.
  template <class T>
  static bool Gone(const LiveHandle<T>& handle) {
    const T* object = handle.Get();
    return !object || !object->visible;
  }
  bool LogHas(const std::string& line) const;

  std::unique_ptr<testsupport::TempProgramFolder> folder;
  std::unique_ptr<testsupport::EngineSingletons> engine;
  std::unique_ptr<testsupport::HeadlessWindow> window;
  std::unique_ptr<ImageBuilder> images;
  RecordingUi ui;
  std::unique_ptr<RecordingPlayContext> play;
  std::unique_ptr<EffectRecorder> effects;
  std::unique_ptr<GameMap> map;
};

}  // namespace objtest
