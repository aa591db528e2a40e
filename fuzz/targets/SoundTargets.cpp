// WAV headers and Ogg Vorbis files, and the input scripts of the headless backend.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "Common.h"
#include "EngineSound.h"
#include "EngineSoundOgg.h"
#include "FuzzEnv.h"
#include "FuzzTarget.h"
#include "platform/headless.h"
#include "platform/wav_pcm.h"

namespace {

std::vector<int16_t> Tone(size_t n, int channels) {
  std::vector<int16_t> s(n * static_cast<size_t>(channels));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i * 37) % 2000 - 1000);
  return s;
}

void RunWav(const uint8_t* data, size_t size) {
  fuzz::Guarded([&] {
    fuzz::Session session;
    for (bool music : {false, true}) {
      SoundInfo info;
      ParseWavHeader(data, static_cast<uint32_t>(size), size, music, music, info);
    }
  });
}

std::vector<std::vector<uint8_t>> WavSeeds() { return {platform::PcmWavBytes(Tone(100, 1), 1, 22050), platform::PcmWavBytes(Tone(50, 2), 2, 44100)}; }

void RunOgg(const uint8_t* data, size_t size) {
  fuzz::Session::WriteFile("fuzz.ogg", data, size);
  fuzz::Guarded([] {
    fuzz::Session session;
    OggStream ogg("fuzz.ogg");
    ogg.Open();
    if (ogg.IsOpen()) {
      uint8_t pcm[OggStream::kReadSize * 2];
      for (int i = 0; i < 64 && ogg.Decode(pcm, sizeof pcm); ++i) {
      }
      ogg.Rewind(0);
      ogg.Decode(pcm, sizeof pcm);
    }
  });
}

// The encoder can't share a process with the game's decoder (the two libraries use the same
// names): the seeds come from the build's tone tool, run in a process of its own.
std::vector<std::vector<uint8_t>> OggSeeds() {
  std::vector<std::vector<uint8_t>> seeds;
  const char* shapes[] = {"3000 1 440", "1500 2 660"};
  for (const char* shape : shapes) {
    const std::string out = "/tmp/plinkar-fuzz-seed-" + std::to_string(getpid()) + ".ogg";
    const std::string command = std::string(PLINKAR_OGGTONE) + " " + out + " " + shape + " >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
      std::ifstream in(out, std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(out.c_str());
  }
  return seeds;
}

void RunInputScript(const uint8_t* data, size_t size) {
  std::string error;
  platform::LoadInputScript(std::string(reinterpret_cast<const char*>(data), size), &error);
  platform::LoadInputScript("");
  // Nothing takes the queued lines here: start every input from an empty script.
  platform::ResetHeadless();
}

std::vector<std::vector<uint8_t>> InputScriptSeeds() {
  return {fuzz::Bytes("100 mousemove 10 20\n200 lbuttondown 10 20\n250 lbuttonup 10 20\n300 key 27\n400 wheel 5 5 120\n")};
}

}  // namespace

PLINKAR_FUZZ_TARGET(wav, RunWav, WavSeeds);
PLINKAR_FUZZ_TARGET(ogg, RunOgg, OggSeeds);
PLINKAR_FUZZ_TARGET(inputscripts, RunInputScript, InputScriptSeeds);
