// The music of a screen: the player's own MP3 playlist when it has files, else the screen's track.
#pragma once

#include <cstdint>
#include <string>

// TRACK loops on the sound output unless it streams already; an empty TRACK moves on
// through the music list once the music playing is over. With files in the player's MP3
// playlist that playlist plays instead, from its first file, at MUSICVOLUME (0..100),
// unless it plays already; KEEPRUNNING leaves running music alone.
void PlayMusic(const std::string& track, bool keepRunning, int32_t musicVolume);
