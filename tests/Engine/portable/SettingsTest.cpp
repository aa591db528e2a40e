// Settings files: parsing, merging, writing back in place, saving, and the "game.cfg" form.
#include <gtest/gtest.h>

#include "EngineGameres.h"
#include "EngineLog.h"
#include "ResPack.h"
#include "SettingsFile.h"
#include "TestSupport.h"

namespace {

// Checks how a settings table is filled from text and how changes travel back to disk. Each test
// makes its own temporary program folder, writes input files there, drives a SettingsFile and
// compares the exact bytes left behind. A Set call edits the loaded file at once, line by line,
// while Save writes the table itself, so the two give different text. The package tests also point
// the global gResManager at a local manager, which must be set before loading and cleared before
// that manager goes.
void WritePackage(const testsupport::TempProgramFolder& folder, const std::string& file, const std::string& name,
                  const std::string& text) {
  respack::Writer w;
  w.Add(name, std::vector<uint8_t>(text.begin(), text.end()));
  std::vector<uint8_t> p = w.Build();
  folder.Write(file, std::string(p.begin(), p.end()));
}

const char kSample[] = "#comment\r\na=1\r\nB=2\r\na=3\r\nc\r\n";

TEST(SettingsFile, ParsesKeysCaseBlindLaterLinesWin) {
  testsupport::TempProgramFolder folder;
  folder.Write("s.cfg", std::string(kSample) + "k = v\r\n=empty key\r\nn=12abc\r\n");
  SettingsFile s;
  // Tests that skip this call rely on the default form, in which a blank parts key and value.
  s.SetSeparator("=");
  ASSERT_TRUE(s.Load("s.cfg"));
  EXPECT_EQ(s.GetString("A", "none"), "3");
  EXPECT_EQ(s.GetString("b", "none"), "2");
  // The line "c" has no separator, so it yields no key at all, not a key with an empty value.
  EXPECT_FALSE(s.HasKey("c"));
  EXPECT_EQ(s.GetString("k ", ""), " v");  // nothing is trimmed
  EXPECT_EQ(s.GetString("", "x"), "empty key");
  // "12abc" is read up to its first non-digit; the default 5 is for keys that are absent.
  EXPECT_EQ(s.GetInt("n", 5), 12);
  EXPECT_EQ(s.GetInt("b", 5), 2);
  EXPECT_EQ(s.GetInt("missing", 5), 5);
  EXPECT_EQ(s.GetString("missing", std::string("temporary") + " default"), "temporary default");
  std::string key, value;
  ASSERT_TRUE(GetMapEntry(s, 0, key, value));
  // "=empty key" stores its value under the empty key, which sorts ahead of the others and so sits
  // at index 0. Count() is one past the last valid index.
  EXPECT_EQ(key, "");
  EXPECT_FALSE(GetMapEntry(s, s.Count(), key, value));
}

TEST(SettingsFile, SetIntRewritesOnlyTheFirstMatchingLine) {
  testsupport::TempProgramFolder folder;
  folder.Write("s.cfg", kSample);
  {
    SettingsFile s;
    s.SetSeparator("=");
    ASSERT_TRUE(s.Load("s.cfg"));
    s.SetInt("a", 5);
    // Read before any Save: SetInt has already changed the file. Loading gave a=3 because the
    // later line won, yet the edit goes to the earlier line.
    EXPECT_EQ(folder.Read("s.cfg"), "#comment\r\na=5\r\nB=2\r\na=3\r\nc\r\n");
    // The file's "B" has a capital: no line changes, no new line is added.
    s.SetInt("b", 7);
    EXPECT_EQ(folder.Read("s.cfg"), "#comment\r\na=5\r\nB=2\r\na=3\r\nc\r\n");
    ASSERT_TRUE(s.Save());
    // Save replaces the file with the table: lower-case keys in sorted order. The comment, the
    // line without a separator and the second "a" are gone, and b=7, which matched no line before,
    // now appears.
    EXPECT_EQ(folder.Read("s.cfg"), "a=5\r\nb=7\r\n");
  }
}

// A "game.cfg" a player edited on this system ends its lines in LF alone: every setting is read,
// and the file written back keeps them all, in CR LF.
TEST(SettingsFile, LineFeedEndsAreReadAndWrittenBackAsCrLf) {
  testsupport::TempProgramFolder folder;
  folder.Write("game.cfg", "bits_per_pixel 32\nwindowed_mode 1\nprofile Ann\n");
  {
    SettingsFile s;
    ASSERT_TRUE(s.Load("game.cfg"));
    EXPECT_EQ(s.GetInt("bits_per_pixel", 16), 32);
    EXPECT_EQ(s.GetInt("windowed_mode", 0), 1);
    EXPECT_EQ(s.GetString("profile", "Player"), "Ann");
    s.SetInt("windowed_mode", 0);
  }
  EXPECT_EQ(folder.Read("game.cfg"), "bits_per_pixel 32\r\nwindowed_mode 0\r\nprofile Ann\r\n");
}

TEST(SettingsFile, PrefixMatchNeedsTheSeparator) {
  testsupport::TempProgramFolder folder;
  folder.Write("u.settings", "music_vol=90\r\nmusic=1\r\n");
  SettingsFile s;
  s.SetSeparator("=");
  ASSERT_TRUE(s.Load("u.settings"));
  // "music_vol=90" also begins with "music", but the next character is "_" and not "=", so the
  // search must pass on to the second line.
  s.SetString("music", "0");
  EXPECT_EQ(folder.Read("u.settings"), "music_vol=90\r\nmusic=0\r\n");
}

TEST(SettingsFile, UnchangedFilesAreNeverRewritten) {
  testsupport::TempProgramFolder folder;
  // Tab comments and a long line: both lost if the file were
  // rewritten from the lines as read.
  const std::string original = "x=1\t# note\r\n" + std::string("long=") + std::string(300, 'L') + "\r\ny=2\nz=3\r\n";
  folder.Write("d.txt", original);
  {
    SettingsFile s;
    s.SetSeparator("=");
    ASSERT_TRUE(s.Load("d.txt"));
    EXPECT_EQ(s.GetString("x", ""), "1");
    s.SetInt("x", 1);  // the same value: nothing to write
  }
  EXPECT_EQ(folder.Read("d.txt"), original);
  {
    SettingsFile s;
    s.SetSeparator("=");
    ASSERT_TRUE(s.Load("d.txt"));
    s.SetInt("x", 4);  // a real change keeps every other line of the file, ended in CR LF
  }
  EXPECT_EQ(folder.Read("d.txt"), "x=4\t# note\r\n" + std::string("long=") + std::string(300, 'L') + "\r\ny=2\r\nz=3\r\n");
}

TEST(SettingsFile, GameCfgUsesOneBlank) {
  testsupport::TempProgramFolder folder;
  folder.Write("game.cfg", "windowed_mode 1\r\nBits_Per_Pixel 16\r\nmp3dir C:\\My Music\r\n");
  SettingsFile cfg;
  ASSERT_TRUE(cfg.Load("game.cfg"));
  EXPECT_EQ(cfg.GetInt("Windowed_Mode", 0), 1);
  EXPECT_EQ(cfg.GetInt("bits_per_pixel", 32), 16);
  EXPECT_EQ(cfg.GetString("mp3dir", ""), "C:\\My Music");  // the value keeps its blanks
  cfg.SetInt("Windowed_Mode", 0);
  // The in-place edit finds the line although the caller's capitals differ, because the file's key
  // is in lower case. "Bits_Per_Pixel" keeps its spelling as its line isn't touched.
  EXPECT_EQ(folder.Read("game.cfg"), "windowed_mode 0\r\nBits_Per_Pixel 16\r\nmp3dir C:\\My Music\r\n");
  cfg.SetInt("ask_fullscreen", 0);
  ASSERT_TRUE(cfg.Save("game.cfg"));
  // "ask_fullscreen" had no line to edit, so only this full write brings it into the file.
  EXPECT_EQ(folder.Read("game.cfg"), "ask_fullscreen 0\r\nbits_per_pixel 16\r\nmp3dir C:\\My Music\r\nwindowed_mode 0\r\n");
}

// A key the file has a line for changes in place; one it lacks makes the whole file be saved.
TEST(SettingsFile, SetStringOrAddPutsTheValueIntoTheFileEitherWay) {
  testsupport::TempProgramFolder folder;
  folder.Write("game.cfg", "# mine\r\nwindowed_mode 1\r\nprofile Bo\r\n");
  SettingsFile cfg;
  ASSERT_TRUE(cfg.Load("game.cfg"));
  cfg.SetStringOrAdd("Profile", "Anna");
  EXPECT_EQ(folder.Read("game.cfg"), "# mine\r\nwindowed_mode 1\r\nprofile Anna\r\n");
  cfg.SetStringOrAdd("Profile", "Anna");
  EXPECT_EQ(folder.Read("game.cfg"), "# mine\r\nwindowed_mode 1\r\nprofile Anna\r\n");

  folder.Write("game.cfg", "windowed_mode 1\r\n");
  SettingsFile fresh;
  ASSERT_TRUE(fresh.Load("game.cfg"));
  fresh.SetStringOrAdd("Profile", "Anna");
  EXPECT_EQ(folder.Read("game.cfg"), "profile Anna\r\nwindowed_mode 1\r\n");
  // Set before in memory only (the file was replaced meanwhile): still written.
  folder.Write("game.cfg", "windowed_mode 1\r\n");
  fresh.SetStringOrAdd("Profile", "Anna");
  EXPECT_EQ(folder.Read("game.cfg"), "profile Anna\r\nwindowed_mode 1\r\n");
}

TEST(SettingsFile, MissingFileKeepsValuesAndEmptySaveWritesNothing) {
  testsupport::TempProgramFolder folder;
  SettingsFile s;
  EXPECT_FALSE(s.Load("game.cfg"));
  EXPECT_EQ(s.GetInt("Windowed_Mode", 1), 1);
  folder.Write("keep.cfg", "old 1\r\n");
  SettingsFile empty;
  // An empty table makes Save return false before the existing file is harmed, so a failed load
  // followed by a save can't wipe a player's settings.
  EXPECT_FALSE(empty.Save("keep.cfg"));
  EXPECT_EQ(folder.Read("keep.cfg"), "old 1\r\n");
}

TEST(SettingsFile, MergeTakesTheFirstCopyOfEachKey) {
  testsupport::TempProgramFolder folder;
  EngineResManager res(true);
  gResManager = &res;
  folder.Write("Data/Text/ball.txt", "x=loose\r\n");
  WritePackage(folder, "Data/a.res", "data\\text\\ball.txt", "x=a\r\nfrom_a=1\r\n");
  WritePackage(folder, "Data/b.res", "data\\text\\ball.txt", "x=b\r\nfrom_b=2\r\n");
  // The packages must be on disk by now: this call opens them for res.
  res.OpenPackages();
  SettingsFile s;
  s.SetSeparator("=");
  s.SetString("kept", "yes");
  ASSERT_TRUE(s.LoadMerged("Data\\Text\\ball.txt"));
  // "x" exists three times, as loose, a and b, and the loose file is taken first. "from_a" and
  // "from_b" exist once each, so every copy of the file must have been visited.
  EXPECT_EQ(s.GetString("x", ""), "loose");
  EXPECT_EQ(s.GetInt("from_a", 0), 1);
  EXPECT_EQ(s.GetInt("from_b", 0), 2);
  EXPECT_EQ(s.GetString("kept", ""), "yes");
  // The merged table stems from several sources, so it keeps no path to write back to.
  EXPECT_EQ(s.Path(), "");
  SettingsFile none;
  EXPECT_FALSE(none.LoadMerged("Data\\Text\\nothing.txt"));
  // res is destroyed when the test ends; a pointer left here would dangle into the next test.
  gResManager = nullptr;
}

TEST(SettingsFile, PackagedSettingsAreNeverWritten) {
  testsupport::TempProgramFolder folder;
  EngineResManager res(true);
  gResManager = &res;
  WritePackage(folder, "Data/a.res", "data\\levels\\pack.cfg", "name=Pack\r\n");
  res.OpenPackages();
  {
    SettingsFile s;
    s.SetSeparator("=");
    ASSERT_TRUE(s.Load("Data\\Levels\\pack.cfg"));
    s.SetString("name", "Changed");
  }
  // Checked after the block, so that neither SetString nor the destructor of s has created a loose
  // copy that would then hide the packaged file.
  EXPECT_FALSE(folder.Exists("Data/Levels/pack.cfg"));
  gResManager = nullptr;
}

}  // namespace
