// musicgen: composes the game's music tracks in code and writes them as Ogg Vorbis files.
//   musicgen OUTPUT_FOLDER    writes plinkar2_welcome.ogg, plinkar2_theme.ogg,
//                             plinkar2_complete.ogg and plinkar2_gameover.ogg there
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "OggEncoder.h"

namespace {

// Shared by the synthesis and the encoder call, so pitch and tempo stay right if it changes.
constexpr long kRate = 44100;

// Lengths are in beats, so a track's bpm alone sets its speed.
struct Note {
  int midi;     // 0 = rest
  double beats;
};

// Melody and bass both start at beat 0 and are mixed over each other; the longer one sets the
// track's length.
struct Track {
  const char* file;
  double bpm;
  std::vector<Note> melody;
  std::vector<Note> bass;
  bool drums;
  double fadeOutBeats;  // 0: the track loops and ends at full level
};

// Equal temperament around note 69 at 440 Hz; 12 steps double or halve it, so 57 gives 220 Hz.
double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A soft square: the first odd harmonics, so it sounds round rather than harsh.
double Lead(double phase) {
  return std::sin(phase) + std::sin(3 * phase) / 5.0 + std::sin(5 * phase) / 12.0;
}
// Runs from 1 at phase 0 through 0 at a quarter turn to -1 at half a turn, then back. It starts at
// its peak, so it relies on Envelope starting at 0 to avoid a click.
double Triangle(double phase) {
  double t = std::fmod(phase / (2 * M_PI), 1.0);
  return 4.0 * std::fabs(t - 0.5) - 1.0;
}

// The release is counted back from LENGTH, so a note is silent where the next begins: with a
// length of 0.2 s, the gain at 0.17 s is 0.03 / 0.06 = 0.5.
double Envelope(double t, double length) {
  const double attack = 0.01, release = 0.06;
  if (t < attack) return t / attack;
  if (t > length - release) return std::max(0.0, (length - t) / release);
  return 1.0 - 0.35 * std::min(1.0, (t - attack) / 0.3);  // a little decay to the sustain
}

// Adds the notes of PART to OUT (stereo) with GAIN and PAN (-1 left .. 1 right).
void Render(std::vector<float>& out, const std::vector<Note>& part, double bpm, double gain, double pan,
            double (*wave)(double)) {
  double secondsPerBeat = 60.0 / bpm;
  double start = 0;
  // Square roots keep the summed power at GAIN squared wherever the part sits. A pan of -0.25
  // gives factors of about 0.79 left and 0.61 right.
  double left = gain * std::sqrt((1.0 - pan) / 2.0), right = gain * std::sqrt((1.0 + pan) / 2.0);
  for (const Note& n : part) {
    double length = n.beats * secondsPerBeat;
    if (n.midi > 0) {
      double hz = Hz(n.midi);
      size_t first = static_cast<size_t>(start * kRate);
      size_t count = static_cast<size_t>(length * kRate);
      // The test is on the right-hand sample's index, the higher of the two, so both writes stay
      // inside OUT when rounding carries the last note past the end.
      for (size_t i = 0; i < count && (first + i) * 2 + 1 < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double s = wave(2 * M_PI * hz * t) * Envelope(t, length);
        out[(first + i) * 2] += static_cast<float>(s * left);
        out[(first + i) * 2 + 1] += static_cast<float>(s * right);
      }
    }
    // Rests move the time on too. START stays in seconds, so the rounding to whole samples does
    // not add up from note to note.
    start += length;
  }
}

// A kick on every beat and a hat between, from a fixed noise sequence.
void Drums(std::vector<float>& out, double bpm, double beats) {
  double secondsPerBeat = 60.0 / bpm;
  uint32_t noise = 0x1234567u;
  // Only whole beats get a kick and a hat; a fraction of a beat at the end stays without drums.
  for (int b = 0; b < static_cast<int>(beats); ++b) {
    size_t kick = static_cast<size_t>(b * secondsPerBeat * kRate);
    for (size_t i = 0; i < static_cast<size_t>(0.12 * kRate) && (kick + i) * 2 + 1 < out.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // The frequency factor falls from 145 towards 55 while the level dies away, which makes the
      // thump.
      double s = 0.5 * std::sin(2 * M_PI * (55.0 + 90.0 * std::exp(-t * 30.0)) * t) * std::exp(-t * 18.0);
      out[(kick + i) * 2] += static_cast<float>(s);
      out[(kick + i) * 2 + 1] += static_cast<float>(s);
    }
    size_t hat = static_cast<size_t>((b + 0.5) * secondsPerBeat * kRate);
    for (size_t i = 0; i < static_cast<size_t>(0.04 * kRate) && (hat + i) * 2 + 1 < out.size(); ++i) {
      // Unsigned arithmetic wraps around by definition, and the seed is fixed, so every run gives
      // the same hats.
      noise = noise * 1664525u + 1013904223u;
      double t = static_cast<double>(i) / kRate;
      // The shift leaves 24 bits, 0 to 16777215, which the division and subtraction map to -1 up
      // to just under 1.
      double s = 0.08 * ((noise >> 8) / 8388608.0 - 1.0) * std::exp(-t * 90.0);
      out[(hat + i) * 2] += static_cast<float>(s * 0.6);
      out[(hat + i) * 2 + 1] += static_cast<float>(s);
    }
  }
}

double Beats(const std::vector<Note>& part) {
  double b = 0;
  for (const Note& n : part) b += n.beats;
  return b;
}

// Melody and bass of a tune add up to the same number of beats: 16, 17, 4 and 5 in the order
// below. A change to one part needs the same change in the other, or one falls silent before the
// end, which a looping track would repeat each time round.
std::vector<Track> Tracks() {
  // A minor, calm: the main menu.
  std::vector<Note> welcome = {{69, 1}, {72, 0.5}, {76, 0.5}, {74, 1}, {72, 1},  {71, 1}, {72, 0.5}, {74, 0.5},
                               {76, 2}, {77, 1},   {76, 0.5}, {74, 0.5}, {72, 1}, {71, 1}, {69, 3},  {0, 1}};
  std::vector<Note> welcomeBass = {{45, 2}, {45, 2}, {43, 2}, {43, 2}, {41, 2}, {41, 2}, {40, 2}, {40, 2}};
  // C major, brisk: play.
  std::vector<Note> theme = {{72, 0.5}, {76, 0.5}, {79, 0.5}, {76, 0.5}, {74, 0.5}, {77, 0.5}, {81, 0.5}, {77, 0.5},
                             {76, 0.5}, {79, 0.5}, {84, 1},   {83, 0.5}, {81, 0.5}, {79, 1},   {72, 0.5}, {76, 0.5},
                             {79, 0.5}, {76, 0.5}, {77, 0.5}, {81, 0.5}, {84, 0.5}, {81, 0.5}, {79, 0.5}, {77, 0.5},
                             {76, 0.5}, {74, 0.5}, {72, 3}};
  std::vector<Note> themeBass = {{48, 1}, {55, 1}, {50, 1}, {57, 1}, {52, 1}, {55, 1}, {53, 1}, {55, 1},
                                 {48, 1}, {55, 1}, {53, 1}, {57, 1}, {55, 1}, {43, 1}, {48, 3}};
  std::vector<Note> complete = {{72, 0.5}, {76, 0.5}, {79, 0.5}, {84, 2.5}};
  std::vector<Note> completeBass = {{48, 4}};
  std::vector<Note> gameover = {{67, 1}, {66, 1}, {65, 1}, {64, 2}};
  std::vector<Note> gameoverBass = {{43, 3}, {36, 2}};
  return {
      {"plinkar2_welcome.ogg", 100, welcome, welcomeBass, false, 0},
      {"plinkar2_theme.ogg", 132, theme, themeBass, true, 0},
      {"plinkar2_complete.ogg", 140, complete, completeBass, false, 1},
      {"plinkar2_gameover.ogg", 90, gameover, gameoverBass, false, 1},
  };
}

std::vector<int16_t> Compose(const Track& track) {
  double beats = std::max(Beats(track.melody), Beats(track.bass));
  // The theme has 17 beats at 132 bpm, about 7.73 s, which makes 340772 frames.
  size_t frames = static_cast<size_t>(beats * 60.0 / track.bpm * kRate);
  std::vector<float> mix(frames * 2, 0.0f);
  Render(mix, track.melody, track.bpm, 0.28, -0.25, Lead);
  Render(mix, track.bass, track.bpm, 0.30, 0.15, Triangle);
  if (track.drums) Drums(mix, track.bpm, beats);
  std::vector<int16_t> out(mix.size());
  // One beat at 140 bpm is 18900 frames. A track with 0 fade beats gets 0 here and skips the fade
  // below.
  double fadeFrames = track.fadeOutBeats * 60.0 / track.bpm * kRate;
  for (size_t i = 0; i < mix.size(); ++i) {
    double s = mix[i];
    // Frames still to play, from the full count down to 1. Halving the index gives both samples of
    // a frame the same fade level.
    double left = static_cast<double>(frames - i / 2);
    if (fadeFrames > 0 && left < fadeFrames) s *= left / fadeFrames;
    s = std::tanh(s);  // keeps the sum of the parts inside full scale
    // tanh stays within -1 and 1, so the result is at most 30000 in size and fits 16 bits.
    out[i] = static_cast<int16_t>(std::lround(s * 30000.0));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: musicgen OUTPUT_FOLDER\n");
    return 2;
  }
  std::string folder = argv[1];
  // An empty argument is left empty, so the names stay relative to the current folder instead of
  // pointing at the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  for (const Track& t : Tracks()) {
    std::string error;
    // All tracks share one serial, which works because each is a file of its own. The first
    // failure ends the run, and tracks already written stay.
    if (!EncodeOgg(folder + t.file, Compose(t), 2, kRate, 0.3f, 0x504B32, &error)) {
      std::fprintf(stderr, "musicgen: %s: %s\n", t.file, error.c_str());
      return 1;
    }
  }
  return 0;
}
