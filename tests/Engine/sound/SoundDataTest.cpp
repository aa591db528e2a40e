// The sounds and music of the built data set load and play as the game names them.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "EngineDSound.h"
#include "EngineText.h"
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
