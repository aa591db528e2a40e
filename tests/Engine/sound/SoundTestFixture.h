// The sound tests' common ground: a program folder, a log, the virtual clock, WAV bytes built to order.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "EngineFrameClock.h"
#include "EngineLog.h"
#include "TestSupport.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace soundtest {

// A WAV file's bytes; the fields can be set wrong on purpose.
struct WavBytes {
  uint16_t tag = 1, channels = 1, blockAlign = 2, bits = 16;
  uint32_t rate = 22050;
  uint32_t riffSize = 0;  // 0: the right one
  uint32_t fmtSize = 16;
  std::string extraChunk;  // id and bytes of a chunk between "fmt " and "data"
  std::vector<uint8_t> samples;
  int64_t dataSizeDelta = 0;  // the data chunk claims this many bytes more

  static void Le(std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::string Build() const {
    std::string body = "WAVEfmt ";
    Le(body, fmtSize, 4);
    Le(body, tag, 2);
    Le(body, channels, 2);
    Le(body, rate, 4);
    Le(body, rate * blockAlign, 4);
    Le(body, blockAlign, 2);
    Le(body, bits, 2);
    body.append(fmtSize > 16 ? fmtSize - 16 : 0, '\0');
    if (!extraChunk.empty()) {
      body += extraChunk.substr(0, 4);
      Le(body, static_cast<uint32_t>(extraChunk.size() - 4), 4);
      body += extraChunk.substr(4);
    }
    body += "data";
    Le(body, static_cast<uint32_t>(static_cast<int64_t>(samples.size()) + dataSizeDelta), 4);
    body.append(samples.begin(), samples.end());
    std::string out = "RIFF";
    Le(out, riffSize ? riffSize : static_cast<uint32_t>(body.size()), 4);
    return out + body;
  }
};

// N frames of 16-bit mono: a ramp that tells every frame apart.
inline std::vector<uint8_t> Ramp16(uint32_t frames) {
  std::vector<uint8_t> s;
  for (uint32_t i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>((i * 37) % 20000 - 10000);
    s.push_back(static_cast<uint8_t>(v & 0xFF));
    s.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  return s;
}

// A sine of HZ at RATE, CHANNELS interleaved, for the Ogg fixtures.
inline std::vector<int16_t> Sine(uint32_t frames, int channels, double hz, uint32_t rate = 44100) {
  std::vector<int16_t> s;
  for (uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s.push_back(static_cast<int16_t>(std::lround(10000.0 * std::sin(2.0 * M_PI * hz * i / rate))));
  return s;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(20000);
    platform::ClearSoundFailures();
    SampleFrameClock();
    log = new EngineLog("log.txt");
    gLog = log;
  }
  void TearDown() override {
    gLog = nullptr;
    delete log;
    platform::ClearSoundFailures();
  }
  // Moves the clock on and samples the frame clock, as a pass of the game would.
  void Pass(uint32_t ms) {
    platform::AdvanceVirtualClock(ms);
    SampleFrameClock();
  }
  int CountLines(const std::string& text) const {
    int n = 0;
    for (uint32_t i = 0; i < log->LineCount(); ++i)
      if (log->Line(i) == text) ++n;
    return n;
  }
  bool Logged(const std::string& text) const { return CountLines(text) > 0; }
  std::string AllLines() const {
    std::string s;
    for (uint32_t i = 0; i < log->LineCount(); ++i) s += log->Line(i) + "\n";
    return s;
  }

  testsupport::TempProgramFolder folder;
  EngineLog* log = nullptr;
};

}  // namespace soundtest
