// What the mixer makes of its voices: gain, pan, format conversion, resampling and looping, from the capture.
#include <cmath>

#include "SoundDeviceTestUtil.h"

using namespace platform;
using soundtest::Pcm;

// Plays buffers with known samples and compares the captured mix with values worked out by hand.
// Constant builds a buffer of equal frames, and Capture records what is mixed while the virtual
// clock moves on. The output is interleaved 16-bit stereo at 44100 Hz, so frame n has its left
// sample at index 2n and its right one at 2n + 1. Buffers that loop keep sounding from one capture
// to the next until they are stopped.
class Mixer_ : public soundtest::SoundFixture {
 protected:
  // A buffer of N frames that all hold the value L (and R when stereo), 16-bit.
  SoundBuffer* Constant(uint16_t channels, uint32_t rate, uint32_t frames, int16_t l, int16_t r = 0) {
    WaveFormat f = Pcm(channels, rate, 16);
    std::vector<int16_t> s;
    for (uint32_t i = 0; i < frames; ++i) {
      s.push_back(l);
      if (channels == 2) s.push_back(r);
    }
    SoundBuffer* b = Make(f, static_cast<uint32_t>(s.size() * 2));
    Fill(b, s.data(), static_cast<uint32_t>(s.size() * 2));
    return b;
  }
  std::vector<int16_t> Capture(uint32_t ms) {
    StartSoundCapture();
    // Advancing the clock produces the sound: 10 ms give 441 frames, or 882 samples.
    AdvanceVirtualClock(ms);
    return TakeSoundCapture();
  }
};

TEST_F(Mixer_, GainFollowsHundredthsOfADecibel) {
  SoundBuffer* b = Constant(2, 44100, 4410, 16000, 16000);
  ASSERT_EQ(b->Play(true), 0);
  const struct {
    int32_t volume;
    double gain;
  } rows[] = {{0, 1.0}, {-600, 0.501187}, {-2000, 0.1}, {-2500, 0.0562341}, {-5000, 0.00316228}, {-10000, 0.0}};
  for (const auto& row : rows) {
    ASSERT_EQ(b->SetVolume(row.volume), 0);
    std::vector<int16_t> c = Capture(10);
    ASSERT_EQ(c.size(), 441u * 2);
    EXPECT_NEAR(c[100], 16000 * row.gain, 1.0) << row.volume;
    EXPECT_EQ(c[100], c[101]);
  }
  EXPECT_DOUBLE_EQ(GainOfHundredthsDb(-2000), 0.1);
}

TEST_F(Mixer_, PanAttenuatesTheOtherSide) {
  SoundBuffer* b = Constant(2, 44100, 4410, 10000, 10000);
  ASSERT_EQ(b->Play(true), 0);
  ASSERT_EQ(b->SetPan(kPanLeft), 0);
  std::vector<int16_t> c = Capture(5);
  EXPECT_EQ(c[0], 10000);
  EXPECT_EQ(c[1], 0);
  // A positive pan lowers the left side by that many hundredths of a decibel: 10000 * 0.1 = 1000.
  // The right side stays at full level.
  ASSERT_EQ(b->SetPan(2000), 0);
  c = Capture(5);
  EXPECT_NEAR(c[0], 1000, 1);
  EXPECT_EQ(c[1], 10000);
}

TEST_F(Mixer_, EightBitMonoBecomesSixteenBitOnBothSides) {
  std::vector<uint8_t> s(441, 0xC0);  // 64 above the unsigned midpoint
  WaveFormat f = Pcm(1, 44100, 8);
  SoundBuffer* b = Make(f, 441);
  Fill(b, s.data(), 441);
  ASSERT_EQ(b->Play(false), 0);
  std::vector<int16_t> c = Capture(20);
  ASSERT_EQ(c.size(), 882u * 2);
  // Unsigned 8-bit sound rests at 128, so 0xC0 is 192 - 128 = 64, which is scaled by 256 to 16384.
  EXPECT_EQ(c[0], 64 * 256);
  EXPECT_EQ(c[1], 64 * 256);
  EXPECT_EQ(c[2 * 440], 64 * 256);
  EXPECT_EQ(c[2 * 441], 0);  // ended after its 10 ms
  EXPECT_EQ(c[2 * 881 + 1], 0);
}

TEST_F(Mixer_, HalfRateIsInterpolatedAndLastsTwiceAsLong) {
  // A ramp 0, 1000, 2000, ... at 22050 Hz.
  std::vector<int16_t> s;
  for (int i = 0; i < 2205; ++i) s.push_back(static_cast<int16_t>((i % 30) * 1000));
  WaveFormat f = Pcm(1, 22050, 16);
  SoundBuffer* b = Make(f, static_cast<uint32_t>(s.size() * 2));
  Fill(b, s.data(), static_cast<uint32_t>(s.size() * 2));
  ASSERT_EQ(b->Play(false), 0);
  std::vector<int16_t> c = Capture(110);
  EXPECT_EQ(c[2 * 0], 0);
  // Each output frame moves half a source frame. Frame 1 lies midway between 0 and 1000, giving
  // 500, and frame 7 lies at 3.5, giving 3500.
  EXPECT_EQ(c[2 * 1], 500);
  EXPECT_EQ(c[2 * 2], 1000);
  EXPECT_EQ(c[2 * 7], 3500);
  EXPECT_NE(c[2 * 4409], 0);
  EXPECT_EQ(c[2 * 4410], 0);  // 100 ms of source is 4410 output frames
  EXPECT_FALSE(Playing(b));
}

TEST_F(Mixer_, LoopingRepeatsTheBufferAndVoicesSumWithClipping) {
  std::vector<int16_t> s = {100, 200, 300, 400};
  WaveFormat f = Pcm(1, 44100, 16);
  SoundBuffer* b = Make(f, 8);
  Fill(b, s.data(), 8);
  ASSERT_EQ(b->Play(true), 0);
  std::vector<int16_t> c = Capture(1);
  // One millisecond is 44.1 frames, cut to 44, so the four-frame buffer goes round 11 times.
  ASSERT_EQ(c.size(), 44u * 2);
  for (int k = 0; k < 44; ++k) EXPECT_EQ(c[2 * k], s[k % 4]) << k;
  // Stopped so that its samples do not add to the two voices below.
  ASSERT_EQ(b->Stop(), 0);
  SoundBuffer* x = Constant(2, 44100, 441, 30000, -30000);
  SoundBuffer* y = Constant(2, 44100, 441, 30000, -30000);
  x->Play(false);
  y->Play(false);
  c = Capture(2);
  // The sums are 60000 and -60000, which must be held at the 16-bit limits instead of wrapping
  // round.
  EXPECT_EQ(c[0], 32767);
  EXPECT_EQ(c[1], -32768);
}

TEST_F(Mixer_, PrimaryVolumeScalesTheWholeMix) {
  SoundBufferDesc d;
  d.flags = bufcaps::PrimaryBuffer;
  SoundBuffer* primary = nullptr;
  ASSERT_EQ(device->CreateSoundBuffer(d, &primary), 0);
  SoundBuffer* b = Constant(2, 44100, 4410, 20000, 20000);
  b->Play(true);
  ASSERT_EQ(primary->SetVolume(-2000), 0);
  std::vector<int16_t> c = Capture(5);
  // The primary's -2000 scales the finished mix by 0.1, so 20000 becomes 2000 although the voice
  // keeps its own volume.
  EXPECT_NEAR(c[10], 2000, 1);
  ASSERT_EQ(primary->SetVolume(0), 0);
}
