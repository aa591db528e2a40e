// Reading, applying and saving a player's settings file.
#include "UserSettings.h"

#include <algorithm>

#include "GameUiServices.h"
#include "PlayerFile.h"
#include "ProfileNames.h"
#include "SettingsFile.h"

namespace {

// Moves a player's settings between the settings file, the fields and the engine. Load starts from
// the defaults, overwrites them from the file and hands them to the engine; Save hands them over
// first and then writes the text from FileText. Apply is the step both share.
const char kLogSource[] = "core\\ProfileMgr";

int32_t Volume(int32_t v) { return std::clamp(v, 0, 100); }

std::string SettingsPath(const std::string& profile) { return ProfileFolder(profile) + "user.settings"; }

}  // namespace

std::string ProfileFolder(const std::string& profile) { return "Profiles\\" + profile + "\\"; }

void UserSettings::Load(const std::string& profile) {
  *this = UserSettings();
  if (IsValidProfileName(profile)) {
    SettingsFile file;
    file.SetSeparator("=");
    file.Load(SettingsPath(profile));
    // The fallback values repeat the member defaults in the header, so a missing key and a skipped
    // file give the same settings; change both together.
    alpha = file.GetInt("alpha", 1) != 0;
    skin = std::max(file.GetInt("skin", 7), 0);
    musicVolume = Volume(file.GetInt("music_vol", 90));
    soundVolume = Volume(file.GetInt("sound_vol", 100));
    firstHelp = file.GetInt("first_help", 0) != 0;
    mp3Folder = file.GetString("mp3dir", "mp3");
  }
  Apply(true);
}

void UserSettings::Apply(bool load) const {
  GameUiServices& ui = UiServices();
  ui.SetAlphaSwitch(alpha);
  if (ui.SoundOutputExists()) {
    // The fields are public and may hold any number, so the volumes are limited again before the
    // casts to unsigned.
    ui.SetSoundVolume(static_cast<uint32_t>(Volume(soundVolume)));
    ui.SetMusicVolume(static_cast<uint32_t>(Volume(musicVolume)));
  }
  if (!ui.MusicPlayerExists()) return;
  ui.MusicAddFolder(mp3Folder);
  if (!load) ui.MusicSetLevel(Volume(musicVolume));
}

std::string UserSettings::FileText() const {
  SettingsFile file;
  file.SetSeparator("=");
  file.SetInt("alpha", alpha ? 1 : 0);
  file.SetInt("skin", skin);
  file.SetInt("music_vol", musicVolume);
  file.SetInt("sound_vol", soundVolume);
  file.SetInt("first_help", firstHelp ? 1 : 0);
  file.SetString("mp3dir", mp3Folder);
  std::string text;
  for (const auto& [key, value] : file.Values()) text += key + "=" + value + "\r\n";
  return text;
}

bool UserSettings::Save(const std::string& profile) const {
  // Applied before the name check, so the new settings take effect even when nothing can be
  // written.
  Apply(false);
  if (!IsValidProfileName(profile)) {
    UiServices().Log(kLogSource, __LINE__, "Invalid profile name: " + profile);
    return false;
  }
  const std::string text = FileText();
  return SavePlayerFile(SettingsPath(profile), std::vector<uint8_t>(text.begin(), text.end()), false,
                        kTextFileFailure, kLogSource, __LINE__);
}
