// The sound engine on the headless output: channels, the cache, volumes, muting, music and its list.
#include <cstdlib>

#include "EngineDSound.h"
#include "EngineErrors.h"
#include "SoundTestFixture.h"

using soundtest::WavBytes;

// Drives the sound engine on an output without hardware, where time moves only as the tests let it
// pass. The fixture writes small wave files whose play times are known, and each test calls Start
// when its extra files and injected failures are in place. PlaySound adds a channel, Pass moves
// the output on, and Update then removes ended channels, refills streamed music and lifts muting,
// so states are checked after an Update unless the immediate effect is meant. Log lines, channel
// volumes and captured samples serve as evidence.
class DSound : public soundtest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // 100 ms effects, 22050 Hz mono.
    WavBytes w;
    // 2205 samples at 22050 per second last 100 ms.
    w.samples = soundtest::Ramp16(2205);
    folder.Write("Data/Sound/GUI/click1.wav", w.Build());
    folder.Write("Data/Sound/GUI/move.wav", w.Build());
    // 300 ms music tracks.
    WavBytes m;
    m.channels = 2;
    m.blockAlign = 4;
    m.rate = 44100;
    // 44100 frames of 4 bytes are one second, and 3/10 of that is 52920 bytes. Any constant value
    // will do, as the music tests look at time and volume and not at samples.
    m.samples.assign(44100 * 4 * 3 / 10, 0x11);
    folder.Write("Data/Sound/Music/one.wav", m.Build());
    folder.Write("Data/Sound/Music/two.wav", m.Build());
  }
  void TearDown() override {
    // Runs before the base class tears down, while what the engine may use is still there.
    // Deleting a null pointer is harmless for tests that never started the engine.
    delete sound;
    SoundTest::TearDown();
  }
  // Kept out of SetUp so that a test can first write a music list or inject a failure that the
  // constructor must meet.
  void Start() { sound = new EngineDSound(false); }
  int32_t Volume(const SoundChannel& c) {
    // Volumes run from negative values up to 0, so a starting value of 1 can't pass for a real one
    // if GetVolume leaves v alone.
    int32_t v = 1;
    EXPECT_EQ(c.buffer->GetVolume(&v), 0);
    return v;
  }
  EngineDSound* sound = nullptr;
};

TEST(DSoundVolume, MapsHundredToFullAndZeroToMinusFiftyDecibels) {
  const int32_t rows[][2] = {{0, -5000}, {1, -4950}, {50, -2500}, {99, -50}, {100, 0}, {150, 0}, {-5, -5000}};
  // Each step is worth 50 hundredths of a decibel: -5000 + 50 * 99 = -50. Input outside 0 to 100
  // is held to the nearer end, so 150 gives 0 and -5 gives -5000.
  for (const auto& row : rows) EXPECT_EQ(VolumeToHundredthsDb(row[0]), row[1]) << row[0];
}

TEST(DSoundErrors, TextsByResult) {
  // By the raw values the output reports, so a wrong code is caught as well as a wrong text.
  const struct {
    uint32_t result;
    const char* text;
  } rows[] = {
      {0u, "The request completed successfully."},
      {0x80004001u, "The function called is not supported at this time."},
      {0x80004002u, "The requested COM interface is not available."},
      {0x80004005u, "An undetermined error occurred inside the DirectSound subsystem."},
      {0x80040110u, "The object does not support aggregation."},
      {0x80070005u, "The request failed because access was denied."},
      {0x8007000Eu, "The DirectSound subsystem could not allocate sufficient memory to complete the caller's request."},
      {0x80070057u, "An invalid parameter was passed to the returning function."},
      {0x8878000Au,
       "The request failed because resources, such as a priority level, were already in use by another caller."},
      {0x8878001Eu, "The buffer control (volume, pan, and so on) requested by the caller is not available."},
      {0x88780032u, "This function is not valid for the current state of this object."},
      {0x88780046u, "The caller does not have the priority level required for the function to succeed."},
      {0x88780064u, "The specified wave format is not supported."},
      {0x88780078u, "No sound driver is available for use."},
      {0x88780082u, "The object is already initialized."},
      {0x88780096u, "The buffer memory has been lost and must be restored."},
      {0x887800A0u, "Another application has a higher priority level, preventing this call from succeeding"},
      {0x887800AAu,
       "The IDirectSound::Initialize method has not been called or has not been called successfully before other "
       "methods were called."},
      {0x88780001u, "Unknown error."},
      {0x80004003u, "Unknown error."},
      {1u, "Unknown error."},
  };
  // The rows hold unsigned values to keep the hex readable, while the function takes a signed
  // result, in which codes from 0x80000000 up are negative. The last three rows fit no known code,
  // and 1 shows that not every non-negative value counts as success.
  for (const auto& row : rows)
    EXPECT_STREQ(DSoundErrorText(static_cast<int32_t>(row.result)), row.text) << std::hex << row.result;
}

