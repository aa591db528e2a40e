// The players: the list of profiles, the current one with its settings, and its progress in every level pack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EngineText.h"
#include "LevelProgress.h"
#include "PlayProgress.h"
#include "UserSettings.h"

inline constexpr char kProfileList[] = "Profiles\\list.cfg";
inline constexpr char kDefaultProfile[] = "Player";

// Made by the main menu; the level screen and the in-game screen reach it through
// gProfileMgr, play through the progress seam it installs.
class ProfileMgr : public PlayProgress {
 public:
  ProfileMgr();            // LoadList
  ~ProfileMgr() override;  // SaveList

  // Chooses the current profile: "Profile" of "game.cfg" when the list holds it, else
  // the list's first name, else "Player" as the only one. Lines that are no profile
  // name are left out (cut to 7 characters first, as the selector shows them).
  void LoadList();
  // "Profile" := name in "game.cfg", and the list saved whole to "Profiles\list.cfg".
  bool SaveList();
  // The list becomes NAMES (only the profile names among them, in order); it is never
  // left empty, and when it lost the current profile its first name becomes current.
  void SetPlayers(const std::vector<std::string>& names);
  // Makes NAME current when it is a profile name; false (nothing changed) otherwise.
  bool SetName(const std::string& name);
  const std::string& Name() const { return name; }
  std::vector<std::string> Players() const { return players.Lines(); }

  void LoadCurrentUserSettings();
  // One new record per pack, each named by the pack's progress file.
  void ResetProgressList(const std::vector<std::string>& savepoints);
  // The open pack's record, or null while no pack is open (after the level screen's
  // Back, with no packs, or a pack index out of the list).
  LevelProgress* CurrentProgress();
  bool SaveCurrentProgress();
  void UnlockNextLevel();
  // Opens pack INDEX with its MAPS; -1 closes it.
  void OpenPack(int32_t index, const EngineText& maps);

  // The progress seam of play.
  void LoadCurrentProgress() override;
  int32_t StoredDifficulty() override;
  int32_t CurrentLevel() override;
  void SetCurrentLevel(int32_t level) override;
  std::string MapName(int32_t level) override;
  bool AdvanceLevel() override;
  void SaveProgress(int32_t difficulty, int32_t score, bool unlock) override;
  bool FirstHelpShown() override { return settings.firstHelp; }
  void MarkFirstHelpShown() override;
  int32_t ShipSkin() override { return settings.skin; }
  void EnterBestPlayers() override;
  void PlayMusic(const std::string& track, bool keepRunning) override;

  std::string name;
  EngineText players;
  UserSettings settings;
  std::vector<LevelProgress> progress;
  int32_t currentPack = -1;
  EngineText mapList;

 private:
  void KeepCurrentInList();
};

// The one profile manager while it exists (it sets this itself when made and clears it
// when it goes; the main menu holds it); null otherwise. Main thread only.
extern ProfileMgr* gProfileMgr;
