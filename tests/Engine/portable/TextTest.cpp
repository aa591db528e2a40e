// Text files and the message table.
#include <gtest/gtest.h>

#include "EngineGameres.h"
#include "EngineLog.h"
#include "EngineStrings.h"
#include "EngineText.h"
#include "ResPack.h"
#include "TestSupport.h"

namespace {

// Checks how raw bytes become lines and how numbered messages are built from such lines.
// ParseLines feeds bytes straight to EngineText, while the other tests go through files or a
// package in a temporary program folder. Tests that look at logging set the global gLog to a local
// EngineLog first and clear it before that log goes out of scope.
std::vector<std::string> ParseLines(const std::string& bytes) {
  EngineText t;
  t.Parse(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return t.Lines();
}

TEST(EngineText, LineRulesTable) {
  // Lines are cut into chunks of 260 characters: 600 gives 260 + 260 + 80. A line of exactly 260
  // leaves its line end for the next read, which adds an empty line.
  const std::string s600(600, 'x'), s260(260, 'y');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "a\r\nb", {"a", "b"}},
      {"LF only: a lone line feed ends a line", "a\nb\nc", {"a", "b", "c"}},
      {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"CR only", "a\rb\rc", {"a", "b", "c"}},
      {"tab ends the useful text", "key\tcomment\r\nnext", {"key", "next"}},
      {"empty lines kept", "x\r\n\r\ny\r\n", {"x", "", "y"}},
      {"long line in chunks", s600, {std::string(260, 'x'), std::string(260, 'x'), std::string(80, 'x')}},
      {"exactly one chunk", s260 + "\r\nz", {s260, "", "z"}},
      {"a tab first leaves an empty line", "\tonly comment\r\nk", {"", "k"}},
      {"a last CR makes no extra line", "a\r\nb\r", {"a", "b"}},
      {"a long line cut at a tab in its second chunk", std::string(270, 'x') + "\tc", {std::string(260, 'x'), std::string(10, 'x')}},
  };
  // The label is printed on failure, as the raw bytes with their CR, LF and tab would be hard to
  // tell apart.
  for (const Case& c : cases) EXPECT_EQ(ParseLines(c.bytes), c.lines) << c.what;
}

TEST(EngineText, SaveWritesCrLfLinesAndReadsBack) {
  testsupport::TempProgramFolder folder;
  EngineText t;
  t.AddLine("a");
  t.AddLine("b");
  ASSERT_TRUE(t.Save("Out\\t.txt"));
  EXPECT_EQ(folder.Read("Out/t.txt"), "a\r\nb\r\n");
  EngineText back;
  ASSERT_TRUE(back.Load("Out\\t.txt"));
  EXPECT_EQ(back.Lines(), t.Lines());
  EXPECT_FALSE(back.FromPackage());
  // -1 becomes 4294967295 as an unsigned index, far past the end, and an index out of range gives
  // an empty text.
  EXPECT_EQ(back.Get(static_cast<uint32_t>(-1)), "");
  back.ReplaceLine(1, "B");
  back.ReplaceLine(7, "ignored");
  back.RemoveLine(0);
  EXPECT_EQ(back.Lines(), std::vector<std::string>{"B"});
  // back got its name from Load, so it can save without being told a path, and overwrites the file
  // it came from.
  ASSERT_TRUE(back.SaveIfNamed());
  EXPECT_EQ(folder.Read("Out/t.txt"), "B\r\n");
}

TEST(EngineText, MissingFileKeepsTheLinesAndFailedSaveIsLogged) {
  testsupport::TempProgramFolder folder;
  EngineLog log;
  gLog = &log;
  EngineText t;
  t.AddLine("kept");
  EXPECT_FALSE(t.Load("nothing.txt"));
  EXPECT_EQ(t.Lines(), std::vector<std::string>{"kept"});
  folder.Write("dir/x", "");
  EXPECT_FALSE(t.Save("dir"));  // a folder is in the way
  gLog = nullptr;
  // Exactly one line: the missing file in Load is passed over in silence, and only the failed Save
  // is logged.
  ASSERT_EQ(log.LineCount(), 1u);
  EXPECT_EQ(log.Line(0), "Failed to open file: dir");
}

TEST(EngineText, PackagedTextKnowsWhereItCameFrom) {
  testsupport::TempProgramFolder folder;
  respack::Writer w;
  w.Add("data\\text\\p.txt", {'p', '\r', '\n'});
  std::vector<uint8_t> pkg = w.Build();
  folder.Write("Data/p.res", std::string(pkg.begin(), pkg.end()));
  EngineResManager res(true);
  gResManager = &res;
  res.OpenPackages();
  EngineText t;
  // The package stores the name in lower case, and the request with capitals still finds it.
  EXPECT_TRUE(t.Load("Data\\Text\\p.txt"));
  EXPECT_TRUE(t.FromPackage());
  gResManager = nullptr;
}

TEST(EngineStrings, MessageTable) {
  testsupport::TempProgramFolder folder;
  EngineLog log;
  gLog = &log;
  folder.Write("Data/Text/messages.txt",
               "# the game's texts\r\n"
               "12:Level:\r\n"
               "1234\r\n"
               "#7:comment\r\n"
               " 5: leading blank and: colon\r\n"
               "abc:no number\r\n"
               "3:first\r\n"
               "3:second\r\n"
               "4:\r\n");
  // The constructor reads the table, so the file and gLog must both be ready before this line.
  EngineStrings strings;
  gLog = nullptr;
  EXPECT_EQ(strings.Get(12), "Level:");
  EXPECT_EQ(strings.Get(5), " leading blank and: colon");
  // "abc" holds no digits and counts as number 0, so the line is kept under 0 and not dropped.
  EXPECT_EQ(strings.Get(0), "no number");
  EXPECT_EQ(strings.Get(3), "second");
  EXPECT_EQ(strings.Get(4), "");
  EXPECT_EQ(strings.Get(1234), "");
  EXPECT_EQ(strings.Get(7), "");
  // The numbers are 12, 5, 0, 3 and 4. The two lines for 3 share one entry, "4:" counts though its
  // text is empty, and the line without a colon and the "#" lines add nothing.
  EXPECT_EQ(strings.Count(), 5u);
  ASSERT_EQ(log.LineCount(), 1u);
  EXPECT_EQ(log.Line(0), "Loaded text messages: 5");
}

TEST(EngineStrings, MissingTableIsEmptyAndSilent) {
  testsupport::TempProgramFolder folder;
  EngineLog log;
  gLog = &log;
  EngineStrings strings;
  gLog = nullptr;
  EXPECT_EQ(strings.Get(62), "");
  EXPECT_EQ(log.LineCount(), 0u);
}

}  // namespace
