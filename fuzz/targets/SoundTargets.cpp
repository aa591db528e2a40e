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

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The effects the seeds are made of: the shortest (whose decoded length is below one request),
// short and long ones, mono at the effects' rate.
const char* const kEffects[] = {"GUI/click1.wav",  "blocks/hit.wav",  "Misc/gun_shot.wav",
                                "blocks/break.wav", "fx/fx00001.wav", "Misc/rocket_flight.wav"};

// The game's own sounds, read once a process: the music tracks (Ogg) and the effects (WAV) as the
// build made them for the game, and the effects encoded as Ogg by a tool of their own.
struct GameSounds {
  std::vector<std::vector<uint8_t>> music, effectsWav, effectsOgg;
};

const GameSounds& MadeSounds() {
  static const GameSounds sounds = [] {
    GameSounds made;
    const std::string sound = PLINKAR_SOUND_DATA;
    for (const char* track : {"plinkar2_welcome", "plinkar2_theme", "plinkar2_complete", "plinkar2_gameover"})
      made.music.push_back(ReadAll(sound + "/Music/" + track + ".ogg"));
    std::string effects;
    for (const char* effect : kEffects) {
      made.effectsWav.push_back(ReadAll(sound + "/" + effect));
      effects += " " + sound + "/" + effect;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/plinkar-fuzz-seeds-XXXXXX";
    if (!mkdtemp(folder.data())) return made;
    auto run = [](const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; };
    if (run(std::string(PLINKAR_OGGSEED) + " " + folder + effects))
      for (size_t i = 0; i < std::size(kEffects); ++i)
        made.effectsOgg.push_back(ReadAll(folder + "/" + std::to_string(i) + ".ogg"));
    run("rm -rf " + folder);
    return made;
  }();
  return sounds;
}

std::vector<std::vector<uint8_t>> WavSeeds() {
  std::vector<std::vector<uint8_t>> seeds = {platform::PcmWavBytes(Tone(100, 1), 1, 22050),
                                             platform::PcmWavBytes(Tone(50, 2), 2, 44100)};
  for (const auto& effect : MadeSounds().effectsWav) seeds.push_back(effect);
  return seeds;
}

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

// Real music and effects as the game ships them, not tones: their header pages, codebooks and
// page sizes are what a damaged file of the game starts from.
std::vector<std::vector<uint8_t>> OggSeeds() {
  std::vector<std::vector<uint8_t>> seeds;
  for (const auto& track : MadeSounds().music) seeds.push_back(track);
  for (const auto& effect : MadeSounds().effectsOgg) seeds.push_back(effect);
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
