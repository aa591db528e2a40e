// The sound device's answers: formats, locks, lost buffers, play to the end and looping on the virtual clock.
#include <cstdlib>

#include "SoundDeviceTestUtil.h"
#include "TestSupport.h"

using namespace platform;
using soundtest::Pcm;
using soundtest::SoundFixture;

using SoundDevice_ = SoundFixture;

// Checks the sound device's result codes and its playback timing on a clock that the tests step by
// hand, which makes play positions exact numbers. Most tests take the fixture's ready device,
// create buffers with Make, and then lock, play and query them. Devices made inside a test go
// through the whole order themselves: create, initialise, set the cooperative level, then create
// the primary buffer. The capture test stands apart from the fixture because its environment
// variable has to be set before the first device opens the output.
TEST_F(SoundDevice_, RefusesFormatsItCannotPlay) {
  struct Row {
    WaveFormat f;
    uint32_t bytes;
    SoundResult want;
  };
  // Where the channel count is wrong, blockAlign is changed along with it (3 * 16 / 8 = 6), so the
  // refusal comes from the count and not from a mismatched alignment.
  WaveFormat noChannels = Pcm(1, 22050, 16);
  noChannels.channels = 0;
  noChannels.blockAlign = 0;
  WaveFormat threeChannels = Pcm(1, 22050, 16);
  threeChannels.channels = 3;
  threeChannels.blockAlign = 6;
  WaveFormat zeroRate = Pcm(2, 0, 16);
  WaveFormat bits12 = Pcm(2, 22050, 16);
  bits12.bitsPerSample = 12;
  WaveFormat wrongAlign = Pcm(2, 22050, 16);
  // Stereo at 16 bits needs 2 * 16 / 8 = 4 bytes a frame, so 2 contradicts the other fields.
  wrongAlign.blockAlign = 2;
  WaveFormat notPcm = Pcm(2, 22050, 16);
  notPcm.formatTag = 3;
  const Row rows[] = {
      {noChannels, 100, sounderr::BadFormat},  {threeChannels, 600, sounderr::BadFormat},
      {zeroRate, 100, sounderr::BadFormat},    {bits12, 100, sounderr::BadFormat},
      {wrongAlign, 100, sounderr::BadFormat},  {notPcm, 100, sounderr::BadFormat},
      {Pcm(2, 22050, 16), 0, sounderr::InvalidParam},
      {Pcm(2, 22050, 16), kBufferBytesMax + 1, sounderr::InvalidParam},
      {Pcm(1, 22050, 8), 100, sounderr::Ok},   {Pcm(2, 44100, 16), 400, sounderr::Ok},
  };
  for (const Row& row : rows) {
    SoundBufferDesc d;
    d.flags = bufcaps::CtrlVolume;
    d.bufferBytes = row.bytes;
    // The description holds a pointer to the format, so the row has to outlive the call.
    d.format = &row.f;
    SoundBuffer* b = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(d, &b), row.want) << row.f.channels << " " << row.f.samplesPerSec;
    // A refused request must leave the pointer null, which is also what decides the Release below.
    EXPECT_EQ(b != nullptr, row.want == sounderr::Ok);
    if (b) b->Release();
  }
}

TEST_F(SoundDevice_, PrimaryBufferWantsTheCooperativeLevelAndNoFormat) {
  // The fixture's device is already initialised and has its level set, so the earlier refusals
  // need a new one.
  SoundDevice* fresh = nullptr;
  ASSERT_EQ(CreateSoundDevice(&fresh), 0);
  SoundBufferDesc d;
  d.flags = bufcaps::PrimaryBuffer;
  SoundBuffer* p = nullptr;
  EXPECT_EQ(fresh->CreateSoundBuffer(d, &p), sounderr::Uninitialized);
  ASSERT_EQ(fresh->Initialize(), 0);
  EXPECT_EQ(fresh->Initialize(), sounderr::AlreadyInitialized);
  // Initialising alone is not enough for a primary buffer; the priority level has to be set first.
  EXPECT_EQ(fresh->CreateSoundBuffer(d, &p), sounderr::PrioLevelNeeded);
  ASSERT_EQ(fresh->SetCooperativeLevel(1, coop::Priority), 0);
  ASSERT_EQ(fresh->CreateSoundBuffer(d, &p), 0);
  EXPECT_EQ(p->SetFormat(Pcm(2, 44100, 16)), 0);
  WaveFormat bad = Pcm(2, 44100, 16);
  bad.blockAlign = 3;
  EXPECT_EQ(p->SetFormat(bad), sounderr::BadFormat);
  EXPECT_EQ(p->Play(true), 0);
  void* p1;
  uint32_t n1;
  // The primary buffer can be played and given a format, but its memory cannot be locked.
  EXPECT_EQ(p->Lock(0, 4, &p1, &n1, nullptr, nullptr), sounderr::InvalidCall);
  fresh->Release();
}

