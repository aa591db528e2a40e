// sfxgen: synthesises every sound effect of the game and writes them as plain PCM WAV files.
//   sfxgen SOUND_FOLDER            writes GUI\, contact\, blocks\, fx\ and Misc\ under SOUND_FOLDER
//   sfxgen --report SOUND_FOLDER   the same, and prints each effect's levels and spectrum figures
//
// The effects are written at 44100 Hz, the rate the mixer plays, so they reach the output
// without being resampled. Tones are additive (Synth.h): every partial stays below the
// cap, so none folds back; the whole effect then passes a low-pass at the same cap.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Measure.h"
#include "Synth.h"
#include "platform/wav_pcm.h"

namespace {

using synth::Biquad;
using synth::Envelope;
using synth::Partial;
using synth::Samples;
using synth::Tone;

constexpr uint32_t kRate = 44100;
constexpr double kCap = 15000.0;  // no partial at or above this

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

// The effect band-limited once more and scaled so its peak is PEAKDB dBFS: each kind
// of sound has its own level, so frequent small sounds stay below the big ones.
std::vector<int16_t> ToPcm(const Samples& raw, double peakDb) {
  static const std::vector<double> kernel = synth::LowPassKernel(13800.0, kRate, 127);
  Samples s = synth::Convolve(raw, kernel);
  const double peak = synth::Peak(s);
  const double scale = peak > 0 ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;
  std::vector<int16_t> out;
  out.reserve(s.size());
  for (double v : s) out.push_back(static_cast<int16_t>(std::lround(std::clamp(v * scale, -1.0, 1.0) * 32767.0)));
  return out;
}

Samples Render(const Tone& t, double length) { return synth::Render(t, length, kRate, kCap); }

Tone Make(std::vector<Partial> partials, double f0, double f1, double attack, double decay, double gain = 1.0) {
  Tone t;
  t.partials = std::move(partials);
  t.f0 = f0;
  t.f1 = f1;
  t.env.attack = attack;
  t.env.decay = decay;
  t.gain = gain;
  return t;
}

Envelope Env(double attack, double decay, double release = 0.01, double sustain = 0.0) {
  Envelope e;
  e.attack = attack;
  e.decay = decay;
  e.release = release;
  e.sustain = sustain;
  return e;
}

Samples Noise(double length, Biquad::Kind kind, double hz, double hzEnd, double q, Envelope env, double gain,
              uint32_t seed) {
  return synth::FilteredNoise(length, kRate, kind, hz, hzEnd, q, env, gain, seed);
}

void Mix(Samples& dst, const Samples& src, double at = 0.0, double gain = 1.0) {
  synth::MixAt(dst, src, at, kRate, gain);
}

// Struck bodies: inharmonic modes, the higher ones dying faster (wood, plastic, metal).
const std::vector<Partial> kWoodModes = {{1.0, 1.0, 1.0}, {2.76, 0.35, 2.2}, {5.40, 0.12, 3.5}};
const std::vector<Partial> kBarModes = {{1.0, 1.0, 1.0}, {3.99, 0.18, 2.5}, {9.2, 0.04, 4.0}};  // a mallet bar
const std::vector<Partial> kBellModes = {{1.0, 1.0, 1.0}, {2.0, 0.45, 1.3}, {2.76, 0.3, 1.8}, {4.07, 0.12, 2.4},
                                         {5.43, 0.06, 3.0}};

// A short melody on a soft mallet voice: each MIDI note STEP seconds after the last.
Samples Notes(const std::vector<int>& notes, double step, double length, const std::vector<Partial>& voice,
              double decay, double gain = 0.5, double attack = 0.004) {
  Samples s;
  for (size_t i = 0; i < notes.size(); ++i) {
    const double hz = synth::MidiHz(notes[i]);
    Mix(s, Render(Make(voice, hz, hz, attack, decay, gain), length), static_cast<double>(i) * step);
  }
  return s;
}

// The interface's click: a small wooden tick, gone in 35 ms.
Samples Click() {
  Samples s = Render(Make(kWoodModes, 1900, 1850, 0.0008, 90, 0.8), 0.035);
  Mix(s, Noise(0.01, Biquad::Kind::kBandPass, 3500, 3500, 1.2, Env(0.0005, 300), 0.35, 7));
  return s;
}

// A soft rising blip for the pointer moving onto something: 70 ms.
Samples Move() {
  Tone t = Make(synth::Triangle(3), 660, 990, 0.006, 38, 0.6);
  return Render(t, 0.07);
}

// The ball off a wall: a hollow wooden knock; PITCH tells the three walls apart.
Samples Wood(double pitch, uint32_t seed) {
  Samples s = Render(Make(kWoodModes, pitch * 1.03, pitch, 0.0015, 38, 0.8), 0.12);
  Mix(s, Noise(0.02, Biquad::Kind::kBandPass, 1400, 900, 1.5, Env(0.0008, 180), 0.5, seed));
  return s;
}

// The ball off the ship's bumper: a round plink, higher the nearer the centre.
Samples Plastic(double pitch) {
  Tone t = Make(synth::Triangle(4, 1.5), pitch * 1.06, pitch, 0.002, 22, 0.8);
  t.glide = 0.03;
  Samples s = Render(t, 0.16);
  Mix(s, Render(Make(synth::Sine(), pitch * 2, pitch * 2, 0.001, 60, 0.12), 0.06));
  Mix(s, Noise(0.01, Biquad::Kind::kBandPass, 2500, 2500, 1.0, Env(0.0005, 400), 0.15, 77));
  return s;
}

// An explosion of LENGTH seconds: a low thump under a rumble that darkens.
Samples Boom(double length, uint32_t seed) {
  Samples s = Noise(length, Biquad::Kind::kLowPass, 2400, 180, 0.7, Env(0.004, 5.0, 0.05), 1.4, seed);
  Tone thump = Make(synth::Sine(), 130, 38, 0.003, 6.5, 1.0);
  thump.glide = length * 0.5;
  Mix(s, Render(thump, length * 0.7));
  Mix(s, Noise(0.06, Biquad::Kind::kBandPass, 900, 500, 0.8, Env(0.001, 50), 0.8, seed + 1));
  return s;
}

// The tone colours, the upper partials dying away faster than the fundamental.
std::vector<Partial> tri(int n = 4, double g = 1.0) { return synth::Triangle(n, g); }
std::vector<Partial> sq(int n = 5, double g = 1.5) { return synth::SoftSquare(n, g); }
std::vector<Partial> saw(int n = 8, double g = 0.8) { return synth::SoftSaw(n, g); }

struct Effect {
  const char* name;
  double peakDb;
  std::function<Samples()> make;
};

// Peak levels: the contact sounds come dozens of times a minute and stay below the rest;
// bonus jingles and explosions are the loudest moments of play. The interface's click is
// brief, so its peak sits higher for it to be heard over the menu's music.
constexpr double kGui = -5.0, kContact = -9.0, kBlock = -8.0, kBonus = -7.0, kBig = -6.0;

std::vector<Effect> Effects() {
  using K = Biquad::Kind;
  return {
      {"GUI/click1.wav", kGui, Click},
      {"GUI/move.wav", kGui - 4.0, Move},
      {"contact/wood1.wav", kContact, [] { return Wood(520, 1); }},
      {"contact/wood2.wav", kContact, [] { return Wood(440, 2); }},
      {"contact/wood3.wav", kContact, [] { return Wood(480, 3); }},
      {"contact/plastik1.wav", kContact, [] { return Plastic(659.3); }},
      {"contact/plastik2.wav", kContact, [] { return Plastic(587.3); }},
      {"contact/plastik3.wav", kContact, [] { return Plastic(523.3); }},
      {"contact/plastik4.wav", kContact, [] { return Plastic(440.0); }},
      // Blocks: a clack when struck, a crunch when broken, a bang, steel, a zap up, a sigh down, a muffled tap.
      {"blocks/hit.wav", kBlock,
       [] {
         Samples s = Render(Make(kWoodModes, 960, 900, 0.001, 55, 0.8), 0.07);
         Mix(s, Noise(0.025, K::kBandPass, 3000, 2000, 1.2, Env(0.0005, 200), 0.4, 11));
         return s;
       }},
      {"blocks/break.wav", kBlock,
       [] {
         Samples s = Noise(0.24, K::kBandPass, 2400, 600, 0.9, Env(0.002, 14, 0.03), 1.0, 12);
         for (int g = 0; g < 6; ++g)  // crackles of the pieces
           Mix(s, Render(Make(kWoodModes, 1500 - 160.0 * g, 1400 - 160.0 * g, 0.0008, 70, 0.5 - 0.05 * g), 0.05),
               0.025 * g + 0.004 * (g % 2));
         Tone fall = Make(tri(3), 700, 260, 0.003, 12, 0.35);
         Mix(s, Render(fall, 0.2));
         return s;
       }},
      {"blocks/boom.wav", kBig, [] { return Boom(0.7, 13); }},
      {"blocks/iron.wav", kBlock,
       [] {
         Samples s = Render(Make(kBellModes, 1180, 1180, 0.001, 9, 0.6), 0.4);
         Mix(s, Render(Make(kBellModes, 1183 * 1.41, 1183 * 1.41, 0.001, 14, 0.25), 0.3));
         Mix(s, Noise(0.012, K::kBandPass, 4000, 4000, 1.0, Env(0.0005, 300), 0.3, 14));
         return s;
       }},
      {"blocks/boost.wav", kBlock, [] { return Render(Make(saw(), 420, 1400, 0.008, 9, 0.5), 0.16); }},
      {"blocks/brake.wav", kBlock, [] { return Render(Make(saw(), 900, 230, 0.008, 9, 0.5), 0.18); }},
      {"blocks/soft.wav", kBlock,
       [] {
         Samples s = Render(Make(synth::Sine(), 220, 180, 0.002, 40, 0.8), 0.09);
         Mix(s, Noise(0.04, K::kLowPass, 600, 400, 0.7, Env(0.001, 80), 0.6, 15));
         return s;
       }},
      // Bonuses: every catch has a jingle of its own.
      {"fx/fx00001.wav", kBonus, [] { return Notes({76, 79, 84, 88, 91}, 0.045, 0.2, kBarModes, 14, 0.5); }},
      {"fx/fx00002.wav", kBonus,
       [] {
         Samples s = Notes({40, 47, 52}, 0.07, 0.35, saw(6), 8, 0.4);
         Mix(s, Render(Make(synth::Sine(), 95, 50, 0.003, 9, 0.9), 0.3));
         return s;
       }},
      {"fx/fx00003.wav", kBonus,
       [] {
         Samples s = Noise(0.04, K::kBandPass, 2500, 1800, 1.5, Env(0.0008, 90), 0.7, 21);
         Mix(s, Noise(0.04, K::kBandPass, 2200, 1600, 1.5, Env(0.0008, 90), 0.7, 22), 0.09);
         Mix(s, Notes({69, 76}, 0.08, 0.16, sq(), 16, 0.35), 0.16);
         return s;
       }},
      {"fx/fx00004.wav", kBonus, [] { return Render(Make(tri(), 900, 220, 0.01, 4, 0.6), 0.45); }},
      {"fx/fx00005.wav", kBonus, [] { return Render(Make(tri(), 300, 1500, 0.01, 4, 0.6), 0.35); }},
      {"fx/fx00006.wav", kBonus, [] { return Notes({60, 60, 67, 72}, 0.06, 0.11, sq(), 20, 0.4); }},
      {"fx/fx00007.wav", kBonus, [] { return Notes({67, 72, 76, 79, 84}, 0.09, 0.32, sq(6, 1.2), 7, 0.35); }},
      {"fx/fx00008.wav", kBonus,
       [] {
         Tone t = Make(tri(3), 600, 600, 0.006, 5, 0.6);
         t.vibrato = 0.18;
         t.vibratoRate = 14;
         return Render(t, 0.4);
       }},
      {"fx/fx00009.wav", kBonus, [] { return Notes({72, 79}, 0.08, 0.28, kBarModes, 9, 0.6); }},
      {"fx/fx00010.wav", kBonus, [] { return Notes({48, 55, 60, 67}, 0.06, 0.28, saw(6), 9, 0.4); }},
      {"fx/fx00011.wav", kBonus, [] { return Notes({91, 84, 79, 72}, 0.05, 0.17, kBarModes, 14, 0.5); }},
      {"fx/fx00012.wav", kBonus,
       [] {
         Samples s = Noise(0.5, K::kBandPass, 500, 3000, 0.8, Env(0.05, 4, 0.06), 0.9, 31);
         Mix(s, Render(Make(saw(6), 200, 700, 0.02, 5, 0.35), 0.4));
         return s;
       }},
      {"fx/fx00013.wav", kBonus,
       [] {
         Samples s = Render(Make(sq(), 200, 2000, 0.01, 3, 0.35), 0.35);
         Mix(s, Render(Make(kBellModes, 2000, 2000, 0.002, 12, 0.45), 0.14), 0.35);
         return s;
       }},
      {"fx/fx00014.wav", kBonus, [] { return Notes({79, 79, 79}, 0.07, 0.1, sq(), 24, 0.4); }},
      {"fx/fx00015.wav", kBonus, [] { return Notes({76, 72}, 0.09, 0.22, tri(), 10, 0.6); }},
      {"fx/fx00016.wav", kBonus, [] { return Notes({83, 88}, 0.06, 0.3, kBarModes, 9, 0.55); }},
      {"fx/fx00017.wav", kBonus, [] { return Notes({83, 88, 83, 88, 95}, 0.055, 0.26, kBarModes, 9, 0.5); }},
      {"fx/fx00018.wav", kBonus, [] { return Notes({64, 67, 63, 66}, 0.11, 0.3, synth::Sine(), 5, 0.6); }},
      {"fx/fx00019.wav", kBonus,
       [] {
         Samples s = Noise(0.45, K::kBandPass, 1200, 2400, 0.7, Env(0.03, 4, 0.05), 0.5, 41);
         Mix(s, Render(Make(tri(), 400, 800, 0.01, 3, 0.4), 0.45));
         Mix(s, Render(Make(tri(), 800, 400, 0.01, 3, 0.4), 0.45));
         return s;
       }},
      // The ship's arms and the rockets.
      {"Misc/rocket_flight.wav", kBlock,
       [] {
         Samples s = Render(Make(synth::Sine(), 2200, 900, 0.05, 0.8, 0.4), 1.2);
         Mix(s, Noise(1.2, K::kBandPass, 1800, 700, 0.8, Env(0.08, 1.0, 0.1), 0.5, 51));
         return s;
       }},
      {"Misc/rocket_expl.wav", kBig, [] { return Boom(1.1, 52); }},
      {"Misc/gun_reload.wav", kBlock + 2.0,
       [] {
         Samples s = Render(Make(kWoodModes, 1700, 1600, 0.0008, 80, 0.6), 0.04);
         Mix(s, Noise(0.03, K::kBandPass, 3500, 2500, 1.5, Env(0.0005, 140), 0.5, 53));
         Mix(s, Render(Make(kWoodModes, 1000, 950, 0.0008, 60, 0.7), 0.05), 0.12);
         Mix(s, Noise(0.05, K::kBandPass, 2500, 1500, 1.5, Env(0.0005, 100), 0.5, 54), 0.12);
         return s;
       }},
      {"Misc/blaster_reload.wav", kBlock,
       [] {
         Tone t = Make(saw(8, 0.4), 150, 1800, 0.03, 1.5, 0.45);
         t.vibrato = 0.01;
         t.vibratoRate = 9;
         return Render(t, 0.5);
       }},
      {"Misc/gun_shot.wav", kBlock,
       [] {
         Samples s = Render(Make(sq(4, 1.0), 1500, 420, 0.001, 25, 0.5), 0.1);
         Mix(s, Noise(0.05, K::kBandPass, 3000, 1500, 1.0, Env(0.0005, 70), 0.5, 55));
         return s;
       }},
      {"Misc/blaster_shot.wav", kBlock,
       [] {
         Samples s = Render(Make(saw(8, 1.0), 900, 120, 0.002, 9, 0.5), 0.22);
         Mix(s, Render(Make(synth::Sine(), 1800, 240, 0.002, 9, 0.3), 0.22));
         return s;
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  const bool report = argc == 3 && std::strcmp(argv[1], "--report") == 0;
  if (argc != 2 && !report) {
    std::fprintf(stderr, "usage: sfxgen [--report] SOUND_FOLDER\n");
    return 2;
  }
  std::string folder = argv[report ? 2 : 1];
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (report) std::printf("%-24s %7s %8s %8s %9s %9s %8s\n", "effect", "ms", "peak dB", "rms dB", "50ms dB", "16k+ dB", "centre");
  for (const Effect& e : Effects()) {
    const std::vector<int16_t> pcm = ToPcm(e.make(), e.peakDb);
    if (!WriteWav(folder + e.name, pcm)) {
      std::fprintf(stderr, "sfxgen: cannot write %s%s\n", folder.c_str(), e.name);
      return 1;
    }
    if (report) {
      const std::vector<double> s = measure::Channel(pcm, 1, 0);
      std::printf("%-24s %7.0f %8.1f %8.1f %9.1f %9.1f %8.0f\n", e.name, 1000.0 * s.size() / kRate, measure::PeakDb(s),
                  measure::RmsDb(s), measure::LoudestWindowDb(s, kRate / 20), measure::EnergyAboveDb(s, kRate, 16000),
                  measure::CentroidHz(s, kRate));
    }
  }
  return 0;
}
