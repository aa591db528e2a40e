// A player's settings file: six sorted lines, the defaults, hand-edited values brought inside their range.
#include <gtest/gtest.h>

#include "ProfileFakes.h"
#include "UserSettings.h"

namespace {

using profiletest::ProfileFixture;

class Settings : public ::testing::Test, public ProfileFixture {};

// The old file holds a key Save does not know and a comment line. The exact comparison shows that
// Save replaces the whole text instead of merging into it.
TEST_F(Settings, SaveWritesExactlySixSortedLines) {
  folder.Write("Profiles/Anna/user.settings", "alpha=1\r\nextra=keep me?\r\n; a comment\r\n");
  UserSettings s;
  s.alpha = false;
  s.skin = 3;
  s.musicVolume = 40;
  s.soundVolume = 70;
  s.firstHelp = true;
  s.mp3Folder = "My Music";
  ASSERT_TRUE(s.Save("Anna"));
  EXPECT_EQ(folder.Read("Profiles/Anna/user.settings"),
            "alpha=0\r\nfirst_help=1\r\nmp3dir=My Music\r\nmusic_vol=40\r\nskin=3\r\nsound_vol=70\r\n");
  UserSettings back;
  back.Load("Anna");
  // Comparing the two file texts checks all six settings at once.
  EXPECT_EQ(back.FileText(), s.FileText());
}

// The expected calls are compared in order. The mp3 volume follows the music volume (30), not the
// sound volume (60), and the folder is the default, as the test sets none.
TEST_F(Settings, SaveAppliesThemAndTheMp3Volume) {
  ui.mp3Exists = true;
  UserSettings s;
  s.alpha = false;
  s.musicVolume = 30;
  s.soundVolume = 60;
  ASSERT_TRUE(s.Save("Anna"));
  EXPECT_FALSE(ui.alphaSwitch);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"sound volume 60", "music volume 30", "mp3 folder mp3",
                                                "mp3 volume 30"}));
}

// The file's text -> the settings read.
TEST_F(Settings, LoadTakesDefaultsAndBringsValuesInside) {
  // A key that is absent gives its default (skin 7, music 90, sound 100), but a value that is no
  // number gives 0, so "skin=x" ends at 0 and not at 7. Volumes are held to 0..100: 150 becomes
  // 100 and -20 becomes 0. A negative skin becomes 0, and alpha is on for 2 as well as for 1.
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
    bool alpha;
    int32_t skin, music, sound;
    bool help;
    const char* mp3;
  } cases[] = {
      {"no file", nullptr, true, 7, 90, 100, false, "mp3"},
      {"empty", "", true, 7, 90, 100, false, "mp3"},
      {"alpha 2 is on", "alpha=2\r\nfirst_help=5\r\n", true, 7, 90, 100, true, "mp3"},
      {"all set", "alpha=0\r\nskin=2\r\nmusic_vol=50\r\nsound_vol=20\r\nmp3dir=tunes\r\n", false, 2, 50, 20, false,
       "tunes"},
      {"volumes out of range", "music_vol=150\r\nsound_vol=-20\r\n", true, 7, 100, 0, false, "mp3"},
      {"not numbers", "music_vol=loud\r\nskin=x\r\n", true, 0, 0, 100, false, "mp3"},
      {"a negative look", "skin=-4\r\n", true, 0, 90, 100, false, "mp3"},
      {"keys in capitals", "MUSIC_VOL=10\r\n", true, 7, 10, 100, false, "mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tree goes before each row, so a row with no file cannot read the file of an earlier row.
    testsupport::RemoveTree(folder.Path() + "Profiles");
    if (c.text) folder.Write("Profiles/Anna/user.settings", c.text);
    UserSettings s;
    // No row expects 99. Where the text has no skin line, the 7 proves that Load resets the field
    // rather than leaving it.
    s.skin = 99;
    s.Load("Anna");
    EXPECT_EQ(s.alpha, c.alpha);
    EXPECT_EQ(s.skin, c.skin);
    EXPECT_EQ(s.musicVolume, c.music);
    EXPECT_EQ(s.soundVolume, c.sound);
    EXPECT_EQ(s.firstHelp, c.help);
    EXPECT_EQ(s.mp3Folder, c.mp3);
    // Load also applies what it read, and the volumes arrive already limited: -20 reaches the
    // unsigned sound volume as 0.
    EXPECT_EQ(ui.musicVolume, static_cast<uint32_t>(c.music));
    EXPECT_EQ(ui.soundVolume, static_cast<uint32_t>(c.sound));
    EXPECT_EQ(ui.alphaSwitch, c.alpha);
  }
}

TEST_F(Settings, AProfileNameThatIsNoNameReadsAndWritesNothing) {
  // A bait for "..": joined as a plain path, Profiles/../user.settings would be this file, and the
  // skin would read 3 instead of the default 7.
  folder.Write("user.settings", "skin=3\r\n");
  for (const char* name : {"", "..", ".", "<...>", "a/b", "a\\b", "Toolong8"}) {
    SCOPED_TRACE(name);
    UserSettings s;
    s.Load(name);
    EXPECT_EQ(s.skin, 7);
    EXPECT_FALSE(s.Save(name));
  }
  EXPECT_EQ(folder.Read("user.settings"), "skin=3\r\n");
  // Where "" or "." would have put the file if taken as a folder name.
  EXPECT_FALSE(folder.Exists("Profiles/user.settings"));
}

}  // namespace