TEST_F(SoundDevice_, LockGivesOnePartWhenTheRegionFitsAndTwoWhenItWraps) {
  WaveFormat f = Pcm(2, 44100, 16);
  SoundBuffer* b = Make(f, 4000);
  void *p1, *p2;
  uint32_t n1, n2;
  // Bytes 1000 to 2999 lie inside the 4000-byte buffer, so the second part is null with length 0.
  ASSERT_EQ(b->Lock(1000, 2000, &p1, &n1, &p2, &n2), 0);
  EXPECT_EQ(n1, 2000u);
  EXPECT_EQ(p2, nullptr);
  EXPECT_EQ(n2, 0u);
  EXPECT_EQ(b->Unlock(p1, n1, p2, n2), 0);
  // 3000 + 2000 passes the end at 4000: the first part is the last 1000 bytes and the second is
  // the first 1000.
  ASSERT_EQ(b->Lock(3000, 2000, &p1, &n1, &p2, &n2), 0);
  EXPECT_EQ(n1, 1000u);
  EXPECT_EQ(n2, 1000u);
  EXPECT_EQ(b->Unlock(p1, n1, p2, n2), 0);
  EXPECT_EQ(b->Lock(0, 4001, &p1, &n1, &p2, &n2), sounderr::InvalidParam);
  // Offset 4000 is one past the last byte and is refused, not wrapped to 0.
  EXPECT_EQ(b->Lock(4000, 4, &p1, &n1, &p2, &n2), sounderr::InvalidParam);
  // Unlock accepts only pointers into the buffer, so an array on the stack is refused.
  int16_t outside[2];
  EXPECT_EQ(b->Unlock(outside, 4, nullptr, 0), sounderr::InvalidParam);
  // New buffers hold silence.
  ASSERT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, buflock::EntireBuffer), 0);
  // EntireBuffer overrides the length of 0 passed above and gives all 4000 bytes.
  EXPECT_EQ(n1, 4000u);
  std::vector<uint8_t> zero(4000, 0);
  EXPECT_EQ(std::memcmp(p1, zero.data(), 4000), 0);
  b->Unlock(p1, n1, p2, n2);
}

TEST_F(SoundDevice_, LostBufferRefusesLockAndPlayUntilRestored) {
  SoundBuffer* b = Make(Pcm(1, 22050, 16), 2000);
  ASSERT_EQ(b->Play(true), 0);
  LoseAllSoundBuffers();
  uint32_t s = 0;
  ASSERT_EQ(b->GetStatus(&s), 0);
  // Lost stands alone: the buffer was looping a moment ago, and neither Playing nor Looping
  // remains set.
  EXPECT_EQ(s, bufstatus::Lost);
  void *p1, *p2;
  uint32_t n1, n2;
  EXPECT_EQ(b->Lock(0, 100, &p1, &n1, &p2, &n2), sounderr::BufferLost);
  EXPECT_EQ(b->Play(false), sounderr::BufferLost);
  EXPECT_EQ(b->Restore(), 0);
  EXPECT_EQ(b->Lock(0, 100, &p1, &n1, &p2, &n2), 0);
  EXPECT_EQ(b->Unlock(p1, n1, p2, n2), 0);
  EXPECT_EQ(b->Play(false), 0);
}