TEST_F(DSound, StartsWithItsLinesAndEndsWithThem) {
  Start();
  EXPECT_TRUE(sound->Enabled());
  for (const char* line : {"DirectSound initialization...", ".. creating object instance", "DirectSound created.",
                           ".. initialize instance", "Instance initialized.", ".. setting coop level",
                           "Set cooperative level.", ".. creating primary buffer", "Primary buffer created.",
                           "DirectSound initialized successful."})
    EXPECT_TRUE(Logged(line)) << line;
  delete sound;
  // Cleared because TearDown deletes the pointer again.
  sound = nullptr;
  EXPECT_TRUE(Logged("DirectSound finalization..."));
  EXPECT_TRUE(Logged("DirectSound finalization done."));
  // The engine's destructor must have released its device, or it would still be counted here.
  EXPECT_EQ(platform::LiveSoundDevices(), 0);
}

TEST_F(DSound, WithoutADeviceEverythingIsSilentAndHarmless) {
  const struct {
    platform::SoundOp op;
    const char* line;
  } rows[] = {
      {platform::SoundOp::CreateDevice,
       "Failed to create DirectSound object: The requested COM interface is not available."},
      {platform::SoundOp::Initialize, "Failed to initialize DirectSound object: The requested COM interface is not available."},
      {platform::SoundOp::CooperativeLevel,
       "SetCooperativeLevel failed, close all apps that use DirectSound and try again."},
  };
  // With a playable track in the list, the later index of -1 proves that PlayNextTrack did
  // nothing, and not merely that it had nothing to choose from.
  folder.Write("Data/Text/musiclist.txt", "one.wav\r\n");
  for (const auto& row : rows) {
    // Injected before Start because these steps run inside the constructor. Each row fails one
    // step later than the row before, so the steps ahead of it must succeed again.
    platform::InjectSoundFailure(row.op, platform::sounderr::NoInterface);
    Start();
    EXPECT_TRUE(Logged(row.line)) << AllLines();
    EXPECT_FALSE(sound->Enabled());
    sound->PlaySound("Data\\Sound\\GUI\\click1.wav", false, false);
    sound->PlayNextTrack();
    sound->SetSoundVolume(40);
    sound->SetMusicVolume(30);
    sound->Mute();
    sound->Update();
    sound->StopAll();
    EXPECT_TRUE(sound->Channels().empty());
    EXPECT_EQ(sound->CacheSize(), 0u);
    // Nothing moved: no track was taken from the list, no volume or mute was kept.
    EXPECT_EQ(sound->TrackIndex(), -1);
    EXPECT_FALSE(sound->IsMusicOver());
    EXPECT_FALSE(sound->Muted());
    EXPECT_EQ(sound->SoundVolume(), 100);
    EXPECT_EQ(sound->MusicVolume(), 100);
    // Each round needs a fresh engine, and the pointer is cleared so that an early end of the test
    // can't lead to a second delete.
    delete sound;
    sound = nullptr;
  }
}

TEST_F(DSound, ShortOggEffectFailsAtEveryPlayAndStaysCached) {
  // 1000 mono frames decode to 2000 bytes: less than one decoder read asks for.
  std::string cmd = std::string(OGGTONE_PATH) + " '" + folder.Path() + "Data/Sound/blip.ogg' 1000 1 660";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Start();
  const std::string line = "Failed to read from Ogg Vorbis file: Data\\Sound\\blip.ogg";
  for (int play = 1; play <= 2; ++play) {
    sound->PlaySound("Data\\Sound\\blip.ogg", false, false);
    // One more line per play: the cached entry doesn't stop the next attempt from decoding and
    // failing again. A missing file behaves differently and is logged just once.
    EXPECT_EQ(CountLines(line), play);
    EXPECT_TRUE(sound->Channels().empty());
    EXPECT_TRUE(sound->IsCached("Data\\Sound\\blip.ogg"));
  }
  // The failed plays must not leave a buffer running that no channel knows of.
  EXPECT_EQ(platform::PlayingSoundBuffers(), 0);
}

