// Songs as sections of chords and styles, turned into notes and then into stereo sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Instruments.h"

namespace music {

// What the band plays in one section; a style of 0 leaves that part out.
struct Section {
  std::vector<std::string> chords;  // one a bar: "Am", "F", "G7", "F#m", "Fmaj7", "Esus"
  int key = 9;                      // pitch class of the key's tonic (9 = A)
  bool minor = true;
  int drums = 0;  // 1 light, 2 groove, 3 drive, 4 half time, 5 shaker, 6 rim groove, 7 build-up
  int bass = 0;   // 1 halves, 2 eighths, 3 syncopated, 4 octaves, 5 whole notes
  int keys = 0;   // 1 arpeggio in eighths, 2 in sixteenths, 3 off-beat chords, 4 slow arpeggio
  bool pad = false;
  // The tune: an instrument, two rhythms (the hook's and the answer's) and two seeds. The
  // hook's seed is shared by the sections that sing the same tune.
  Inst lead = Inst::kCount;
  int hookRhythm = 0, answerRhythm = 0;
  uint32_t hookSeed = 0, answerSeed = 0;
  int low = 64, high = 81;
  Inst harmony = Inst::kCount;  // a third below the tune
  bool crash = false, fill = false, riser = false;
  // Notes written out (the stingers): beats from the section's start.
  struct Written {
    Inst inst;
    double beat, beats;
    int midi;
    double vel;
  };
  std::vector<Written> notes;
};

struct Song {
  const char* file;
  double bpm;
  std::vector<Section> sections;
  bool loop;            // a seamless loop; else a stinger that rings out
  double targetRmsDb;   // the level the whole track is brought to (peaks permitting)
  double peakCeilingDb;
};

// One note of the score; times in beats from the song's start.
struct Event {
  Inst inst;
  double beat;
  double beats;
  double midi;
  double vel;
  double pan;  // > 1: the instrument's own seat
};

// Every note the band plays, in the order written.
std::vector<Event> Score(const Song& song);

struct Rendered {
  std::vector<int16_t> pcm;  // stereo, interleaved, at kRate
  double seconds = 0, rmsDb = 0, peakDb = 0;
  double gainDb = 0;  // what the levelling added
};

Rendered Perform(const Song& song);
// The same with the notes given (a part of the score, say).
Rendered Perform(const Song& song, const std::vector<Event>& events);

// The game's four tracks.
std::vector<Song> Songs();

}  // namespace music
