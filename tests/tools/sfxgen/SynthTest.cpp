// The tools' tones stay below their cap, so no partial folds back; a naive oscillator,
// measured the same way, shows what folding looks like.
#include <gtest/gtest.h>

#include <cmath>

#include "Measure.h"
#include "Synth.h"

namespace {

constexpr double kRate = 44100, kCap = 15000;

// A bright tone gliding over five octaves, the case where partials cross half the rate.
synth::Tone BrightGlide() {
  synth::Tone t;
  t.partials = synth::SoftSaw(40);
  t.f0 = 220;
  t.f1 = 7040;
  t.env.attack = 0.005;
  t.env.decay = 0.5;
  t.gain = 0.3;
  return t;
}

// The same glide drawn as a plain sawtooth, sample by sample.
synth::Samples NaiveGlide(double seconds, double rate) {
  synth::Samples s(static_cast<size_t>(seconds * rate));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    phase += 220.0 * std::pow(32.0, t / seconds) / rate;
    s[i] = 0.3 * (2.0 * (phase - std::floor(phase)) - 1.0);
  }
  return s;
}

synth::Samples EveryOther(const synth::Samples& s) {
  synth::Samples out;
  for (size_t i = 0; i < s.size(); i += 2) out.push_back(s[i]);
  return out;
}

double DifferenceDb(const synth::Samples& a, const synth::Samples& b) {
  double diff = 0, all = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    diff += (a[i] - b[i]) * (a[i] - b[i]);
    all += a[i] * a[i];
  }
  return 10.0 * std::log10(diff / all);
}

}  // namespace

TEST(Synth, AGlidingToneHasNothingAboveItsCap) {
  const synth::Samples tone = synth::Render(BrightGlide(), 1.0, kRate, kCap);
  EXPECT_LT(measure::EnergyAboveDb(tone, kRate, 16000), -80.0);
  // The measure sees folding where there is some.
  EXPECT_GT(measure::EnergyAboveDb(NaiveGlide(1.0, kRate), kRate, 16000), -30.0);
}

// Drawn at twice the rate and then taking every other sample, a band-limited tone comes
// out the same: any partial that had folded at the lower rate would differ.
TEST(Synth, AToneDrawnAtTwiceTheRateIsTheSameBelowTheCap) {
  const synth::Samples once = synth::Render(BrightGlide(), 0.5, kRate, kCap);
  const synth::Samples twice = EveryOther(synth::Render(BrightGlide(), 0.5, 2 * kRate, kCap));
  EXPECT_LT(DifferenceDb(once, twice), -50.0);
  EXPECT_GT(DifferenceDb(NaiveGlide(0.5, kRate), EveryOther(NaiveGlide(0.5, 2 * kRate))), -20.0);
}

TEST(Synth, APartialFadesOutAsItNearsTheCap) {
  EXPECT_EQ(synth::CapGain(0.8 * kCap, kCap), 1.0);
  EXPECT_NEAR(synth::CapGain(0.9 * kCap, kCap), 0.5, 1e-9);
  EXPECT_EQ(synth::CapGain(kCap, kCap), 0.0);
  EXPECT_EQ(synth::CapGain(2 * kCap, kCap), 0.0);
}

TEST(Synth, NoiseThroughTheLowPassKeepsOutOfTheTopBand) {
  synth::Samples noise(44100);
  synth::Noise n(3);
  for (double& v : noise) v = n.Next();
  EXPECT_GT(measure::EnergyAboveDb(noise, kRate, 16000), -10.0);
  const synth::Samples filtered = synth::Convolve(noise, synth::LowPassKernel(13800, kRate, 127));
  EXPECT_LT(measure::EnergyAboveDb(filtered, kRate, 16000), -60.0);
  // The pass band is kept.
  EXPECT_NEAR(measure::RmsDb(filtered) - measure::RmsDb(noise), 10.0 * std::log10(13800.0 / 22050.0), 0.5);
}

TEST(Measure, LevelsOfKnownSignals) {
  synth::Samples sine(44100);
  for (size_t i = 0; i < sine.size(); ++i) sine[i] = 0.5 * std::sin(synth::kTau * 1000.0 * i / kRate);
  EXPECT_NEAR(measure::PeakDb(sine), -6.02, 0.01);
  EXPECT_NEAR(measure::RmsDb(sine), -9.03, 0.01);
  EXPECT_NEAR(measure::CentroidHz(sine, kRate), 1000.0, 15.0);
  EXPECT_LT(measure::EnergyAboveDb(sine, kRate, 2000), -60.0);
}