TEST_F(DSound, PlayTimeOfAVeryLongSoundDoesNotOverflow) {
  platform::SoundDevice* device = nullptr;
  ASSERT_EQ(platform::CreateSoundDevice(&device), 0);
  ASSERT_EQ(device->Initialize(), 0);
  const struct {
    uint32_t totalBytes;
    uint16_t channels, bits;
    uint32_t rate;
    uint32_t ms;
  } rows[] = {
      {0xFFFFFFFCu, 2, 16, 44100, 24347887u},  // 4 GiB of CD sound: 6 h 45 min
      {0xFFFFFFFFu, 1, 8, 8000, 536870911u},
      {44100u * 4, 2, 16, 44100, 1000u},
      {3, 1, 16, 22050, 0u},
  };
  for (const auto& row : rows) {
    SoundInfo info;
    info.totalBytes = row.totalBytes;
    info.format.formatTag = platform::kWaveFormatPcm;
    info.format.channels = row.channels;
    info.format.bitsPerSample = row.bits;
    info.format.samplesPerSec = row.rate;
    // Bytes per frame: 2 channels * 16 bits / 8 = 4. The byte rate below is built from it, so it
    // has to be set first.
    info.format.blockAlign = static_cast<uint16_t>(row.channels * row.bits / 8);
    info.format.avgBytesPerSec = info.format.blockAlign * row.rate;
    platform::SoundBufferDesc desc;
    // Far smaller than the sizes in the table: the play time must come from info.totalBytes and
    // not from the buffer.
    desc.bufferBytes = 4096;
    desc.format = &info.format;
    desc.flags = platform::bufcaps::CtrlVolume;
    SoundChannel c;
    ASSERT_EQ(device->CreateSoundBuffer(desc, &c.buffer), 0);
    // The 5 is the current time, and the channel keeps it as its start time.
    c.Play(info, 5);
    EXPECT_EQ(c.duration, row.ms) << row.totalBytes;
    EXPECT_EQ(c.startTime, 5u);
    // This test made the channel and the device itself, so it gives back the buffer of each row
    // here and the device after the loop.
    c.ReleaseBuffer();
  }
  device->Release();
}

TEST_F(DSound, PrimaryBufferThatCannotBeMadeEndsTheProgram) {
  // Lets the fatal exit surface as a FatalExitSignal that the test can expect, where the program
  // itself would end.
  ScopedFatalExitCatcher catcher;
  platform::InjectSoundFailure(platform::SoundOp::CreatePrimary, platform::sounderr::Generic);
  // The constructor throws before the assignment in Start, so sound stays null and the second
  // Start below leaks nothing.
  EXPECT_THROW(Start(), FatalExitSignal);
  EXPECT_TRUE(Logged("CreateSoundBuffer (Primary) failed."));
  EXPECT_TRUE(Logged("Unable to create DirectSound primary buffer."));
  EXPECT_TRUE(Logged("Exit with error."));
  platform::InjectSoundFailure(platform::SoundOp::Play, platform::sounderr::Generic);
  Start();
  EXPECT_TRUE(Logged("Play (Primary) failed."));
  // A primary buffer that exists but won't play is only logged, and the engine goes on working.
  EXPECT_TRUE(sound->Enabled());
}

TEST_F(DSound, TwoPlaysOfOneEffectEachGetAChannelAndBothEnd) {
  Start();
  // Capture begins before the first play, so that index 0 is the effect's first sample.
  platform::StartSoundCapture();
  sound->PlaySound("Data\\Sound\\GUI\\click1.wav", false, false);
  Pass(30);
  sound->PlaySound("Data\\Sound\\GUI\\click1.wav", false, false);
  sound->Update();
  ASSERT_EQ(sound->Channels().size(), 2u);
  // Both plays share one cache entry, while each has a channel of its own.
  EXPECT_EQ(sound->CacheSize(), 1u);
  EXPECT_EQ(sound->Channels()[0].duration, 100u);
  Pass(60);
  sound->Update();
  // The clock is at 90 ms: the first sound ends at 100 and the second, begun at 30, at 130. The
  // next steps reach 110, when one is left, and 150, when none is.
  EXPECT_EQ(sound->Channels().size(), 2u);
  Pass(20);
  sound->Update();
  EXPECT_EQ(sound->Channels().size(), 1u);  // the first has ended
  Pass(40);
  sound->Update();
  EXPECT_TRUE(sound->Channels().empty());
  // The capture holds the sound: the ramp's first samples, then the two overlapping.
  std::vector<int16_t> c = platform::TakeSoundCapture();
  // 100 ms of output are 4410 frames of two samples each.
  ASSERT_GT(c.size(), 2u * 4410);
  EXPECT_EQ(c[0], -10000);
  // The capture interleaves left and right, so index 4 is the left sample of output frame 2. That
  // is source sample 1, one ramp step of 37 above the start.
  EXPECT_EQ(c[4], -10000 + 37);  // 22050 Hz: every second output frame is a source frame
  bool loud = false;
  for (int16_t s : c) loud = loud || s != 0;
  EXPECT_TRUE(loud);
}

