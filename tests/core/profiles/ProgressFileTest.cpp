// The progress file of a pack: its bytes, the loads that must fall back, and how a won level is stored.
#include <gtest/gtest.h>

#include "EngineChecksum.h"
#include "LevelProgress.h"
#include "ProfileFakes.h"
#include "ProfileMgr.h"

namespace {

using profiletest::Hex;
using profiletest::ProfileFixture;

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

class ProgressFile : public ::testing::Test, public ProfileFixture {
 protected:
  LevelProgress Record(const std::string& savepoint = "pack1.sav") {
    LevelProgress r;
    r.savepoint = savepoint;
    return r;
  }
};

TEST_F(ProgressFile, SavedBytesAreTheRecordAndOurChecksum) {
  LevelProgress r = Record();
  r.difficulty = 2;
  r.furthest = 5;
  r.scores = {10, 20};
  r.currentLevel = 4;  // never written
  ASSERT_TRUE(r.Save("Anna"));
  const std::string want = Bytes({2, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0,
                                  0x0d, 0xe8, 0xe1, 0x98});
  EXPECT_EQ(Hex(folder.Read("Profiles/Anna/pack1.sav")), Hex(want));
  EXPECT_FALSE(folder.Exists("Profiles/Anna/pack1.sav.tmp"));

  LevelProgress back = Record();
  back.currentLevel = 7;
  back.Load("Anna");
  EXPECT_EQ(back.difficulty, 2);
  EXPECT_EQ(back.furthest, 5);
  EXPECT_EQ(back.scores, (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(back.currentLevel, 7);
  EXPECT_TRUE(ui.logged.empty());
}

// Each bad file leaves a new record (difficulty -1, furthest 0, no scores) and its log line.
TEST_F(ProgressFile, ABadFileLeavesANewRecord) {
  auto certified = [](std::string body) {
    const uint32_t crc = Crc32(body.data(), static_cast<int32_t>(body.size()));
    for (int i = 0; i < 4; ++i) body += static_cast<char>(crc >> (8 * i));
    return body;
  };
  const std::string good = certified(Bytes({1, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0}));
  std::string flipped = good;
  flipped[4] = 4;
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
    const char* log;
  } cases[] = {
      {"missing", false, "", "File does not exists: Profiles\\Anna\\pack1.sav"},
      {"a changed byte", true, flipped, "File is corrupted: Profiles\\Anna\\pack1.sav"},
      {"empty", true, "", "File is corrupted: Profiles\\Anna\\pack1.sav"},
      // Four bytes FF: the checksum of nothing, so it passes the trailer test.
      {"only a trailer", true, Bytes({0xff, 0xff, 0xff, 0xff}), "File is corrupted: Profiles\\Anna\\pack1.sav"},
      {"a count the size can't hold", true, certified(Bytes({1, 0, 0, 0, 3, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 9, 0, 0, 0})),
       "File is corrupted: Profiles\\Anna\\pack1.sav"},
      {"a count one too many", true, certified(Bytes({1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0})),
       "File is corrupted: Profiles\\Anna\\pack1.sav"},
      {"a negative count", true, certified(Bytes({1, 0, 0, 0, 3, 0, 0, 0, 0xff, 0xff, 0xff, 0xff})),
       "File is corrupted: Profiles\\Anna\\pack1.sav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::RemoveTree(folder.Path() + "Profiles");
    if (c.present) folder.Write("Profiles/Anna/pack1.sav", c.bytes);
    ui.logged.clear();
    LevelProgress r = Record();
    r.difficulty = 2;
    r.furthest = 9;
    r.scores = {1, 2, 3};
    r.Load("Anna");
    EXPECT_EQ(r.difficulty, -1);
    EXPECT_EQ(r.furthest, 0);
    EXPECT_TRUE(r.scores.empty());
    EXPECT_EQ(r.savepoint, "pack1.sav");
    ASSERT_EQ(ui.logged.size(), 1u);
    EXPECT_EQ(ui.logged[0], c.log);
  }
  // The good file itself reads.
  folder.Write("Profiles/Anna/pack1.sav", good);
  LevelProgress r = Record();
  r.Load("Anna");
  EXPECT_EQ(r.furthest, 3);
  EXPECT_EQ(r.scores, (std::vector<int32_t>{9}));
}

// currentLevel, scores and furthest before; the score saved (unlock or not) -> scores and furthest.
TEST_F(ProgressFile, SetScoreAndUnlock) {
  struct Case {
    int32_t current;
    std::vector<int32_t> scores;
    int32_t furthest;
    bool unlock;
    std::vector<int32_t> wantScores;
    int32_t wantFurthest;
  } cases[] = {
      {0, {}, 0, true, {50}, 1},                 // the first level won
      {5, {1, 2, 3, 4, 5}, 5, true, {1, 2, 3, 4, 5, 50}, 6},
      {3, {1, 2, 3, 4, 5}, 5, true, {1, 2, 3, 50, 5}, 5},  // an earlier level again: only its score
      {3, {1, 2, 3, 400}, 5, false, {1, 2, 3, 50}, 5},     // a lower score replaces a higher one
      {7, {1, 2}, 7, true, {1, 2, 50}, 8},        // beyond the end: appended at the next place
      {-1, {1}, 0, false, {1, 50}, 0},            // no current level: appended, never index -1
  };
  ProfileMgr mgr;
  mgr.SetName("Anna");
  mgr.ResetProgressList({"pack1.sav"});
  mgr.currentPack = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.current);
    LevelProgress& r = mgr.progress[0];
    r.currentLevel = c.current;
    r.scores = c.scores;
    r.furthest = c.furthest;
    mgr.SaveProgress(1, 50, c.unlock);
    EXPECT_EQ(r.scores, c.wantScores);
    EXPECT_EQ(r.furthest, c.wantFurthest);
    EXPECT_EQ(r.difficulty, 1);
    LevelProgress back = Record();
    back.Load("Anna");
    EXPECT_EQ(back.scores, c.wantScores);
    EXPECT_EQ(back.furthest, c.wantFurthest);
  }
}

TEST_F(ProgressFile, AdvanceStopsAtTheLastMap) {
  ProfileMgr mgr;
  mgr.ResetProgressList({"a.sav"});
  EngineText maps;
  maps.AddLine("one");
  maps.AddLine("two");
  mgr.OpenPack(0, maps);
  mgr.SetCurrentLevel(0);
  EXPECT_TRUE(mgr.AdvanceLevel());
  EXPECT_EQ(mgr.CurrentLevel(), 1);
  EXPECT_EQ(mgr.MapName(1), "two");
  EXPECT_FALSE(mgr.AdvanceLevel());
  EXPECT_EQ(mgr.CurrentLevel(), 1);
  EXPECT_EQ(mgr.MapName(2), "");
  EXPECT_EQ(mgr.MapName(-1), "");
}

// With no pack open (after Back, with no packs, an index past the list) nothing reads or
// writes a record: every call is a logged no-op.
TEST_F(ProgressFile, NoOpenPackTouchesNothing) {
  for (int32_t pack : {-1, 0, 1, 5}) {
    SCOPED_TRACE(pack);
    ProfileMgr mgr;
    if (pack >= 0) mgr.ResetProgressList({"a.sav"});
    mgr.currentPack = pack == 0 ? -1 : pack;
    ui.logged.clear();
    mgr.LoadCurrentProgress();
    mgr.SetCurrentLevel(3);
    mgr.SaveProgress(1, 100, true);
    mgr.UnlockNextLevel();
    mgr.EnterBestPlayers();
    EXPECT_FALSE(mgr.AdvanceLevel());
    EXPECT_EQ(mgr.StoredDifficulty(), -1);
    EXPECT_EQ(mgr.CurrentLevel(), 0);
    EXPECT_EQ(mgr.MapName(0), "");
    EXPECT_TRUE(ui.HasLogged("No level pack open."));
    EXPECT_FALSE(folder.Exists("BestPlayers.tbl"));
    EXPECT_FALSE(folder.Exists("Profiles/Player/a.sav"));
  }
}

// A savepoint that is not a plain file name, or names the settings file, is never a path.
TEST_F(ProgressFile, HostileNamesNeverBecomePaths) {
  folder.Write("Profiles/Anna/user.settings", "skin=3\r\n");
  for (const char* savepoint : {"", "..", "../x.sav", "..\\x.sav", "/tmp/x.sav", "a/b.sav", "USER.SETTINGS",
                                "user.settings", ".hidden", "c:x.sav"}) {
    SCOPED_TRACE(savepoint);
    LevelProgress r = Record(savepoint);
    r.furthest = 3;
    EXPECT_FALSE(r.Save("Anna"));
  }
  for (const char* profile : {"", "..", "../..", "a/b", "a\\b", "<...>", "Eightchr", "Anna Bo"}) {
    SCOPED_TRACE(profile);
    EXPECT_FALSE(Record().Save(profile));
  }
  EXPECT_EQ(folder.Read("Profiles/Anna/user.settings"), "skin=3\r\n");
  EXPECT_FALSE(folder.Exists("x.sav"));
  EXPECT_FALSE(folder.Exists("Profiles/x.sav"));
}

}  // namespace
