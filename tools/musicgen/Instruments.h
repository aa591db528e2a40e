// The band's instruments: band-limited additive voices, noise drums and a room.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "Synth.h"

namespace music {

constexpr long kRate = 44100;
constexpr double kCap = 16000.0;  // no partial of an instrument at or above this

using synth::Samples;

enum class Inst {
  kBass,
  kPad,
  kKeys,    // an electric-piano-like voice for chords and arpeggios
  kMallet,  // a soft wooden bar
  kLead,    // a round reed-like voice that sings the tunes
  kFlute,
  kBell,
  kKick,
  kSnare,
  kRim,
  kHat,
  kOpenHat,
  kShaker,
  kTomHigh,
  kTomLow,
  kCrash,
  kRiser,
  kCount
};

// How an instrument sits in the mix.
struct Seat {
  double gain;
  double pan;   // -1 left .. 1 right
  double send;  // share sent to the room
};
Seat SeatOf(Inst inst);

// One sounding note of INST at MIDI for SECONDS (its gate; the release follows), mono.
// Drums ignore MIDI. Identical calls give identical samples (they are cached).
const Samples& Note(Inst inst, double midi, double seconds);

// A stereo room (parallel damped combs and series all-passes): IN is what was sent to
// it, OUTL and OUTR receive its reflections.
void Room(const std::vector<float>& in, std::vector<float>& outL, std::vector<float>& outR, double size,
          double damping, double wet);

}  // namespace music