TEST_F(DSound, VolumesGoToTheirOwnKindOfChannel) {
  Start();
  sound->PlaySound("Data\\Sound\\GUI\\click1.wav", false, false);
  sound->PlaySound("Data\\Sound\\Music\\one.wav", true, true);
  ASSERT_EQ(sound->Channels().size(), 2u);
  // These references point into the engine's channel list, so nothing below may play a sound or
  // call Update, which could move or remove entries.
  const SoundChannel& effect = sound->Channels()[0];
  const SoundChannel& music = sound->Channels()[1];
  EXPECT_EQ(Volume(effect), 0);
  sound->SetSoundVolume(50);
  EXPECT_EQ(Volume(effect), -2500);
  EXPECT_EQ(Volume(music), 0);
  sound->SetMusicVolume(0);
  EXPECT_EQ(Volume(music), -5000);
  EXPECT_EQ(Volume(effect), -2500);
  sound->SetSoundVolume(101);
  // The setter refuses 101 and keeps 50, whereas the conversion to decibels would have held it to
  // 100.
  EXPECT_EQ(sound->SoundVolume(), 50);
  EXPECT_EQ(Volume(effect), -2500);
}

TEST_F(DSound, DeactivationMutesTheMusicUntilTheNextUpdate) {
  Start();
  sound->SetMusicVolume(80);
  sound->PlaySound("Data\\Sound\\Music\\one.wav", true, true);
  ASSERT_EQ(sound->Channels().size(), 1u);
  // Volume 80 maps to -5000 + 50 * 80 = -1000.
  EXPECT_EQ(Volume(sound->Channels()[0]), -1000);
  sound->Mute();
  EXPECT_TRUE(sound->Muted());
  EXPECT_EQ(Volume(sound->Channels()[0]), -5000);
  // Muting lowers only the channel and leaves the stored setting, from which Update later restores
  // -1000.
  EXPECT_EQ(sound->MusicVolume(), 80);
  // A sound started while muted plays at the kept volume.
  sound->PlaySound("Data\\Sound\\GUI\\move.wav", false, false);
  EXPECT_EQ(Volume(sound->Channels()[1]), 0);
  Pass(16);
  sound->Update();
  EXPECT_FALSE(sound->Muted());
  EXPECT_EQ(Volume(sound->Channels()[0]), -1000);
}

TEST_F(DSound, NewMusicStopsTheOldAtOnceWhichGoesAtTheNextUpdate) {
  Start();
  sound->PlaySound("Data\\Sound\\Music\\one.wav", true, true);
  sound->PlaySound("Data\\Sound\\Music\\two.wav", true, true);
  ASSERT_EQ(sound->Channels().size(), 2u);
  // The old track is silent at once, but its channel stays in the list until Update, so the count
  // is still 2 here.
  EXPECT_FALSE(sound->Channels()[0].IsPlaying());
  EXPECT_TRUE(sound->Channels()[1].IsPlaying());
  EXPECT_EQ(sound->MusicName(), "Data\\Sound\\Music\\two.wav");
  sound->Update();
  ASSERT_EQ(sound->Channels().size(), 1u);
  EXPECT_EQ(sound->Channels()[0].name, "Data\\Sound\\Music\\two.wav");
  // Looping music plays on past its end.
  Pass(1000);
  sound->Update();
  EXPECT_EQ(sound->Channels().size(), 1u);
}

