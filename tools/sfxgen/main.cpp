// sfxgen: synthesises every sound effect of the game and writes them as plain PCM WAV files.
//   sfxgen SOUND_FOLDER    writes GUI\, contact\, blocks\, fx\ and Misc\ under SOUND_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/wav_pcm.h"

namespace {

// Every sound is built as a vector of doubles at this rate, from a few generators layered with
// MixAt. The table in Effects ties each file name to a function making its samples, and main runs
// them one by one through ToPcm and WriteWav. Levels may exceed 1 while mixing, since ToPcm
// squeezes the sum into 16 bits at the end. Nothing is random between runs, as the noise seeds are
// constants.
constexpr uint32_t kRate = 22050;
// One full turn in radians: phase grows by kTau for each cycle of a wave.
constexpr double kTau = 6.283185307179586;

using Samples = std::vector<double>;

// An error from making the folders is not examined here, because fopen then fails and reports it.
// The file has one channel at kRate.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::vector<uint8_t> b = platform::PcmWavBytes(samples, 1, kRate);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // fclose comes first in the expression so that the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

std::vector<int16_t> ToPcm(const Samples& s) {
  std::vector<int16_t> out;
  // tanh bends loud peaks instead of cutting them and stays within 1, so the result can't leave
  // the int16 range however many layers were added. 0.5 becomes 12939, while 2.0 becomes 26993 and
  // not 56000.
  for (double v : s) out.push_back(static_cast<int16_t>(std::lround(std::tanh(v) * 28000.0)));
  return out;
}

// A fixed-seed noise source, so every build makes the same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {
    // Unsigned arithmetic wraps at 32 bits, which this generator depends on.
    state_ = state_ * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones in a generator of this kind. The 24 left run
    // from 0 to 16777215, giving values from -1 to just under 1.
    return (state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// Adds SRC into DST starting at AT seconds, growing DST as needed.
void MixAt(Samples& dst, const Samples& src, double at, double gain = 1.0) {
  // AT must not be negative. It is cut down to a whole sample: 0.045 s is 992.25 samples, so the
  // sound starts at sample 992.
  const size_t start = static_cast<size_t>(at * kRate);
  // Grows only when SRC reaches past the end, so a shorter layer leaves the length alone and an
  // empty DST takes the length of SRC plus its start.
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

enum class Wave { kSine, kSquare, kTriangle, kSaw };

double Osc(Wave w, double phase) {
  // The position within the cycle, from 0 up to 1, however many cycles PHASE has run through.
  const double p = phase / kTau - std::floor(phase / kTau);
  switch (w) {
    case Wave::kSine: return std::sin(phase);
    case Wave::kSquare: return p < 0.5 ? 0.6 : -0.6;
    // Starts at its peak: p = 0 gives 1, p = 0.5 gives -1. Sine and triangle reach 1, while square
    // peaks at 0.6 and saw at 0.7, so equal gains don't mean equal peaks.
    case Wave::kTriangle: return 4.0 * std::fabs(p - 0.5) - 1.0;
    case Wave::kSaw: return 0.7 * (2.0 * p - 1.0);
  }
  return 0;
}

// A tone gliding from F0 to F1 Hz with a fast attack and an exponential decay of DECAY per second.
Samples Tone(double seconds, double f0, double f1, Wave w, double decay, double gain = 0.5) {
  Samples s(static_cast<size_t>(kRate * seconds));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate, k = t / seconds;
    // The phase is summed step by step because the pitch changes. Multiplying the current pitch by
    // t would make the glide run twice as far. For a glide from 500 to 1600 Hz, the pitch halfway
    // is 1050.
    phase += kTau * (f0 + (f1 - f0) * k) / kRate;
    // Three factors: a 3 ms rise, the decay, and a fall to zero over the last 4 ms. The ramps keep
    // both ends from starting or stopping with a jump, which would be heard as a click.
    const double env = std::min(1.0, t / 0.003) * std::exp(-t * decay) * std::min(1.0, (seconds - t) / 0.004);
    s[i] = gain * Osc(w, phase) * env;
  }
  return s;
}

// Noise through a one-pole low-pass (COLOUR 0..1: 1 is bright), decaying by DECAY per second.
Samples Hiss(double seconds, double colour, double decay, double gain, uint32_t seed) {
  Samples s(static_cast<size_t>(kRate * seconds));
  Noise n(seed);
  double y = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    // Each sample moves y by COLOUR of the way to the new noise value. At 1 it is the plain noise;
    // at 0.25 fast changes are mostly smoothed out, which also makes the sound quieter, so dark
    // noise needs more gain.
    y += colour * (n.Next() - y);
    s[i] = gain * y * std::exp(-t * decay) * std::min(1.0, t / 0.002) * std::min(1.0, (seconds - t) / 0.004);
  }
  return s;
}

// Notes of an arpeggio: each MIDI note starts STEP seconds after the last.
Samples Arpeggio(const std::vector<int>& notes, double step, double length, Wave w, double decay, double gain) {
  // Notes overlap when LENGTH is greater than STEP, and their levels add up. Five notes with a
  // step of 0.045 and a length of 0.16 last 4 * 0.045 + 0.16 = 0.34 s.
  Samples s;
  for (size_t i = 0; i < notes.size(); ++i) {
    // Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz and 57 gives 220.
    const double hz = 440.0 * std::pow(2.0, (notes[i] - 69) / 12.0);
    MixAt(s, Tone(length, hz, hz, w, decay, gain), i * step);
  }
  return s;
}

// The interface's click: a high tone struck hard with a breath of noise, gone in 35 ms.
Samples Click() {
  Samples s(static_cast<size_t>(kRate * 0.035));
  uint32_t noise = 0xC11C4u;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The same generator as Noise, written out with a seed of its own.
    noise = noise * 1664525u + 1013904223u;
    double n = (noise >> 8) / 8388608.0 - 1.0;
    // There is no attack ramp, so the strike is immediate. The noise dies away faster than the
    // tones, at 400 per second against 160, and by 35 ms the tones are down to about 0.4 percent.
    s[i] = (0.8 * std::sin(kTau * 2400.0 * t) + 0.3 * std::sin(kTau * 1200.0 * t)) * std::exp(-t * 160.0) +
           0.25 * n * std::exp(-t * 400.0);
  }
  return s;
}

