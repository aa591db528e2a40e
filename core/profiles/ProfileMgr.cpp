// The profile list, the current player and the per-pack progress records.
#include "ProfileMgr.h"

#include <algorithm>

#include "BestPlayers.h"
#include "GameUiServices.h"
#include "ModuleGlobals.h"
#include "PlayMusic.h"
#include "PlayerFile.h"
#include "ProfileNames.h"
#include "SettingsFile.h"

// Keeps the current player's name, the list of players, the settings and the progress records of
// the level packs, and serves play through the PlayProgress interface. Opening a pack picks the
// record and the map list that the level methods then work on; without an open pack they do
// nothing or return a neutral value. Names are checked because they become folder names. The
// constructor loads the list and the destructor saves it.
ProfileMgr* gProfileMgr = nullptr;

namespace {

const char kLogSource[] = "core\\ProfileMgr";

void Log(int line, const std::string& text) { UiServices().Log(kLogSource, line, text); }

}  // namespace

ProfileMgr::ProfileMgr() {
  // Until a profile's file is read, the settings are what the engine has now.
  GameUiServices& ui = UiServices();
  settings.alpha = ui.AlphaSwitch();
  // The cap comes before the cast: a level of 4294967295 becomes 100, where the cast alone would
  // give a negative volume.
  settings.musicVolume = static_cast<int32_t>(std::min<uint32_t>(ui.MusicVolumeLevel(), 100));
  settings.soundVolume = static_cast<int32_t>(std::min<uint32_t>(ui.SoundVolumeLevel(), 100));
  LoadList();
  gProfileMgr = this;
  InstallPlayProgress(this);
}

ProfileMgr::~ProfileMgr() {
  SaveList();
  // Each global is cleared only while it still names this manager, so a newer one stays installed.
  if (&Progress() == this) InstallPlayProgress(nullptr);
  if (gProfileMgr == this) gProfileMgr = nullptr;
}

void ProfileMgr::LoadList() {
  name = gConfig ? gConfig->GetString("Profile", kDefaultProfile) : std::string(kDefaultProfile);
  EngineText read;
  read.Load(kProfileList);
  players.Clear();
  for (uint32_t i = 0; i < read.Count(); ++i) {
    const std::string entry = ProfileListEntry(read.Get(i), i == 0);
    // A long name is cut rather than dropped: "PlayerOne" becomes "PlayerO". An empty entry is
    // skipped without a log line.
    const std::string cut = entry.substr(0, kMaxProfileNameLength);
    if (IsValidProfileName(cut))
      players.AddLine(cut);
    else if (!entry.empty())
      Log(__LINE__, "Invalid profile name: " + read.Get(i));
  }
  KeepCurrentInList();
}

// Makes sure that the current name is a listed profile and that the list has at least one line,
// which Get(0) needs. The comparison is exact, so a name that differs in case counts as absent.
void ProfileMgr::KeepCurrentInList() {
  const std::vector<std::string>& lines = players.Lines();
  if (IsValidProfileName(name) && std::find(lines.begin(), lines.end(), name) != lines.end()) return;
  if (lines.empty()) players.AddLine(kDefaultProfile);
  name = players.Get(0);
}

bool ProfileMgr::SaveList() {
  // A "game.cfg" without the line (the first start writes only the full-screen answer) gets it.
  if (gConfig) gConfig->SetStringOrAdd("Profile", name);
  return SavePlayerFile(kProfileList, TextFileBytes(players.Lines()), false, kTextFileFailure, kLogSource,
                        __LINE__);
}

void ProfileMgr::SetPlayers(const std::vector<std::string>& names) {
  players.Clear();
  for (const std::string& n : names)
    if (IsValidProfileName(n)) players.AddLine(n);
  // Emptying every row by hand keeps the current player rather than no player at all.
  if (players.Count() == 0) players.AddLine(IsValidProfileName(name) ? name : std::string(kDefaultProfile));
  KeepCurrentInList();
}

