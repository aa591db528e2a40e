// What the screenshot tools share: the game started headless on a scratch program folder that is
// lent a data set, stepped on the virtual clock, and the game's own screenshot of what it shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace toolgame {

class ShotSession {
 public:
  // Lends DATA to a new scratch folder (named after TOOL), writes a windowed 32-bit "game.cfg" with
  // EXTRA_CONFIG after it and one quiet profile "Player", and starts the module on an 800 x 600 window.
  ShotSession(const std::filesystem::path& data, const std::string& tool, const std::string& extraConfig = "");
  // Shuts the module down and removes the scratch folder.
  ~ShotSession();
  ShotSession(const ShotSession&) = delete;
  ShotSession& operator=(const ShotSession&) = delete;

  // False when the scratch folder could not be made; nothing was started then.
  bool Started() const { return started_; }

  // N game steps of 16 ms, each with the frame it shows.
  static void Step(int n = 1);
  // Opens pack PACK (its maps listed in "Data\Levels\FOLDER\maps.txt") and starts its level LEVEL.
  static void StartLevel(int pack, const char* folder, int level);
  // STEPS steps of play: the ship follows the live ball, SWING pixels to one side and then the
  // other, and launches a held ball at once.
  static void Play(int steps, int swing);

  // The game's own screenshot of the frame shown, saved as FILE; says so on stderr when it fails.
  bool Shot(const std::filesystem::path& file) const;

 private:
  std::string tool_;
  std::filesystem::path work_;
  uint32_t window_ = 0;
  bool started_ = false;
};

}  // namespace toolgame
