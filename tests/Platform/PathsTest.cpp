// The path service: separators, case-blind lookup, safe names, sorted search.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "platform/paths.h"

using testsupport::TempProgramFolder;

TEST(Paths, BackslashesBecomeSlashesAndRepeatsCollapse) {
  EXPECT_EQ(platform::NormalizeSeparators("Data\\Images\\\\Gui\\ship.rgb"), "Data/Images/Gui/ship.rgb");
}

TEST(Paths, SafeRelativeNames) {
  struct Case { const char* name; bool safe; };
  const Case cases[] = {
      {"Data\\Text\\fonts.txt", true}, {"Profiles/Player/user.settings", true}, {"", true},
      {"a..b/c", true}, {"/etc/passwd", false}, {"\\etc\\passwd", false}, {"C:\\x", false},
      {"..\\game.cfg", false}, {"Data/../../x", false}, {"Data\\..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsSafeRelativeName(c.name), c.safe) << c.name;
}

TEST(Paths, ResolvesEachPartWithoutRegardToCase) {
  TempProgramFolder dir;
  dir.Write("Data/Images/Misc/Logo.rgb", "x");
  EXPECT_EQ(platform::ResolvePath("data\\images\\misc\\logo.RGB"), dir.Path() + "Data/Images/Misc/Logo.rgb");
  EXPECT_TRUE(platform::FileExists("DATA\\IMAGES\\MISC\\LOGO.RGB"));
  EXPECT_FALSE(platform::FileExists("Data\\Images\\Misc"));
  EXPECT_TRUE(platform::FolderExists("data\\images\\MISC"));
  // A missing file keeps its own spelling after the existing folders.
  EXPECT_EQ(platform::ResolvePath("data\\Images\\New\\a.map"), dir.Path() + "Data/Images/New/a.map");
}

// A level maker who creates "data/maps" beside the shipped "Data" must not hide the files under
// "Data": every spelling of a folder is tried until the whole name is found.
TEST(Paths, AFolderInAnotherCaseDoesNotHideTheFilesOfItsTwin) {
  TempProgramFolder dir;
  // Written as spelt: the fixture's own writer would reuse "Data" for "data".
  auto put = [&](const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(dir.Path() + name).parent_path());
    testsupport::WriteFile(dir.Path() + name, bytes);
  };
  put("Data/Fonts/font1.fnt", "x");
  put("Data/Images/Gui/cursor.rgb", "x");
  put("data/maps/mine.map", "x");
  put("data/Fonts/other.fnt", "x");
  EXPECT_EQ(platform::ResolvePath("Data\\Fonts\\font1.fnt"), dir.Path() + "Data/Fonts/font1.fnt");
  EXPECT_EQ(platform::ResolvePath("data\\fonts\\font1.fnt"), dir.Path() + "Data/Fonts/font1.fnt");
  EXPECT_TRUE(platform::FileExists("data\\images\\gui\\cursor.rgb"));
  EXPECT_EQ(platform::ResolvePath("Data\\Maps\\mine.map"), dir.Path() + "data/maps/mine.map");
  EXPECT_EQ(platform::ResolvePath("DATA\\FONTS\\OTHER.FNT"), dir.Path() + "data/Fonts/other.fnt");
  // Both spellings hold the file: the exact spelling of each folder wins, then byte order.
  put("data/Fonts/font1.fnt", "y");
  EXPECT_EQ(platform::ResolvePath("data\\Fonts\\font1.fnt"), dir.Path() + "data/Fonts/font1.fnt");
  EXPECT_EQ(platform::ResolvePath("Data\\Fonts\\font1.fnt"), dir.Path() + "Data/Fonts/font1.fnt");
  EXPECT_EQ(platform::ResolvePath("DATA\\Fonts\\font1.fnt"), dir.Path() + "Data/Fonts/font1.fnt");
  // Nothing exists all the way: the spelling that exists furthest takes the new file.
  EXPECT_EQ(platform::ResolvePath("DATA\\maps\\new.map"), dir.Path() + "data/maps/new.map");
}

TEST(Paths, WritingReusesAFolderThatExistsInAnotherCase) {
  TempProgramFolder dir;
  dir.Write("Data/Maps/old.map", "x");
  std::string real;
  ASSERT_TRUE(platform::PrepareForWrite("data\\maps\\new\\level1.map", &real));
  EXPECT_EQ(real, dir.Path() + "Data/Maps/new/level1.map");
  EXPECT_TRUE(platform::FolderExists("Data/Maps/new"));
}

TEST(Paths, FindFilesIsSortedCaseBlindAndSeparatesFolders) {
  TempProgramFolder dir;
  dir.Write("Data/b.res", "");
  dir.Write("Data/A.RES", "");
  dir.Write("Data/c.txt", "");
  dir.Write("Data/sub.res/x", "");
  EXPECT_EQ(platform::FindFiles("Data", "*.res"), (std::vector<std::string>{"A.RES", "b.res"}));
  EXPECT_EQ(platform::FindFiles("Data", "*.res", true), (std::vector<std::string>{"sub.res"}));
  EXPECT_TRUE(platform::FindFiles("Nowhere", "*").empty());
}

TEST(Paths, Wildcards) {
  EXPECT_TRUE(platform::WildcardMatch("*.mp3", "Song.MP3"));
  EXPECT_TRUE(platform::WildcardMatch("Screen0??.bmp", "screen012.bmp"));
  EXPECT_FALSE(platform::WildcardMatch("*.mp3", "song.mp3.txt"));
  EXPECT_TRUE(platform::WildcardMatch("*", ""));
}

TEST(Paths, RenameReplacesTheTarget) {
  TempProgramFolder dir;
  dir.Write("a.tmp", "new");
  dir.Write("a.cfg", "old");
  ASSERT_TRUE(platform::RenameFile("a.tmp", "a.cfg"));
  EXPECT_EQ(dir.Read("a.cfg"), "new");
  EXPECT_FALSE(dir.Exists("a.tmp"));
}
