// The profile list and the current player: which name is chosen, which lines are refused, what is saved.
#include <gtest/gtest.h>

#include "ModuleGlobals.h"
#include "ProfileFakes.h"
#include "ProfileMgr.h"
#include "SettingsFile.h"

namespace {

using profiletest::ProfileFixture;

class ProfileList : public ::testing::Test, public ProfileFixture {
 protected:
  // game.cfg with PROFILE (none when null), read as the module reads it.
  void Config(const char* profile) {
    config = std::make_unique<SettingsFile>();
    if (profile) folder.Write("game.cfg", std::string("windowed_mode 1\r\nprofile ") + profile + "\r\n");
    // The file has to be written before this load, and the load done before a ProfileMgr is made,
    // since the manager picks its name from gConfig as it is built.
    config->Load("game.cfg");
    gConfig = config.get();
  }
  // gConfig is a bare pointer into the fixture, which owns the settings. A manager local to a test
  // body is destroyed before this runs, so its last save still finds them.
  void TearDown() override { gConfig = nullptr; }
  std::unique_ptr<SettingsFile> config;
};

// (list.cfg, Profile of game.cfg) -> (current name, the list).
TEST_F(ProfileList, LoadListChoosesTheCurrentProfile) {
  struct Case {
    const char* what;
    const char* list;  // nullptr: no file
    const char* profile;
    const char* name;
    std::vector<std::string> players;
  } cases[] = {
      {"no list", nullptr, "Bob", "Player", {"Player"}},
      {"empty list", "", "Bob", "Player", {"Player"}},
      {"named and listed", "Anna\r\nBob\r\n", "Bob", "Bob", {"Anna", "Bob"}},
      {"named, not listed", "Anna\r\nBob\r\n", "Cleo", "Anna", {"Anna", "Bob"}},
      {"no Profile key", "Anna\r\nBob\r\n", nullptr, "Anna", {"Anna", "Bob"}},
      {"compared exactly", "Anna\r\nBob\r\n", "bob", "Anna", {"Anna", "Bob"}},
      {"long lines are cut to 7", "Abcdefghij\r\n", "Abcdefghij", "Abcdefg", {"Abcdefg"}},
      {"hostile lines are left out", "..\\..\\x\r\n\r\n/etc\r\nAnna\r\n<...>\r\nA b\r\n", "..\\..\\x", "Anna",
       {"Anna"}},
      {"a hostile Profile", "Anna\r\n", "../Anna", "Anna", {"Anna"}},
      {"only hostile lines", "../x\r\n..\r\n", "..", "Player", {"Player"}},
      // What a text editor adds is no part of a name: the byte-order mark, blanks, tabs and
      // carriage returns at the end.
      {"an editor's mark and trailing blanks", "\xEF\xBB\xBF" "Anna  \r\nBob \t \r\r\nAbcdefghij \r\n", "Anna",
       "Anna", {"Anna", "Bob", "Abcdefg"}},
      {"the mark only at the start", "Anna\r\n\xEF\xBB\xBF" "Bob\r\n", "Anna", "Anna", {"Anna"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::RemoveTree(folder.Path() + "Profiles");
    std::remove((folder.Path() + "game.cfg").c_str());
    if (c.list) folder.Write("Profiles/list.cfg", c.list);
    Config(c.profile);
    ProfileMgr mgr;
    EXPECT_EQ(mgr.Name(), c.name);
    EXPECT_EQ(mgr.Players(), c.players);
    mgr.LoadCurrentUserSettings();
  }
}

// A hand-edited list keeps its names when the game writes it back.
TEST_F(ProfileList, AListSavedByAnEditorIsWrittenBackWithTheSameNames) {
  folder.Write("Profiles/list.cfg", "\xEF\xBB\xBF" "Bob \r\nAnna\t\r\n");
  Config("Anna");
  { ProfileMgr mgr; }
  EXPECT_EQ(folder.Read("Profiles/list.cfg"), "Bob\r\nAnna\r\n");
  EXPECT_EQ(folder.Read("game.cfg"), "windowed_mode 1\r\nprofile Anna\r\n");
  for (const std::string& line : ui.logged) EXPECT_EQ(line.find("Invalid profile name"), std::string::npos) << line;
}

TEST_F(ProfileList, SaveListWritesTheListAndTheProfileKey) {
  folder.Write("Profiles/list.cfg", "Anna\r\nBob\r\n");
  Config("Bob");
  {
    ProfileMgr mgr;
    mgr.SetPlayers({"Anna", "Cleo", "Bob"});
    EXPECT_TRUE(mgr.SaveList());
    EXPECT_EQ(folder.Read("Profiles/list.cfg"), "Anna\r\nCleo\r\nBob\r\n");
    mgr.SetName("Cleo");
  }  // deleting it saves once more
  // Only the value of the profile key changes; the other setting in game.cfg is kept.
  EXPECT_EQ(folder.Read("game.cfg"), "windowed_mode 1\r\nprofile Cleo\r\n");
  EXPECT_EQ(folder.Read("Profiles/list.cfg"), "Anna\r\nCleo\r\nBob\r\n");
}

// The rows given -> the list kept and the current name (Bob before).
TEST_F(ProfileList, SetPlayersNeverLosesTheCurrentPlayer) {
  // Empty and refused rows are dropped. If the current player is no longer among the rest, the
  // first of them takes over; if nothing is left, the list becomes the current player alone.
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> players;
    const char* name;
  } cases[] = {
      {"Bob kept", {"Anna", "Bob"}, {"Anna", "Bob"}, "Bob"},
      {"Bob deleted", {"Anna", "Cleo"}, {"Anna", "Cleo"}, "Anna"},
      {"every row cleared", {"", "", ""}, {"Bob"}, "Bob"},
      {"only hostile rows", {"<...>", "../x"}, {"Bob"}, "Bob"},
      {"empty rows between", {"", "Dan", "", "Bob"}, {"Dan", "Bob"}, "Bob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write("Profiles/list.cfg", "Anna\r\nBob\r\n");
    Config("Bob");
    ProfileMgr mgr;
    // Each case depends on Bob being current, so a wrong start ends the test here.
    ASSERT_EQ(mgr.Name(), "Bob");
    mgr.SetPlayers(c.rows);
    EXPECT_EQ(mgr.Players(), c.players);
    EXPECT_EQ(mgr.Name(), c.name);
  }
}

TEST_F(ProfileList, TheNewProfileItemNeverBecomesTheName) {
  Config(nullptr);
  ProfileMgr mgr;
  EXPECT_FALSE(mgr.SetName("<...>"));
  EXPECT_FALSE(mgr.SetName(""));
  // "Eight888" has 8 characters, one over the limit. SetName refuses it outright, whereas a long
  // line in the list file is cut to 7.
  EXPECT_FALSE(mgr.SetName("Eight888"));
  EXPECT_EQ(mgr.Name(), "Player");
  EXPECT_TRUE(mgr.SetName("Zed9"));
  EXPECT_EQ(mgr.Name(), "Zed9");
}

TEST_F(ProfileList, TheHelpShownOnceIsSavedWithTheSettings) {
  Config(nullptr);
  ProfileMgr mgr;
  mgr.LoadCurrentUserSettings();
  EXPECT_FALSE(mgr.FirstHelpShown());
  mgr.MarkFirstHelpShown();
  // The first manager is still alive, so its save on destruction cannot be what the second one
  // reads: the mark must be stored by the time MarkFirstHelpShown returns.
  ProfileMgr again;
  again.LoadCurrentUserSettings();
  EXPECT_TRUE(again.FirstHelpShown());
  // With two managers alive, Progress() gives the later one.
  EXPECT_EQ(&Progress(), &again);
}

}  // namespace
