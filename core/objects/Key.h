// The key bonus: reveals the level's shadow blocks whether caught or missed; missing it costs points.
#pragma once

#include "Bonus.h"

class Key : public Bonus {
 public:
  explicit Key(GameMap* map) : Bonus(map) {}
  GAME_MAP_OBJECT_KIND(Key, Bonus)

  void OnCaught(Ship* ship) override;
  void OnMissed() override;
  // Reads "id" from the class definition.
  void LoadProperties(SettingsFile& file) override;

  // Only a key of id 0 reveals anything; the in-game screen decides.
  int32_t keyId = -1;
};