TEST_F(DSound, MissingMusicIsNotCachedAndAMissingEffectLogsOnce) {
  Start();
  sound->PlaySound("Data\\Sound\\Music\\nothere.ogg", true, true);
  // A missing track leaves no cache entry, unlike the missing effect below.
  EXPECT_EQ(sound->CacheSize(), 0u);
  // Drops what the missing track logged, so that the count below covers the effects alone.
  log->ClearLines();
  sound->PlaySound("Data\\Sound\\none.wav", false, false);
  sound->PlaySound("Data\\Sound\\none.wav", false, false);
  EXPECT_TRUE(sound->IsCached("Data\\Sound\\none.wav"));
  // The first attempt leaves an entry for the failed name, and the second play finds it and
  // doesn't try the file again.
  EXPECT_EQ(CountLines("Sound file not extracted: Data\\Sound\\none.wav"), 1);
  EXPECT_TRUE(sound->Channels().empty());
}

TEST_F(DSound, NamesPlayOnlyInsideTheProgramFolder) {
  // A real, playable copy outside the sound folder: were it missing, the rows that name it would
  // fail for the wrong reason.
  folder.Write("outside.wav", testsupport::ReadFile(folder.Path() + "Data/Sound/GUI/click1.wav"));
  const struct {
    const char* name;
    bool music;
    bool plays;
  } rows[] = {
      {"Data\\Sound\\GUI\\click1.wav", false, true},
      {"\\Data\\Sound\\GUI\\move.wav", false, true},  // a leading backslash is the program folder
      {"\\Data\\Sound\\Music\\one.wav", true, true},
      {"Data\\Sound\\..\\..\\outside.wav", false, false},
      {"..\\outside.wav", false, false},
      {"/etc/passwd.wav", false, false},
      {"C:\\outside.wav", false, false},
      {"\\", false, false},
  };
  Start();
  for (const auto& row : rows) {
    size_t before = sound->Channels().size();
    sound->PlaySound(row.name, row.music, row.music);
    // Channels pile up over the rows because no Update runs in between, so each row is compared
    // with the count just before it.
    EXPECT_EQ(sound->Channels().size(), before + (row.plays ? 1 : 0)) << row.name;
    EXPECT_EQ(sound->IsCached(row.name), row.plays) << row.name;  // refused names leave no entry
  }
}

TEST_F(DSound, BufferThatCannotBeMadeIsLoggedAndTriedAgain) {
  Start();
  platform::InjectSoundFailure(platform::SoundOp::CreateSecondary, platform::sounderr::OutOfMemory);
  sound->PlaySound("Data\\Sound\\GUI\\click1.wav", false, false);
  EXPECT_TRUE(Logged("Failed to create sound buffer."));
  // The channel that got no buffer must not stay in the list, where later volume and update calls
  // would reach it.
  EXPECT_TRUE(sound->Channels().empty());
  sound->PlaySound("Data\\Sound\\GUI\\click1.wav", false, false);
  // The injected failure is spent after one use, so the same name now plays: a failed buffer
  // doesn't mark the effect as bad.
  EXPECT_EQ(sound->Channels().size(), 1u);
}

TEST_F(DSound, MusicListPlaysInTurnAndWraps) {
  folder.Write("Data/Text/musiclist.txt", "one.wav\r\ntwo.wav\r\n");
  Start();
  EXPECT_FALSE(sound->IsMusicOver());
  // Two tracks and three calls: 0, then 1, then back to 0. The index starts at -1, so the first
  // call lands on 0.
  const int32_t expected[] = {0, 1, 0};
  for (int32_t want : expected) {
    sound->PlayNextTrack();
    EXPECT_EQ(sound->TrackIndex(), want);
  }
  EXPECT_EQ(sound->MusicName(), "Data\\Sound\\Music\\one.wav");
  sound->Update();
  EXPECT_FALSE(sound->IsMusicOver());
  Pass(300);
  sound->Update();
  EXPECT_FALSE(sound->IsMusicOver());  // exactly its play time: not yet over
  // The 300 ms track counts as over only when more time than its length has passed, so 301 ms is
  // the first moment that does.
  Pass(1);
  sound->Update();
  EXPECT_TRUE(sound->IsMusicOver());
  sound->StopAll();
  // Back to -1, so that the next call would begin the list at its first track. StopAll also
  // empties the cache, not just the channels.
  EXPECT_EQ(sound->TrackIndex(), -1);
  EXPECT_TRUE(sound->MusicName().empty());
  EXPECT_EQ(sound->CacheSize(), 0u);
  EXPECT_TRUE(sound->Channels().empty());
}