// The list is neither searched nor changed, and nothing is written until SaveList.
bool ProfileMgr::SetName(const std::string& newName) {
  if (!IsValidProfileName(newName)) return false;
  name = newName;
  return true;
}

void ProfileMgr::LoadCurrentUserSettings() { settings.Load(name); }

void ProfileMgr::ResetProgressList(const std::vector<std::string>& savepoints) {
  for (const std::string& savepoint : savepoints) {
    LevelProgress record;
    record.savepoint = savepoint;
    progress.push_back(record);
  }
}

// The pointer leads into the progress vector, so it must not be kept while records are added.
LevelProgress* ProfileMgr::CurrentProgress() {
  if (currentPack < 0 || static_cast<size_t>(currentPack) >= progress.size()) return nullptr;
  return &progress[static_cast<size_t>(currentPack)];
}

void ProfileMgr::OpenPack(int32_t index, const EngineText& maps) {
  currentPack = index;
  mapList = maps;
}

void ProfileMgr::LoadCurrentProgress() {
  if (LevelProgress* record = CurrentProgress())
    record->Load(name);
  else
    Log(__LINE__, "No level pack open.");
}

bool ProfileMgr::SaveCurrentProgress() {
  LevelProgress* record = CurrentProgress();
  if (!record) {
    Log(__LINE__, "No level pack open.");
    return false;
  }
  return record->Save(name);
}

// Only the furthest level unlocks another: with furthest at 4, level 4 raises it to 5 and level 2
// changes nothing.
void ProfileMgr::UnlockNextLevel() {
  LevelProgress* record = CurrentProgress();
  if (record && record->currentLevel == record->furthest) ++record->furthest;
}

int32_t ProfileMgr::StoredDifficulty() {
  const LevelProgress* record = CurrentProgress();
  return record ? record->difficulty : -1;
}

int32_t ProfileMgr::CurrentLevel() {
  const LevelProgress* record = CurrentProgress();
  return record ? record->currentLevel : 0;
}

void ProfileMgr::SetCurrentLevel(int32_t level) {
  if (LevelProgress* record = CurrentProgress()) record->currentLevel = level;
}

std::string ProfileMgr::MapName(int32_t level) {
  if (!CurrentProgress() || level < 0 || static_cast<uint32_t>(level) >= mapList.Count()) return std::string();
  return mapList.Get(static_cast<uint32_t>(level));
}

bool ProfileMgr::AdvanceLevel() {
  LevelProgress* record = CurrentProgress();
  // The count is made signed for the sake of an empty map list: 0 - 1 is then -1 and the step is
  // refused, where an unsigned count would wrap to a huge number.
  if (!record || record->currentLevel >= static_cast<int32_t>(mapList.Count()) - 1) return false;
  ++record->currentLevel;
  return true;
}

// Unlocking and scoring both go by currentLevel, so this must run before AdvanceLevel moves it.
// The fields are all set before the one write.
void ProfileMgr::SaveProgress(int32_t difficulty, int32_t score, bool unlock) {
  LevelProgress* record = CurrentProgress();
  if (!record) {
    Log(__LINE__, "No level pack open.");
    return;
  }
  record->difficulty = difficulty;
  if (unlock) UnlockNextLevel();
  record->SetScore(score);
  SaveCurrentProgress();
}

void ProfileMgr::MarkFirstHelpShown() {
  settings.firstHelp = true;
  settings.Save(name);
}

void ProfileMgr::EnterBestPlayers() {
  const LevelProgress* record = CurrentProgress();
  if (!record) {
    Log(__LINE__, "No level pack open.");
    return;
  }
  BestPlayers::Insert(name, SumIntList(*record), UiServices().Message(76));
}

// The leading :: reaches the free function; the plain name would find this method.
void ProfileMgr::PlayMusic(const std::string& track, bool keepRunning) {
  ::PlayMusic(track, keepRunning, settings.musicVolume);
}
