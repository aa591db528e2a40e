// A child process killed again and again while it saves always leaves the old file or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>

#include "BestPlayers.h"
#include "LevelProgress.h"
#include "ProfileFakes.h"
#include "ProfileMgr.h"
#include "UserSettings.h"

namespace {

using profiletest::ProfileFixture;

class SaveKill : public ::testing::Test, public ProfileFixture {
 protected:
  // With version 0 saved, a child writes versions 1, 0, 1, ... without end and is killed at
  // a random moment, KILLS times; after each kill FILE must hold one version whole, and the
  // next save must leave no temporary file behind, whatever the kill left.
  void KillWhileSaving(const std::string& file, const std::function<void(int)>& save) {
    save(1);
    const std::string newer = folder.Read(file);
    save(0);
    const std::string versions[2] = {folder.Read(file), newer};
    ASSERT_NE(versions[0], versions[1]);
    const std::string temp = file + ".tmp";
    std::mt19937 random(1234);
    // Long enough that some children finish saves before the kill, also on slow builds.
    std::uniform_int_distribution<int> delay(0, 15000);
    int sawNew = 0;
    int tempLeft = 0;
    for (int kill = 0; kill < kKills; ++kill) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        for (int i = 1;; ++i) save(i % 2);
      }
      usleep(static_cast<useconds_t>(delay(random)));
      ::kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      const std::string now = folder.Read(file);
      ASSERT_TRUE(now == versions[0] || now == versions[1]) << "after kill " << kill << ": " << now.size()
                                                            << " bytes";
      sawNew += now == versions[1] ? 1 : 0;
      tempLeft += folder.Exists(temp) ? 1 : 0;
      save(0);  // the old file again for the next child
      ASSERT_FALSE(folder.Exists(temp)) << "after kill " << kill;
    }
    // Where the kills land depends on the machine's load: a figure to read, not a test.
    std::printf("%s: %d of %d kills came after a finished save, %d left a temporary file\n", file.c_str(), sawNew,
                kKills, tempLeft);
  }
  static constexpr int kKills = 100;
};

TEST_F(SaveKill, ProgressFile) {
  KillWhileSaving("Profiles/Anna/pack1.sav", [](int version) {
    LevelProgress r;
    r.savepoint = "pack1.sav";
    r.furthest = version ? 9 : 2;
    r.scores.assign(version ? 4000 : 10, 77);  // large enough that a write takes a while
    r.Save("Anna");
  });
  LevelProgress r;
  r.savepoint = "pack1.sav";
  r.Load("Anna");
  EXPECT_TRUE(r.furthest == 2 || r.furthest == 9);
}

TEST_F(SaveKill, BestPlayersTable) {
  KillWhileSaving("BestPlayers.tbl", [](int version) {
    std::vector<std::string> names(version ? 2000 : 20, version ? "Anna" : "Bo");
    BestPlayers::Save(names, std::vector<int32_t>(names.size(), 5));
  });
}

TEST_F(SaveKill, SettingsAndProfileList) {
  KillWhileSaving("Profiles/Anna/user.settings", [](int version) {
    UserSettings s;
    s.mp3Folder = std::string(version ? 200 : 3, 'm');
    s.skin = version;
    s.Save("Anna");
  });
  KillWhileSaving("Profiles/list.cfg", [](int version) {
    ProfileMgr mgr;
    mgr.SetPlayers(version ? std::vector<std::string>{"Anna", "Bob", "Cleo"} : std::vector<std::string>{"Dan"});
    mgr.SaveList();
  });
}

// Every save that can't be written says so in the log and leaves the old file as it was. The
// temporary file's place is taken by a folder, so the write itself fails.
TEST_F(SaveKill, AFailedSaveIsReportedAndKeepsTheOldFile) {
  struct Case {
    const char* file;
    std::function<bool()> save;
    const char* log;
  } cases[] = {
      {"Profiles/Anna/pack1.sav",
       [] {
         LevelProgress r;
         r.savepoint = "pack1.sav";
         return r.Save("Anna");
       },
       "Error opening file: Profiles\\Anna\\pack1.sav"},
      {"BestPlayers.tbl", [] { return BestPlayers::Save({"Anna"}, {5}); }, "Error opening file: BestPlayers.tbl"},
      {"Profiles/Anna/user.settings", [] { return UserSettings().Save("Anna"); },
       "Failed to open file: Profiles\\Anna\\user.settings"},
      {"Profiles/list.cfg",
       [] {
         ProfileMgr mgr;
         return mgr.SaveList();
       },
       "Failed to open file: Profiles\\list.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    folder.Write(c.file, "old");
    folder.Write(std::string(c.file) + ".tmp/blocker", "x");
    ui.logged.clear();
    EXPECT_FALSE(c.save());
    EXPECT_EQ(folder.Read(c.file), "old");
    EXPECT_TRUE(ui.HasLogged(c.log));
  }
  // The table is not touched by an insertion that can't be saved either.
  BestPlayers::Insert("Bo", 10, "msg76");
  EXPECT_EQ(folder.Read("BestPlayers.tbl"), "old");
}

}  // namespace