TEST_F(SoundDevice_, OneShotBufferStopsAtItsEndOnTheVirtualClock) {
  // 100 ms of 22050 Hz mono 8-bit.
  SoundBuffer* b = Make(Pcm(1, 22050, 8), 2205);
  ASSERT_EQ(b->SetCurrentPosition(0), 0);
  ASSERT_EQ(b->Play(false), 0);
  AdvanceVirtualClock(50);
  EXPECT_TRUE(Playing(b));
  // 50 ms * 22050 bytes a second is 1102.5, and the position is cut to whole bytes.
  EXPECT_EQ(PlayPos(b), 1102u);
  // The clock now stands at 99 ms, just before the end; the next step takes it to 101 ms, just
  // after.
  AdvanceVirtualClock(49);
  EXPECT_TRUE(Playing(b));
  AdvanceVirtualClock(2);
  EXPECT_FALSE(Playing(b));
  EXPECT_EQ(PlayPos(b), 0u);  // back at the start, ready to play again
  EXPECT_EQ(PlayingSoundBuffers(), 0);
}

TEST_F(SoundDevice_, LoopingBufferWrapsAndPlaysOn) {
  // 100 ms of 44100 Hz stereo 16-bit = 17640 bytes.
  SoundBuffer* b = Make(Pcm(2, 44100, 16), 17640);
  ASSERT_EQ(b->Play(true), 0);
  AdvanceVirtualClock(250);
  uint32_t s = 0;
  ASSERT_EQ(b->GetStatus(&s), 0);
  EXPECT_EQ(s, bufstatus::Playing | bufstatus::Looping);
  // 250 ms is two and a half rounds of the 100 ms buffer, so the position is half its length,
  // 8820.
  EXPECT_EQ(PlayPos(b), 17640u / 2);
  ASSERT_EQ(b->Stop(), 0);
  AdvanceVirtualClock(1000);
  EXPECT_FALSE(Playing(b));
  EXPECT_EQ(PlayPos(b), 17640u / 2);  // a stopped buffer keeps its place
}

TEST_F(SoundDevice_, ControlsNotAskedForAreRefused) {
  // With no capability flags, even values within range are refused, so the flags are checked as
  // well as the range.
  SoundBuffer* b = Make(Pcm(2, 44100, 16), 400, 0);
  EXPECT_EQ(b->SetVolume(-100), sounderr::ControlUnavail);
  EXPECT_EQ(b->SetPan(100), sounderr::ControlUnavail);
  EXPECT_EQ(b->SetFrequency(22050), sounderr::ControlUnavail);
  SoundBuffer* c = Make(Pcm(2, 44100, 16), 400);
  // Volume cannot go above 0 or below -10000; values just outside are refused and not clamped.
  EXPECT_EQ(c->SetVolume(1), sounderr::InvalidParam);
  EXPECT_EQ(c->SetVolume(-10001), sounderr::InvalidParam);
  EXPECT_EQ(c->SetVolume(-2500), 0);
  int32_t v = 0;
  EXPECT_EQ(c->GetVolume(&v), 0);
  EXPECT_EQ(v, -2500);
  EXPECT_EQ(c->SetPan(10001), sounderr::InvalidParam);
  EXPECT_EQ(c->SetFrequency(50), sounderr::InvalidParam);
  EXPECT_EQ(c->SetFrequency(22050), 0);
  uint32_t hz = 0;
  EXPECT_EQ(c->GetFrequency(&hz), 0);
  EXPECT_EQ(hz, 22050u);
}

