// The sounds and music of the built data set load and play as the game names them.
#include "EngineDSound.h"
#include "EngineText.h"
#include "SoundTestFixture.h"
#include "platform/paths.h"

class SoundData : public soundtest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    previous = platform::ProgramFolder();
    platform::SetProgramFolder(testsupport::DistDir());
  }
  void TearDown() override {
    platform::SetProgramFolder(previous);
    SoundTest::TearDown();
  }
  std::string previous;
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