// A soft blip that rises, for the pointer moving onto something: 70 ms.
Samples Move() {
  Samples s(static_cast<size_t>(kRate * 0.07));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Rises from 700 to 1200 Hz over the sound, and the phase is summed as in Tone so that the
    // glide is smooth.
    double hz = 700.0 + 500.0 * (t / 0.07);
    phase += kTau * hz / kRate;
    double env = std::min(1.0, t / 0.005) * std::exp(-t * 45.0);
    s[i] = 0.45 * std::sin(phase) * env;
  }
  return s;
}

// A wooden knock off the walls; PITCH tells the three walls apart.
Samples Wood(double pitch, uint32_t seed) {
  // The main tone drops 8 percent onto PITCH. The overtone and the noise are shorter, so the knock
  // keeps this tone's length of 0.09 s.
  Samples s = Tone(0.09, pitch * 1.08, pitch, Wave::kSine, 55, 0.7);
  MixAt(s, Tone(0.05, pitch * 2.7, pitch * 2.6, Wave::kSine, 90, 0.2), 0);
  MixAt(s, Hiss(0.03, 0.5, 160, 0.5, seed), 0);
  return s;
}

// The ship's bumper: a bouncy plink, higher the nearer the centre it was hit.
Samples Plastic(double pitch) {
  // Falls from one and a half times PITCH, so 880 starts at 1320 Hz. The noise seed is the same
  // for every bumper sound, which leaves the pitch as their only difference.
  Samples s = Tone(0.12, pitch * 1.5, pitch, Wave::kTriangle, 30, 0.55);
  MixAt(s, Tone(0.06, pitch * 3, pitch * 3, Wave::kSine, 70, 0.15), 0);
  MixAt(s, Hiss(0.012, 0.9, 300, 0.3, 77), 0);
  return s;
}

// An explosion of LENGTH seconds: a low thump under a roar of darkening noise.
Samples Boom(double length, uint32_t seed) {
  // The layers can sum well past 1 at the start, and ToPcm flattens that peak. The thump lasts 60
  // percent of LENGTH, 0.42 s for a boom of 0.7. SEED + 1 gives the opening crack noise that
  // differs from the roar.
  Samples s = Hiss(length, 0.25, 5.5, 1.1, seed);
  MixAt(s, Tone(length * 0.6, 110, 35, Wave::kSine, 7, 0.9), 0);
  MixAt(s, Hiss(0.05, 0.9, 60, 0.8, seed + 1), 0);
  return s;
}

// MAKE runs only when main reaches the entry, so just one effect's samples are in memory at a
// time.
struct Effect {
  // The path below the sound folder, with '/' between parts. It points at a string literal, so it
  // needs no owner.
  const char* name;
  std::function<Samples()> make;
};

