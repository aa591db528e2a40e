// What the in-game screen asks of the profiles and level packs, behind one seam.
#pragma once

#include <cstdint>
#include <string>

// The current player's progress in the open level pack, the map list of that pack,
// the player's settings that play reads and the best-players table. The profiles
// stand behind the installed one; with nothing installed the pack has no maps, so
// no level starts, and nothing is saved.
class PlayProgress {
 public:
  virtual ~PlayProgress() = default;

  // Reads the open pack's progress record from its file again.
  virtual void LoadCurrentProgress() {}
  // The difficulty the record holds (-1: none yet), and the level being played.
  virtual int32_t StoredDifficulty() { return -1; }
  virtual int32_t CurrentLevel() { return 0; }
  virtual void SetCurrentLevel(int32_t level) {}
  // Line LEVEL of the open pack's map list; empty past its end or below 0.
  virtual std::string MapName(int32_t level) { return std::string(); }
  // Moves to the pack's next map; false on its last map.
  virtual bool AdvanceLevel() { return false; }
  // Stores DIFFICULTY and SCORE for the current level, unlocks the next one when
  // UNLOCK, and writes the record.
  virtual void SaveProgress(int32_t difficulty, int32_t score, bool unlock) {}

  // The help panel was shown once at a level start; marking it saves the settings.
  virtual bool FirstHelpShown() { return true; }
  virtual void MarkFirstHelpShown() {}
  // The frame of the ship's body the player chose.
  virtual int32_t ShipSkin() { return 7; }

  // Enters the player's total for the open pack into the best-players table.
  virtual void EnterBestPlayers() {}
  // The music of a screen, chosen by the player's settings.
  virtual void PlayMusic(const std::string& track, bool keepRunning) {}
};

// The progress in force: the installed one, or the do-nothing defaults.
PlayProgress& Progress();
// Installs PROGRESS (null restores the defaults); returns the one it replaced.
PlayProgress* InstallPlayProgress(PlayProgress* progress);
