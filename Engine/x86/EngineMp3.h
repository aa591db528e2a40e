// EngineMp3: the player's own MP3 files as a playlist, one media graph per file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media.h"

class EngineMp3 {
 public:
  static constexpr uint32_t kNoState = 65535;

  EngineMp3() = default;
  ~EngineMp3();
  EngineMp3(const EngineMp3&) = delete;
  EngineMp3& operator=(const EngineMp3&) = delete;

  void Init();
  void Finalize();
  bool LoadFile(const std::string& fileName);
  void PlayList();
  void Update();
  void Run();
  void Pause();
  void Stop();
  uint32_t GetState();
  bool IsAtEnd();
  void SetVolume(int32_t volume);  // 0..100
  void PutVolume(int32_t raw);     // hundredths of a decibel
  void SetBalance(int32_t raw);
  int32_t GetVolume();
  int32_t GetBalance();
  void ClearPlaylist() { playlist_.clear(); }
  void AddFile(const std::string& fileName) { playlist_.push_back(fileName); }
  void AddFolder(const std::string& folder);
  void ScanFolder(const std::string& folder);

  const std::vector<std::string>& Playlist() const { return playlist_; }
  uint32_t CurrentIndex() const { return currentIndex_; }
  bool Loaded() const { return loaded_; }
  const std::string& Folder() const { return folder_; }

 private:
  void ScanFolderAt(const std::string& folder, int depth);
  void PlayEntry(uint32_t index);

  platform::MediaGraph* graph_ = nullptr;
  platform::MediaGraph* control_ = nullptr;
  platform::MediaGraph* seeking_ = nullptr;
  platform::MediaGraph* audio_ = nullptr;
  std::vector<std::string> playlist_;
  uint32_t currentIndex_ = 0;
  uint32_t pollInterval_ = 1000;
  uint32_t lastPoll_ = 0;
  bool loaded_ = false;
  std::string folder_;
  // The volume and balance put last: every file gets a new graph, and they carry over.
  bool volumeSet_ = false;
  int32_t volume_ = 0;
  bool balanceSet_ = false;
  int32_t balance_ = 0;
};

// Singleton: made by the module's start-up after the display, deleted at shutdown; main thread only.
extern EngineMp3* gMp3;