// Names are the output paths and must differ, or a later sound would overwrite an earlier one. The
// order only decides which file is written first.
std::vector<Effect> Effects() {
  using W = Wave;
  return {
      {"GUI/click1.wav", Click},
      {"GUI/move.wav", Move},
      {"contact/wood1.wav", [] { return Wood(420, 1); }},
      {"contact/wood2.wav", [] { return Wood(360, 2); }},
      {"contact/wood3.wav", [] { return Wood(390, 3); }},
      {"contact/plastik1.wav", [] { return Plastic(880); }},
      {"contact/plastik2.wav", [] { return Plastic(784); }},
      {"contact/plastik3.wav", [] { return Plastic(698); }},
      {"contact/plastik4.wav", [] { return Plastic(587); }},
      // Blocks: a clack when struck, a crunch when broken, a bang, steel, a zap up, a thud down, a muffled tap.
      {"blocks/hit.wav",
       [] {
         Samples s = Tone(0.06, 1300, 1100, W::kSquare, 70, 0.25);
         MixAt(s, Hiss(0.03, 0.8, 150, 0.4, 11), 0);
         return s;
       }},
      {"blocks/break.wav",
       [] {
         Samples s = Hiss(0.22, 0.6, 18, 0.7, 12);
         MixAt(s, Tone(0.18, 900, 300, W::kSquare, 16, 0.25), 0);
         return s;
       }},
      {"blocks/boom.wav", [] { return Boom(0.7, 13); }},
      {"blocks/iron.wav",
       [] {
         Samples s;
         // The four pitches are not whole multiples of the lowest, which gives the ring of struck
         // metal instead of a musical note. Together they can reach 4 * 0.18 = 0.72.
         for (double f : {1180.0, 1675.0, 2430.0, 3170.0}) MixAt(s, Tone(0.35, f, f, W::kSine, 14, 0.18), 0);
         MixAt(s, Hiss(0.01, 0.9, 400, 0.4, 14), 0);
         return s;
       }},
      {"blocks/boost.wav", [] { return Tone(0.14, 500, 1600, W::kSaw, 10, 0.35); }},
      {"blocks/brake.wav", [] { return Tone(0.16, 700, 180, W::kSaw, 10, 0.35); }},
      {"blocks/soft.wav",
       [] {
         Samples s = Tone(0.08, 220, 180, W::kSine, 40, 0.6);
         MixAt(s, Hiss(0.04, 0.2, 80, 0.4, 15), 0);
         return s;
       }},
      // Bonuses: every catch has a jingle of its own.
      {"fx/fx00001.wav", [] { return Arpeggio({76, 79, 84, 88, 91}, 0.045, 0.16, W::kTriangle, 14, 0.35); }},
      {"fx/fx00002.wav",
       [] {
         Samples s = Arpeggio({40, 47, 52}, 0.07, 0.35, W::kSaw, 8, 0.35);
         MixAt(s, Tone(0.3, 90, 50, W::kSine, 9, 0.8), 0);
         return s;
       }},
      {"fx/fx00003.wav",
       [] {
         Samples s = Hiss(0.04, 0.9, 90, 0.6, 21);
         // A second burst 0.09 s after the first, with another seed so that the two are not
         // identical. The notes follow at 0.16 s, and the whole lasts 0.16 + 0.08 + 0.14 = 0.38 s.
         MixAt(s, Hiss(0.04, 0.9, 90, 0.6, 22), 0.09);
         MixAt(s, Arpeggio({69, 76}, 0.08, 0.14, W::kSquare, 16, 0.25), 0.16);
         return s;
       }},
      {"fx/fx00004.wav", [] { return Tone(0.45, 900, 220, W::kTriangle, 4, 0.45); }},
      {"fx/fx00005.wav", [] { return Tone(0.35, 300, 1500, W::kTriangle, 4, 0.45); }},
      {"fx/fx00006.wav", [] { return Arpeggio({60, 60, 67, 72}, 0.06, 0.09, W::kSquare, 22, 0.3); }},
      {"fx/fx00007.wav", [] { return Arpeggio({67, 72, 76, 79, 84}, 0.09, 0.3, W::kSquare, 7, 0.28); }},
      {"fx/fx00008.wav",
       [] {
         Samples s(static_cast<size_t>(kRate * 0.4));
         double phase = 0;
         for (size_t i = 0; i < s.size(); ++i) {
           const double t = double(i) / kRate;
           // The pitch swings between 480 and 720 Hz 14 times a second. Tone can only glide in a
           // straight line, so this sound has a loop of its own.
           phase += kTau * (600 + 120 * std::sin(kTau * 14 * t)) / kRate;
           s[i] = 0.45 * std::sin(phase) * std::exp(-t * 5) * std::min(1.0, t / 0.005);
         }
         return s;
       }},
      {"fx/fx00009.wav", [] { return Arpeggio({72, 79}, 0.08, 0.25, W::kSine, 9, 0.5); }},
      {"fx/fx00010.wav", [] { return Arpeggio({48, 55, 60, 67}, 0.06, 0.25, W::kSaw, 9, 0.3); }},
      {"fx/fx00011.wav", [] { return Arpeggio({91, 84, 79, 72}, 0.05, 0.15, W::kTriangle, 14, 0.35); }},
      {"fx/fx00012.wav",
       [] {
         Samples s = Hiss(0.5, 0.35, 5, 0.6, 31);
         MixAt(s, Tone(0.4, 200, 700, W::kSaw, 5, 0.25), 0);
         return s;
       }},
      {"fx/fx00013.wav",
       [] {
         Samples s = Tone(0.35, 200, 2200, W::kSquare, 3, 0.25);
         // Begins when the first tone ends, at the 2200 Hz it has climbed to, so the two join
         // without a leap in pitch. If the first length changes, this start must follow it.
         MixAt(s, Tone(0.12, 2200, 2000, W::kSine, 12, 0.4), 0.35);
         return s;
       }},
      {"fx/fx00014.wav", [] { return Arpeggio({79, 79, 79}, 0.07, 0.09, W::kSquare, 25, 0.3); }},
      {"fx/fx00015.wav", [] { return Arpeggio({76, 72}, 0.09, 0.2, W::kTriangle, 10, 0.45); }},
      {"fx/fx00016.wav", [] { return Arpeggio({83, 88}, 0.06, 0.3, W::kSquare, 9, 0.25); }},
      {"fx/fx00017.wav", [] { return Arpeggio({83, 88, 83, 88, 95}, 0.055, 0.25, W::kSquare, 9, 0.22); }},
      {"fx/fx00018.wav", [] { return Arpeggio({64, 67, 63, 66}, 0.11, 0.3, W::kSine, 5, 0.45); }},
      {"fx/fx00019.wav",
       [] {
         Samples s = Hiss(0.45, 0.5, 4, 0.35, 41);
         // This tone and the next cross: one climbs as the other falls, and they meet at 600 Hz
         // halfway through.
         MixAt(s, Tone(0.45, 400, 800, W::kTriangle, 3, 0.3), 0);
         MixAt(s, Tone(0.45, 800, 400, W::kTriangle, 3, 0.3), 0);
         return s;
       }},
      // The ship's arms and the rockets.
      {"Misc/rocket_flight.wav",
       [] {
         Samples s = Tone(1.2, 2400, 900, W::kSine, 0.8, 0.3);
         MixAt(s, Hiss(1.2, 0.3, 1.0, 0.25, 51), 0);
         return s;
       }},
      {"Misc/rocket_expl.wav", [] { return Boom(1.1, 52); }},
      {"Misc/gun_reload.wav",
       [] {
         Samples s = Hiss(0.03, 0.95, 120, 0.7, 53);
         MixAt(s, Tone(0.04, 1800, 1500, W::kSquare, 60, 0.2), 0);
         // The second half of a two-part clack: noise and tone both start at 0.12 s and must be
         // moved together.
         MixAt(s, Hiss(0.05, 0.9, 80, 0.8, 54), 0.12);
         MixAt(s, Tone(0.05, 900, 800, W::kSquare, 50, 0.25), 0.12);
         return s;
       }},
      {"Misc/blaster_reload.wav",
       [] {
         Samples s = Tone(0.5, 150, 1800, W::kSaw, 1.5, 0.3);
         // Slightly out of tune with the saw on purpose of the sum: the gap grows from 1 Hz to 10
         // Hz, so the beating between the two speeds up as the pitch rises.
         MixAt(s, Tone(0.5, 151, 1810, W::kSquare, 1.5, 0.12), 0);
         return s;
       }},
      {"Misc/gun_shot.wav",
       [] {
         Samples s = Tone(0.1, 1600, 400, W::kSquare, 25, 0.3);
         MixAt(s, Hiss(0.05, 0.8, 70, 0.5, 55), 0);
         return s;
       }},
      {"Misc/blaster_shot.wav",
       [] {
         Samples s = Tone(0.22, 900, 120, W::kSaw, 9, 0.45);
         // Stays an octave above the saw all the way down, 1800 over 900 at the start and 240 over
         // 120 at the end.
         MixAt(s, Tone(0.22, 1800, 240, W::kSine, 9, 0.25), 0);
         return s;
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen SOUND_FOLDER\n");
    return 2;
  }
  std::string folder = argv[1];
  // The names are appended directly, so "out" needs its slash to give "out/GUI/move.wav". An empty
  // argument stays empty, and the files go under the current folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // The loop keeps the returned vector alive until it ends. The first file that can't be written
  // stops the run, and those already written stay.
  for (const Effect& e : Effects())
    if (!WriteWav(folder + e.name, ToPcm(e.make()))) {
      std::fprintf(stderr, "sfxgen: cannot write %s%s\n", folder.c_str(), e.name);
      return 1;
    }
  return 0;
}
