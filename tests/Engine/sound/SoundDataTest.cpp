// The sounds and music of the built data set load and play as the game names them.
#include <algorithm>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "EngineDSound.h"
#include "EngineSound.h"
#include "EngineText.h"
#include "Measure.h"
#include "SoundTestFixture.h"
#include "platform/paths.h"

// The built sounds and texts, copied into the test's own program folder: what the
// sound engine writes (its log) never lands in the built program folder.
class SoundData : public soundtest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    namespace fs = std::filesystem;
    for (const char* part : {"Data/Sound", "Data/Text"}) {
      fs::create_directories(fs::path(folder.Path()) / part);
      fs::copy(fs::path(testsupport::DistDir()) / part, fs::path(folder.Path()) / part,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
};

TEST_F(SoundData, InterfaceSoundsAreShortPlainWavEffects) {
  for (const char* name : {"Data\\Sound\\GUI\\click1.wav", "Data\\Sound\\GUI\\move.wav"}) {
    SoundInfo info = LoadSound(name, false, false);
    ASSERT_GT(info.bufferBytes, 0u) << name << "\n" << AllLines();
    EXPECT_EQ(info.dataOffset, 44u) << name;  // no chunk between "fmt " and "data"
    uint32_t ms = info.totalBytes * 1000 / (info.format.blockAlign * info.format.samplesPerSec);
    EXPECT_GE(ms, 20u) << name;
    EXPECT_LE(ms, 150u) << name;
  }
}

TEST_F(SoundData, MusicListNamesTracksThatLoopWhole) {
  EngineText list;
  ASSERT_TRUE(list.Load(EngineDSound::kMusicList));
  ASSERT_GE(list.Count(), 1u);
  EXPECT_NE(testsupport::ReadFile(platform::ResolvePath("Data/Text/musiclist.txt")).find("\r\n"), std::string::npos);
  EngineDSound sound(true);
  for (uint32_t i = 0; i < list.Count(); ++i) {
    sound.PlayNextTrack();
    sound.Update();  // the track before was stopped and goes here
    ASSERT_EQ(sound.Channels().size(), 1u) << list.Get(i) << "\n" << AllLines();
    EXPECT_GT(sound.Channels()[0].duration, 3000u);
  }
  for (const char* name : {"Data\\sound\\music\\plinkar2_complete.ogg", "Data\\Sound\\Music\\plinkar2_gameover.ogg"}) {
    sound.PlaySound(name, false, false);  // played as sounds, decoded at each play
    EXPECT_TRUE(sound.IsCached(name));
  }
  EXPECT_EQ(sound.Channels().size(), 3u);
}

// What the output hears: the built click is heard and then gone, the built music goes on.
TEST_F(SoundData, BuiltSoundsAreHeardOnTheOutput) {
  auto loudness = [](const std::vector<int16_t>& s, size_t from, size_t to) {
    int32_t peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max<int32_t>(peak, std::abs(int32_t{s[i]}));
    return peak;
  };
  EngineDSound sound(true);
  ASSERT_TRUE(sound.Enabled());
  platform::StartSoundCapture();
  sound.PlaySound("Data\\Sound\\GUI\\click1.wav", false, false);
  ASSERT_EQ(sound.Channels().size(), 1u) << AllLines();
  const uint32_t clickMs = sound.Channels()[0].duration;
  Pass(clickMs + 100);
  sound.Update();
  EXPECT_TRUE(sound.Channels().empty());
  std::vector<int16_t> click = platform::TakeSoundCapture();  // stereo frames at 44100 Hz
  const size_t end = static_cast<size_t>(clickMs) * 441 / 10 * 2;
  ASSERT_GE(click.size(), end + 2 * 4410);
  EXPECT_GT(loudness(click, 0, end), 1000);
  EXPECT_EQ(loudness(click, end + 2 * 441, click.size()), 0);  // silent once it has ended

  platform::StartSoundCapture();
  sound.PlayNextTrack();
  for (int pass = 0; pass < 60; ++pass) {  // a second of game passes
    Pass(16);
    sound.Update();
  }
  std::vector<int16_t> music = platform::TakeSoundCapture();
  ASSERT_EQ(sound.Channels().size(), 1u);
  EXPECT_GT(loudness(music, music.size() / 2, music.size()), 1000);
}

namespace {

constexpr double kRate = 44100;
// A new profile's volumes.
constexpr uint32_t kDefaultMusicVolume = 90, kDefaultSoundVolume = 100;

// Every WAV effect of the built data set, as the game names them.
std::vector<std::string> EffectNames(const std::string& programFolder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  const fs::path root = fs::path(programFolder);
  for (const auto& e : fs::recursive_directory_iterator(root / "Data" / "Sound"))
    if (e.is_regular_file() && e.path().extension() == ".wav") {
      std::string rel = fs::relative(e.path(), root).string();
      std::replace(rel.begin(), rel.end(), '/', '\\');
      names.push_back(rel);
    }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<int16_t> Samples16(const SoundInfo& info) {
  std::vector<int16_t> s(info.totalBytes / 2);
  std::memcpy(s.data(), info.data.data + info.dataOffset, s.size() * 2);
  return s;
}

// A whole track, decoded as the game decodes looping music.
std::vector<int16_t> DecodeTrack(const std::string& name, platform::WaveFormat& format) {
  SoundInfo info = LoadSound(name, true, true);
  if (!info.decoder || info.totalBytes < 4096) return {};
  format = info.format;
  std::vector<int16_t> pcm(info.totalBytes / 2);
  if (!info.decoder->Decode(pcm.data(), info.totalBytes)) return {};
  return pcm;
}

// The greatest likeness of a looping track with itself moved on by any lag from
// MINSECONDS to MAXSECONDS, going round the loop: 1 when it repeats exactly. Measured on
// the mono sum thinned to a quarter of the rate (averaging four samples keeps the band).
double GreatestSelfLikeness(const std::vector<int16_t>& stereo, double minSeconds, double maxSeconds,
                            double* atSeconds) {
  std::vector<double> x;
  for (size_t i = 0; i + 7 < stereo.size(); i += 8) {
    double v = 0;
    for (size_t k = 0; k < 8; ++k) v += stereo[i + k];
    x.push_back(v / 8.0);
  }
  double mean = 0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  size_t n = 1;
  while (n < 2 * x.size()) n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < x.size(); ++i) a[i] = x[i] - mean;
  measure::Fft(a);
  for (auto& v : a) v = std::norm(v);
  for (auto& v : a) v = std::conj(v);  // the inverse transform by the forward one
  measure::Fft(a);
  const double rate = kRate / 4.0, zero = a[0].real();
  double best = -1;
  const size_t len = x.size();
  for (size_t lag = static_cast<size_t>(minSeconds * rate); lag <= static_cast<size_t>(maxSeconds * rate) && lag < len;
       ++lag) {
    const double r = (a[lag].real() + a[len - lag].real()) / zero;  // the lag and its wrap
    if (r > best) best = r, *atSeconds = static_cast<double>(lag) / rate;
  }
  return best;
}

}  // namespace

// What the game plays at every rebound, break and catch: written at the output's own rate
// (nothing is resampled on the way out), band-limited, at a level of its own kind.
TEST_F(SoundData, EffectsAreWrittenAtTheOutputRateAndBandLimited) {
  const std::vector<std::string> names = EffectNames(folder.Path());
  ASSERT_GE(names.size(), 40u);
  for (const std::string& name : names) {
    SoundInfo info = LoadSound(name, false, false);
    ASSERT_GT(info.bufferBytes, 0u) << name << "\n" << AllLines();
    EXPECT_EQ(info.format.samplesPerSec, 44100u) << name;
    EXPECT_EQ(info.format.channels, 1u) << name;
    EXPECT_EQ(info.format.bitsPerSample, 16u) << name;
    const std::vector<double> s = measure::Channel(Samples16(info), 1, 0);
    EXPECT_LT(measure::EnergyAboveDb(s, kRate, 16000), -60.0) << name;
    EXPECT_GE(measure::PeakDb(s), -12.0) << name;
    EXPECT_LE(measure::PeakDb(s), -4.5) << name;
    EXPECT_LT(std::fabs(s.front()) + std::fabs(s.back()), 0.01) << name << ": starts or ends with a click";
  }
}

// Played by the sound engine, each effect reaches the output as it was written: nothing
// above the band there either (a resampled effect would mirror its band upward).
TEST_F(SoundData, TheOutputPlaysEachEffectWithinItsBand) {
  EngineDSound sound(true);
  ASSERT_TRUE(sound.Enabled());
  for (const std::string& name : EffectNames(folder.Path())) {
    platform::StartSoundCapture();
    sound.PlaySound(name, false, false);
    ASSERT_EQ(sound.Channels().size(), 1u) << name << "\n" << AllLines();
    Pass(sound.Channels()[0].duration + 20);
    sound.Update();
    const std::vector<double> left = measure::Channel(platform::TakeSoundCapture(), 2, 0);
    EXPECT_LT(measure::EnergyAboveDb(left, kRate, 16000), -60.0) << name;
  }
}

// The menu's music lasts over a minute and the music of play over two; neither comes
// round again, nor repeats a stretch of itself, within a minute.
TEST_F(SoundData, TheTracksAreLongAndDoNotRepeatWithinAMinute) {
  struct Case {
    const char* name;
    double minSeconds;
  };
  for (const Case& c : {Case{"Data\\Sound\\Music\\plinkar2_theme.ogg", 120.0},
                        Case{"Data\\Sound\\Music\\plinkar2_welcome.ogg", 60.0}}) {
    platform::WaveFormat f;
    const std::vector<int16_t> pcm = DecodeTrack(c.name, f);
    ASSERT_FALSE(pcm.empty()) << c.name << "\n" << AllLines();
    ASSERT_EQ(f.channels, 2u);
    const double seconds = static_cast<double>(pcm.size()) / 2.0 / f.samplesPerSec;
    EXPECT_GE(seconds, c.minSeconds) << c.name;
    double at = 0;
    const double likeness = GreatestSelfLikeness(pcm, 0.5, std::min(60.0, seconds / 2), &at);
    std::printf("%s: %.1f s, greatest self-likeness %.2f at %.1f s\n", c.name, seconds, likeness, at);
    EXPECT_LT(likeness, 0.5) << c.name << " repeats itself " << at << " s on";
    // The loop has no seam: going from the last frame to the first is no bigger a step
    // than the track takes anywhere else.
    for (size_t ch = 0; ch < 2; ++ch) {
      int32_t largest = 0;
      for (size_t i = ch; i + 2 < pcm.size(); i += 2) largest = std::max(largest, std::abs(pcm[i + 2] - pcm[i]));
      EXPECT_LE(std::abs(pcm[ch] - pcm[pcm.size() - 2 + ch]), largest / 2) << c.name;
    }
  }
}

// With a new profile's volumes, the music and the effects meet on the output: every
// effect stands out of the music (its loudest 50 ms at least as loud as the music) without
// burying it (at most 12 dB above it), and both together do not clip.
TEST_F(SoundData, MusicAndEffectsMeetOnTheOutputWithTheDefaultVolumes) {
  EngineDSound sound(true);
  sound.SetMusicVolume(kDefaultMusicVolume);
  sound.SetSoundVolume(kDefaultSoundVolume);
  platform::StartSoundCapture();
  sound.PlaySound("Data\\Sound\\Music\\plinkar2_theme.ogg", true, true);
  ASSERT_EQ(sound.Channels().size(), 1u) << AllLines();
  for (int pass = 0; pass < 30 * 50; ++pass) {  // half a minute of play, from the start
    Pass(20);
    sound.Update();
  }
  const std::vector<double> music = measure::Channel(platform::TakeSoundCapture(), 2, -1);
  const double musicDb = measure::RmsDb(music, static_cast<size_t>(8 * kRate));  // after the intro
  std::printf("music on the output: %.1f dBFS RMS, peak %.1f dBFS\n", musicDb, measure::PeakDb(music));
  ASSERT_GT(musicDb, -30.0) << "the music is not heard";
  sound.StopAll();

  // The level-complete and game-over calls are played as sounds over the music too.
  std::vector<std::string> sounds = EffectNames(folder.Path());
  sounds.push_back("Data\\sound\\music\\plinkar2_complete.ogg");
  sounds.push_back("Data\\sound\\music\\plinkar2_gameover.ogg");
  for (const std::string& name : sounds) {
    platform::StartSoundCapture();
    sound.PlaySound(name, false, false);
    ASSERT_EQ(sound.Channels().size(), 1u) << name << "\n" << AllLines();
    Pass(sound.Channels()[0].duration + 20);
    sound.Update();
    const std::vector<double> effect = measure::Channel(platform::TakeSoundCapture(), 2, -1);
    const double loudest = measure::LoudestWindowDb(effect, static_cast<size_t>(kRate / 20));
    std::printf("  %-34s loudest 50 ms %6.1f dBFS, %+5.1f dB over the music\n", name.c_str(), loudest, loudest - musicDb);
    EXPECT_GE(loudest - musicDb, 0.0) << name;
    EXPECT_LE(loudest - musicDb, 12.0) << name;
  }

  // A busy moment: the music, a rebound every tenth of a second, a break, a catch, a blast.
  platform::StartSoundCapture();
  sound.PlaySound("Data\\Sound\\Music\\plinkar2_theme.ogg", true, true);
  for (int i = 0; i < 40; ++i) {
    sound.PlaySound(i % 2 ? "Data\\Sound\\contact\\plastik1.wav" : "Data\\Sound\\contact\\wood2.wav", false, false);
    if (i % 8 == 3) sound.PlaySound("Data\\Sound\\blocks\\break.wav", false, false);
    if (i == 10) sound.PlaySound("Data\\Sound\\fx\\fx00007.wav", false, false);
    if (i == 20) sound.PlaySound("Data\\Sound\\Misc\\rocket_expl.wav", false, false);
    for (int k = 0; k < 5; ++k) {
      Pass(20);
      sound.Update();
    }
  }
  const std::vector<int16_t> busy = platform::TakeSoundCapture();
  const size_t clipped = static_cast<size_t>(
      std::count_if(busy.begin(), busy.end(), [](int16_t v) { return v >= 32767 || v <= -32768; }));
  const std::vector<double> mix = measure::Channel(busy, 2, -1);
  std::printf("busy moment: %.1f dBFS RMS, peak %.1f dBFS, %zu clipped samples\n", measure::RmsDb(mix),
              measure::PeakDb(mix), clipped);
  EXPECT_EQ(clipped, 0u);
}
