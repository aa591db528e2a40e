// The animated picture behind the playfield: the base of the backgrounds, and making one by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class GameMap;

// A background draws in screen coordinates straight onto the display, before the
// map. It is no map object and is never saved.
//
// Its randomness comes from a stream of its own over the game's table: a
// background moves whether or not the player turned it off ("No_Env"), and a demo
// must replay the same course either way, so it never takes numbers from the game.
class Environment {
 public:
  Environment(const std::string& name, const std::string& background, GameMap* map);
  virtual ~Environment();
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  // Nothing before Init; then the background at (0, 0), unkeyed and opaque, then the scene.
  virtual void Draw();
  // Once per game step; initialises first when that has not happened yet.
  virtual void Update();
  // Preloads the background and builds the scene, once.
  virtual void Init();

  bool Initialised() const { return initialised_; }
  const std::string& Name() const { return name_; }
  // The map it was made for; no background of the game needs it yet.
  GameMap* Map() const { return map_; }
  // Where the background's own random stream stands.
  int32_t RandomIndex() const { return randomIndex_; }

 protected:
  int32_t Random(int32_t low, int32_t high);

 private:
  bool initialised_ = false;
  std::string name_;
  std::string background_;
  GameMap* map_;
  int32_t randomIndex_ = 0;
};

// "space", "uw" or "gr"; any other name is logged and gives none.
std::unique_ptr<Environment> CreateEnvironment(const std::string& name, GameMap* map);