TEST_F(SoundDevice_, InjectedFailuresReachEveryCall) {
  SoundBuffer* b = Make(Pcm(2, 44100, 16), 400);
  void *p1, *p2;
  uint32_t n1, n2, s, pos;
  struct Row {
    SoundOp op;
    std::function<SoundResult()> call;
  };
  // The order of rows matters: the second call in the Lock row really locks the buffer, and the
  // second call in the Unlock row ends that lock. The lambdas capture by reference and run in the
  // loop below.
  const Row rows[] = {
      {SoundOp::Lock, [&] { return b->Lock(0, 4, &p1, &n1, &p2, &n2); }},
      {SoundOp::Unlock, [&] { return b->Unlock(nullptr, 0, nullptr, 0); }},
      {SoundOp::Play, [&] { return b->Play(false); }},
      {SoundOp::GetStatus, [&] { return b->GetStatus(&s); }},
      {SoundOp::GetPosition, [&] { return b->GetCurrentPosition(&pos, nullptr); }},
      {SoundOp::SetPosition, [&] { return b->SetCurrentPosition(0); }},
      {SoundOp::SetVolume, [&] { return b->SetVolume(0); }},
      {SoundOp::Restore, [&] { return b->Restore(); }},
  };
  for (const Row& row : rows) {
    InjectSoundFailure(row.op, sounderr::Generic);
    EXPECT_EQ(row.call(), sounderr::Generic) << static_cast<int>(row.op);
    EXPECT_EQ(row.call(), sounderr::Ok) << static_cast<int>(row.op);  // once only
  }
  SoundDevice* d = nullptr;
  InjectSoundFailure(SoundOp::CreateDevice, sounderr::NoInterface);
  EXPECT_EQ(CreateSoundDevice(&d), sounderr::NoInterface);
  EXPECT_EQ(d, nullptr);
  ASSERT_EQ(CreateSoundDevice(&d), 0);
  InjectSoundFailure(SoundOp::Initialize, sounderr::NoDriver);
  EXPECT_EQ(d->Initialize(), sounderr::NoDriver);
  // A failed Initialize leaves the device uninitialised, so a second try gives 0 and not
  // AlreadyInitialized.
  ASSERT_EQ(d->Initialize(), 0);
  InjectSoundFailure(SoundOp::CooperativeLevel, sounderr::Allocated);
  EXPECT_EQ(d->SetCooperativeLevel(1, coop::Priority), sounderr::Allocated);
  d->Release();
}

TEST(SoundCaptureFile, WholeRunIsWrittenAsAWavFileWhenTheOutputCloses) {
  testsupport::TempProgramFolder folder;
  std::string path = folder.Path() + "run.wav";
  setenv("PLINKAR_SOUND_CAPTURE", path.c_str(), 1);
  UseVirtualClock(true);
  SoundDevice* d = nullptr;
  ASSERT_EQ(CreateSoundDevice(&d), 0);
  ASSERT_EQ(d->Initialize(), 0);  // the first device opens the output, which reads the variable
  unsetenv("PLINKAR_SOUND_CAPTURE");
  WaveFormat f = Pcm(2, 44100, 16);
  SoundBufferDesc desc;
  desc.flags = bufcaps::CtrlVolume;
  // 441 frames of 4 bytes at 44100 Hz last 10 ms.
  desc.bufferBytes = 4 * 441;
  desc.format = &f;
  SoundBuffer* b = nullptr;
  ASSERT_EQ(d->CreateSoundBuffer(desc, &b), 0);
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, buflock::EntireBuffer), 0);
  // 441 stereo frames are 882 samples, or 1764 bytes, which is the n1 copied below.
  std::vector<int16_t> s(882, 1234);
  std::memcpy(p1, s.data(), n1);
  b->Unlock(p1, n1, p2, n2);
  b->Play(false);
  // Twice the sound's length, so the capture holds 10 ms of it followed by 10 ms of silence.
  AdvanceVirtualClock(20);
  // Releasing the device closes the output and completes the file, so the file can be read only
  // after this.
  d->Release();
  std::string wav = testsupport::ReadFile(path);
  // A 44-byte header, then 20 ms * 44100 Hz = 882 frames of 4 bytes.
  ASSERT_EQ(wav.size(), 44u + 882u * 4);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(36, 4), "data");
  int16_t first;
  std::memcpy(&first, wav.data() + 44, 2);
  EXPECT_EQ(first, 1234);
  // Skips the header and the 441 sounding frames to reach the first frame after the end.
  std::memcpy(&first, wav.data() + 44 + 441 * 4, 2);
  EXPECT_EQ(first, 0);  // the 10 ms sound has ended
}
