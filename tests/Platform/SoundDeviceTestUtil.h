// Helpers for the sound layer's tests: a device with a primary buffer, buffers with known samples.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/sound.h"

namespace soundtest {

// Builds consistent PCM formats and gives tests a base class holding an initialised sound device
// on a clock that moves when told. Pcm derives the alignment and byte rate from its arguments, so
// tests can spoil one field at a time. SetUp and TearDown bracket the device's life, and the
// helpers between them report failures through gtest and hand back plain values.
inline platform::WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
  platform::WaveFormat f;
  f.formatTag = platform::kWaveFormatPcm;
  f.channels = channels;
  f.samplesPerSec = rate;
  f.bitsPerSample = bits;
  f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  f.avgBytesPerSec = rate * f.blockAlign;
  return f;
}

constexpr uint32_t kAllControls = platform::bufcaps::CtrlVolume | platform::bufcaps::CtrlPan |
                                  platform::bufcaps::CtrlFrequency | platform::bufcaps::GetCurrentPosition2;

// A device ready for buffers, on the virtual clock, with nothing injected.
class SoundFixture : public ::testing::Test {
 protected:
  // Injected failures are shared state, so they are cleared before the device is created; a
  // leftover one could fail the calls below.
  void SetUp() override {
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(5000);
    platform::ClearSoundFailures();
    ASSERT_EQ(platform::CreateSoundDevice(&device), 0);
    ASSERT_EQ(device->Initialize(), 0);
    ASSERT_EQ(device->SetCooperativeLevel(1, platform::coop::Priority), 0);
  }
  void TearDown() override {
    platform::StopSoundCapture();
    // TearDown runs even when SetUp stopped early, so the device may still be null.
    if (device) device->Release();
    platform::ClearSoundFailures();
  }

  // Returns null after recording a failure if the device refuses. Passing 0 as caps gives a buffer
  // without controls.
  platform::SoundBuffer* Make(const platform::WaveFormat& f, uint32_t bytes, uint32_t caps = kAllControls) {
    platform::SoundBufferDesc d;
    d.flags = caps;
    d.bufferBytes = bytes;
    d.format = &f;
    platform::SoundBuffer* b = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(d, &b), 0);
    return b;
  }

  // Writes from offset 0, and n must not exceed the buffer's size. A failed ASSERT leaves this
  // helper but not the calling test.
  void Fill(platform::SoundBuffer* b, const void* bytes, uint32_t n) {
    void *p1, *p2;
    uint32_t n1, n2;
    ASSERT_EQ(b->Lock(0, n, &p1, &n1, &p2, &n2), 0);
    ASSERT_EQ(n1, n);
    std::memcpy(p1, bytes, n);
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), 0);
  }

  bool Playing(platform::SoundBuffer* b) {
    uint32_t s = 0;
    EXPECT_EQ(b->GetStatus(&s), 0);
    return (s & platform::bufstatus::Playing) != 0;
  }

  uint32_t PlayPos(platform::SoundBuffer* b) {
    uint32_t p = 0, w = 0;
    EXPECT_EQ(b->GetCurrentPosition(&p, &w), 0);
    return p;
  }

  platform::SoundDevice* device = nullptr;
};

}  // namespace soundtest
