// Recording services for the profile tests: the music players' state is scripted, their calls logged.
#pragma once

#include <string>
#include <vector>

#include "FakeUiServices.h"
#include "TestSupport.h"

namespace profiletest {

// The queries answer from the public fields, and the actions only add to the log. Starting a
// playlist does not change mp3State, nor does streaming a track change streamed, so a test sets
// the state it wants before the call.
class ProfileUi : public uitest::FakeUiServices {
 public:
  bool MusicPlayerExists() override { return mp3Exists; }
  size_t MusicPlaylistSize() override { return mp3Files; }
  uint32_t MusicState() override { return mp3State; }
  void MusicPlayList() override { calls.push_back("mp3 list"); }
  void MusicSetLevel(int32_t volume) override { calls.push_back("mp3 volume " + std::to_string(volume)); }
  void MusicAddFolder(const std::string& folder) override { calls.push_back("mp3 folder " + folder); }
  void MusicFinalize() override { calls.push_back("mp3 finalize"); }
  bool SoundOutputExists() override { return soundExists; }
  std::string StreamedMusic() override { return streamed; }
  bool StreamedMusicOver() override { return musicOver; }
  void PlayNextTrack() override { calls.push_back("next track"); }
  void PlaySoundAs(const std::string& file, bool music, bool loop) override {
    // The base fake still gets the call, so what it records keeps working. Only music goes into
    // the log here; sound effects would clutter the sequences compared by the music tests.
    FakeUiServices::PlaySoundAs(file, music, loop);
    if (music) calls.push_back("stream " + file + (loop ? " loop" : ""));
  }
  void StopAllSounds() override {
    FakeUiServices::StopAllSounds();
    calls.push_back("stop all");
  }
  void SetSoundVolume(uint32_t v) override {
    FakeUiServices::SetSoundVolume(v);
    calls.push_back("sound volume " + std::to_string(v));
  }
  void SetMusicVolume(uint32_t v) override {
    FakeUiServices::SetMusicVolume(v);
    calls.push_back("music volume " + std::to_string(v));
  }
  uint32_t SoundVolumeLevel() override { return soundVolume; }
  uint32_t MusicVolumeLevel() override { return musicVolume; }
  bool AlphaSwitch() override { return alphaSwitch; }
  void SetAlphaSwitch(bool on) override { alphaSwitch = on; }

  // Compares whole lines; a part of a logged line does not count.
  bool HasLogged(const std::string& text) const {
    for (const std::string& line : logged)
      if (line == text) return true;
    return false;
  }

  bool mp3Exists = false;
  size_t mp3Files = 0;
  uint32_t mp3State = 0;
  bool soundExists = true;
  std::string streamed;
  bool musicOver = false;
  bool alphaSwitch = true;
  // One log for both players, so a test can check the order of their calls as well as the calls.
  std::vector<std::string> calls;
};

// A fresh program folder and the recording services for each test.
class ProfileFixture {
 public:
  // The members are already built when this body runs, so the address handed over is that of a
  // finished object.
  ProfileFixture() { InstallUiServices(&ui); }
  // The services are taken out before ui is destroyed, as members go only after this body.
  // Otherwise the global pointer would be left dangling between tests.
  ~ProfileFixture() { InstallUiServices(nullptr); }
  testsupport::TempProgramFolder folder;
  ProfileUi ui;
};

// The bytes as "0a 1b ..." for readable failures.
inline std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  // The byte must be unsigned: as a signed char 0xb0 would be negative, and the shift would give
  // an index outside the digits. Here it gives 11 and 0, "b0".
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace profiletest
