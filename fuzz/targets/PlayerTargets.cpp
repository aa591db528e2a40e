// The files the game keeps for the player, and demos: progress, best players, user settings,
// the profile list and demo files.
#include <cstring>

#include "BestPlayers.h"
#include "Common.h"
#include "DemoFile.h"
#include "EngineChecksum.h"
#include "FuzzEnv.h"
#include "FuzzTarget.h"
#include "LevelProgress.h"
#include "ProfileMgr.h"
#include "UserSettings.h"

namespace {

// The first byte chooses: odd, the rest is a whole file as found on disk; even, it is a body
// that gets its right checksum, so the reader behind the check is reached too.
void WriteChecked(const std::string& name, const uint8_t* data, size_t size) {
  // The selector byte is read below, so empty input is handled first; it still produces an empty
  // file.
  if (size == 0) {
    fuzz::Session::WriteFile(name, data, 0);
    return;
  }
  // The selector byte is left out of the file and of the checksum.
  std::vector<uint8_t> file(data + 1, data + size);
  if ((data[0] & 1) == 0) {
    const uint32_t crc = Crc32(file.data(), static_cast<int32_t>(file.size()));
    // Appends the checksum lowest byte first: 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  }
  fuzz::Session::WriteFile(name, file.data(), file.size());
}

// Puts a zero selector in front, which is even, so WriteChecked adds the checksum itself. Seeds
// built this way must therefore be bodies without one.
std::vector<uint8_t> AsBody(std::vector<uint8_t> body) {
  body.insert(body.begin(), 0);
  return body;
}

void RunProgress(const uint8_t* data, size_t size) {
  // The folder and file name must agree with the savepoint and the profile name used below, or the
  // loader would not meet this input.
  WriteChecked("Profiles\\Fuzz\\pack.sav", data, size);
  fuzz::Guarded([] {
    fuzz::Session session;
    LevelProgress progress;
    progress.savepoint = "pack.sav";
    progress.Load("Fuzz");
    // Takes the level number from the loaded data, so SetScore works with a value the input
    // controls.
    progress.currentLevel = progress.furthest;
    progress.SetScore(100);
  });
}

std::vector<std::vector<uint8_t>> ProgressSeeds() {
  LevelProgress p;
  p.difficulty = 1;
  p.furthest = 3;
  p.scores = {10, 20, 30};
  return {AsBody(p.FileBytes())};
}

void RunBest(const uint8_t* data, size_t size) {
  WriteChecked(BestPlayers::kFileName, data, size);
  fuzz::Guarded([] {
    fuzz::Session session;
    std::vector<std::string> names;
    std::vector<int32_t> scores;
    BestPlayers::Load(names, scores);
    // The score 500 equals Bob's in the seed, so the unchanged seed also covers a tie.
    BestPlayers::Insert("Fuzz", 500, "-");
  });
}

std::vector<std::vector<uint8_t>> BestSeeds() {
  return {AsBody(BestPlayers::FileBytes({"Ann", "Bob", "Cy"}, {900, 500, -5}))};
}

void RunUserSettings(const uint8_t* data, size_t size) {
  // One input is written as two different files, which is why the seeds hold one text of each
  // kind: a settings text, then a list of names.
  fuzz::Session::WriteFile("Profiles\\Fuzz\\user.settings", data, size);
  fuzz::Session::WriteFile("Profiles\\list.cfg", data, size);
  fuzz::Guarded([] {
    fuzz::Session session;
    UserSettings settings;
    settings.Load("Fuzz");
    // No method is called on it: what it does with the list must happen while it is constructed.
    ProfileMgr profiles;
  });
}

std::vector<std::vector<uint8_t>> UserSettingsSeeds() {
  UserSettings s;
  const std::string text = s.FileText();
  return {fuzz::Bytes(text), fuzz::Bytes("Player\r\nAnn\r\nBob7\r\n<...>\r\n")};
}

void RunDemo(const uint8_t* data, size_t size) {
  DemoData demo;
  // There is no Guarded here, so any exception reaches the fuzzer. Only a demo that decodes is
  // encoded again, and the result is dropped without being compared.
  if (DecodeDemo(data, static_cast<uint32_t>(size), &demo)) EncodeDemo(demo);
}

std::vector<std::vector<uint8_t>> DemoSeeds() {
  DemoData d;
  d.mapName = "data\\maps\\orbit_01.map";
  d.startX = 300;
  d.startY = 400;
  for (uint32_t i = 0; i < 4; ++i) {
    DemoEvent e;
    e.stepOffset = i * 10;
    d.events.push_back(e);
  }
  return {EncodeDemo(d)};
}

}  // namespace

PLINKAR_FUZZ_TARGET(progress, RunProgress, ProgressSeeds);
PLINKAR_FUZZ_TARGET(bestplayers, RunBest, BestSeeds);
PLINKAR_FUZZ_TARGET(usersettings, RunUserSettings, UserSettingsSeeds);
PLINKAR_FUZZ_TARGET(demos, RunDemo, DemoSeeds);
