// One player's settings: alpha drawing, the ship's look, the volumes, the help shown once, the MP3 folder.
#pragma once

#include <cstdint>
#include <string>

// The folder of a profile's files: "Profiles\" + name + "\".
std::string ProfileFolder(const std::string& profile);

struct UserSettings {
  bool alpha = true;
  int32_t skin = 7;           // the ship's look: a sequence of the ship's body skin
  int32_t musicVolume = 90;   // 0..100
  int32_t soundVolume = 100;  // 0..100
  bool firstHelp = false;     // the help panel was shown at a level start
  std::string mp3Folder = "mp3";

  // Reads "Profiles\<profile>\user.settings" (a missing file or key gives the default)
  // and applies it. A hand-edited volume outside 0..100 is brought inside, a negative
  // look becomes 0. A name that is not a profile name reads nothing (the defaults).
  void Load(const std::string& profile);
  // Applies the settings, also to the MP3 player's volume, and writes the six keys,
  // and only those, in key order. False when the file could not be written (logged)
  // or the name is not a profile name.
  bool Save(const std::string& profile) const;
  // Hands them to the engine: the alpha switch, the sound and music volumes, and the
  // MP3 player's folder, scanned anew; after a save (not LOAD) also the MP3 volume.
  void Apply(bool load) const;
  // The six lines Save writes.
  std::string FileText() const;
};
