// EngineDSound: the game's sound effects and music, each play on a buffer of its own.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "EngineSound.h"
#include "EngineSoundChannel.h"
#include "EngineText.h"
#include "platform/sound.h"

// The text for a sound result.
const char* DSoundErrorText(platform::SoundResult result);

class EngineDSound {
 public:
  // Starts the device for WINDOW; unless QUIET logs each step. A device that cannot
  // be made leaves the object disabled (silent); a primary buffer that cannot be
  // made ends the process.
  explicit EngineDSound(bool quiet, uint32_t window = 0);
  ~EngineDSound();
  EngineDSound(const EngineDSound&) = delete;
  EngineDSound& operator=(const EngineDSound&) = delete;

  void PlaySound(const std::string& fileName, bool music, bool loop);
  void Update();
  void SetSoundVolume(uint32_t volume);
  void SetMusicVolume(uint32_t volume);
  void Mute();
  void Unmute();
  void StopAll();
  void PlayNextTrack();
  bool IsMusicOver();
  void Finalize();

  bool Enabled() const { return enabled_; }
  bool Muted() const { return muted_; }
  int32_t SoundVolume() const { return soundVolume_; }
  int32_t MusicVolume() const { return musicVolume_; }
  int32_t TrackIndex() const { return trackIndex_; }
  const std::string& MusicName() const { return musicName_; }
  const std::vector<SoundChannel>& Channels() const { return channels_; }
  bool IsCached(const std::string& fileName) const { return cache_.count(fileName) != 0; }
  size_t CacheSize() const { return cache_.size(); }

  static constexpr const char* kMusicList = "Data\\Text\\musiclist.txt";
  static constexpr const char* kMusicFolder = "Data\\Sound\\Music\\";

 private:
  platform::SoundDevice* directSound_ = nullptr;
  platform::SoundBuffer* primaryBuffer_ = nullptr;
  std::map<std::string, SoundInfo> cache_;
  std::vector<SoundChannel> channels_;
  bool enabled_ = false;
  bool muted_ = false;
  bool quiet_;
  int32_t soundVolume_ = 100;
  int32_t musicVolume_ = 100;
  EngineText musicList_;
  int32_t trackIndex_ = -1;
  std::string musicName_;
  bool musicListLoaded_ = false;
};

// Singleton: made by the module's start-up with the main window, before the display; deleted at
// shutdown; main thread only (the mixer's own thread lives inside the platform layer).
extern EngineDSound* gSound;