TEST_F(DSound, OggMusicLoopsWholeAndOggEffectsDecodeEachPlay) {
  std::string cmd = std::string(OGGTONE_PATH) + " '" + folder.Path() + "Data/Sound/Music/tune.ogg' 22050 2 330";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  cmd = std::string(OGGTONE_PATH) + " '" + folder.Path() + "Data/Sound/fx.ogg' 4410 1 660";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Start();
  sound->PlaySound("Data\\Sound\\Music\\tune.ogg", true, true);
  ASSERT_EQ(sound->Channels().size(), 1u);
  // The looping track is held decoded in full: 22050 stereo frames of 4 bytes. At 44100 frames per
  // second that is the 500 ms checked next.
  EXPECT_EQ(sound->Channels()[0].buffer->Bytes(), 22050u * 4);
  EXPECT_EQ(sound->Channels()[0].duration, 500u);
  sound->PlaySound("Data\\Sound\\fx.ogg", false, false);
  sound->PlaySound("Data\\Sound\\fx.ogg", false, false);
  ASSERT_EQ(sound->Channels().size(), 3u);
  void *a, *b, *p2;
  uint32_t na, nb, n2;
  // 4410 mono frames of 2 bytes make 8820. Comparing all of them shows that the second play didn't
  // pick up where the first had stopped decoding.
  ASSERT_EQ(sound->Channels()[1].buffer->Lock(0, 8820, &a, &na, &p2, &n2), 0);
  ASSERT_EQ(sound->Channels()[2].buffer->Lock(0, 8820, &b, &nb, &p2, &n2), 0);
  EXPECT_EQ(std::memcmp(a, b, 8820), 0);  // both from the start
  Pass(2000);
  sound->Update();
  EXPECT_EQ(sound->Channels().size(), 1u);  // the music loops on
}

TEST_F(DSound, StreamedMusicRefillsTheHalfThatIsNotPlaying) {
  // Ten seconds of 8000 Hz mono 8-bit whose every byte tells where it came from.
  WavBytes w;
  w.channels = 1;
  w.bits = 8;
  w.blockAlign = 1;
  w.rate = 8000;
  // The pattern repeats every 251 bytes, and 32000 isn't a multiple of 251. Bytes that lie a whole
  // buffer apart therefore differ (198 at 100, 55 at 32100), so a stale half can't pass for a
  // refilled one.
  for (uint32_t i = 0; i < 80000; ++i) w.samples.push_back(static_cast<uint8_t>((i * 7) % 251));
  folder.Write("Data/Sound/Music/long.wav", w.Build());
  Start();
  sound->PlaySound("Data\\Sound\\Music\\long.wav", true, false);
  ASSERT_EQ(sound->Channels().size(), 1u);
  const SoundChannel& c = sound->Channels()[0];
  // 32000 bytes at 8000 per second. The track has 80000, so the buffer has to be refilled while it
  // plays.
  ASSERT_EQ(c.buffer->Bytes(), 32000u);  // four seconds
  // Reads one byte of the playing buffer through a short lock, and unlocks it again before the
  // engine's next Update has to write there.
  auto at = [&](uint32_t offset) {
    void *p1, *p2;
    uint32_t n1, n2;
    EXPECT_EQ(c.buffer->Lock(offset, 1, &p1, &n1, &p2, &n2), 0);
    uint8_t v = *static_cast<uint8_t*>(p1);
    c.buffer->Unlock(p1, n1, p2, n2);
    return v;
  };
  EXPECT_EQ(at(100), w.samples[100]);
  // 0x80 is silence in unsigned 8-bit sound. Offset 20000 lies in the second half, which starts at
  // 16000.
  EXPECT_EQ(at(20000), 0x80);  // the second half is not filled yet
  EXPECT_TRUE(c.fillSecondHalf);
  Pass(1100);  // in the second quarter
  sound->Update();
  // 1100 ms is byte 8800, past the quarter mark at 8000 and still in the first half, so the second
  // half can be written without touching what is being heard.
  EXPECT_EQ(at(20000), w.samples[20000]);
  EXPECT_TRUE(c.fillFirstHalf);
  Pass(2000);  // in the last quarter: the first half gets the next two seconds
  sound->Update();
  // 3100 ms is byte 24800, past 24000. The first half now holds track bytes 32000 to 47999, so
  // offset 100 shows byte 32100.
  EXPECT_EQ(at(100), w.samples[32000 + 100]);
  // 1100 + 2000 ms: the channel's time counts on through the refills.
  EXPECT_EQ(c.elapsed, 3100u);
}
