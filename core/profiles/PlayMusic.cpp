// Choosing between the player's MP3 playlist and a screen's own music.
#include "PlayMusic.h"

#include "GameUiServices.h"

namespace {
// Picks what a screen plays. A playlist with files wins over everything else; without one the
// sound output streams the named track, or moves on through its list when no track is named.
constexpr uint32_t kMusicPlaying = 2;
}

void PlayMusic(const std::string& track, bool keepRunning, int32_t musicVolume) {
  GameUiServices& ui = UiServices();
  if (ui.MusicPlayerExists() && ui.MusicPlaylistSize() > 0) {
    const bool playing = ui.MusicState() == kMusicPlaying;
    if (keepRunning && playing) return;
    // A list that is already playing is not started again, only its level is set.
    if (!playing) ui.MusicPlayList();
    ui.MusicSetLevel(musicVolume);
    return;
  }
  if (!ui.SoundOutputExists()) return;
  if (!track.empty()) {
    if (ui.StreamedMusic() == track) return;
    ui.PlaySoundAs(track, true, true);
    return;
  }
  const bool musicOn = !ui.StreamedMusic().empty();
  if (keepRunning && musicOn) return;
  if (musicOn && !ui.StreamedMusicOver()) return;
  ui.PlayNextTrack();
}
