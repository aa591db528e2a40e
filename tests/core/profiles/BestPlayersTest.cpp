// The best-players table: its bytes, the loads that give an empty table, and where a total enters.
#include <gtest/gtest.h>

#include "BestPlayers.h"
#include "EngineChecksum.h"
#include "ProfileFakes.h"

namespace {

using profiletest::Hex;
using profiletest::ProfileFixture;

class BestTable : public ::testing::Test, public ProfileFixture {
 protected:
  struct Table {
    std::vector<std::string> names;
    std::vector<int32_t> scores;
  };
  Table Read() {
    // Load gives no result here; a file it refuses shows up as two empty lists.
    Table t;
    BestPlayers::Load(t.names, t.scores);
    return t;
  }
  // A table of N entries "P0".. with scores FIRST, FIRST - STEP, ...
  void WriteTable(int n, int32_t first, int32_t step) {
    Table t;
    for (int i = 0; i < n; ++i) {
      t.names.push_back("P" + std::to_string(i));
      t.scores.push_back(first - i * step);
    }
    // A failed ASSERT returns only from this helper. The calling test goes on, though it is marked
    // as failed.
    ASSERT_TRUE(BestPlayers::Save(t.names, t.scores));
  }
};

TEST_F(BestTable, SavedBytesAreCountEntriesAndOurChecksum) {
  // The layout is a 4-byte count, then for each entry a 4-byte name length, the name without a
  // terminator and a 4-byte score, all little-endian, with the checksum last. 1200 is 0x4B0 and so
  // is stored as b0 04 00 00. Each string is given its length because the bytes contain zeros.
  // Save keeps the -5 as it is.
  ASSERT_TRUE(BestPlayers::Save({"Anna", "Bo"}, {1200, -5}));
  const std::string body = std::string("\x02\0\0\0", 4) + std::string("\x04\0\0\0Anna", 8) +
                           std::string("\xb0\x04\0\0", 4) + std::string("\x02\0\0\0Bo", 6) +
                           std::string("\xfb\xff\xff\xff", 4);
  const std::string trailer("\x2d\x28\x8f\xee", 4);
  EXPECT_EQ(Hex(folder.Read("BestPlayers.tbl")), Hex(body + trailer));
  Table t = Read();
  EXPECT_EQ(t.names, (std::vector<std::string>{"Anna", "Bo"}));
  EXPECT_EQ(t.scores, (std::vector<int32_t>{1200, -5}));
}

TEST_F(BestTable, ABadTableIsEmpty) {
  // Appends a matching checksum, lowest byte first. A damaged body made with it passes the
  // checksum test, so it is the check of the count or of the name length that has to refuse it.
  auto certified = [](std::string body) {
    const uint32_t crc = Crc32(body.data(), static_cast<int32_t>(body.size()));
    for (int i = 0; i < 4; ++i) body += static_cast<char>(crc >> (8 * i));
    return body;
  };
  const std::string oneEntry = std::string("\x01\0\0\0", 4) + std::string("\x01\0\0\0A", 5) + std::string("\x07\0\0\0", 4);
  std::string changed = certified(oneEntry);
  // Byte 9 follows the count (4), the name length (4) and the one-letter name: it is the lowest
  // byte of the score. It goes from 7 to 8 while the checksum stays that of the old bytes.
  changed[9] = 8;
  struct Case {
    const char* what;
    std::string bytes;
    const char* log;  // nullptr: nothing logged
  } cases[] = {
      {"missing", "", nullptr},
      {"a changed byte", changed, "File is corrupted: BestPlayers.tbl"},
      {"only a trailer", "\xff\xff\xff\xff", "File is corrupted: BestPlayers.tbl"},
      {"a count of 2^31-1", certified(std::string("\xff\xff\xff\x7f", 4) + oneEntry.substr(4)),
       "File is corrupted: BestPlayers.tbl"},
      {"a negative count", certified(std::string("\xff\xff\xff\xff", 4)), "File is corrupted: BestPlayers.tbl"},
      {"a name longer than the file", certified(std::string("\x01\0\0\0", 4) + std::string("\xff\0\0\0AB", 6) +
                                                std::string("\0\0\0\0", 4)),
       "File is corrupted: BestPlayers.tbl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file of the case before is removed, or the missing case would find it. A missing table
    // is normal and logs nothing, unlike a corrupted one.
    std::remove((folder.Path() + "BestPlayers.tbl").c_str());
    if (std::string(c.what) != "missing") folder.Write("BestPlayers.tbl", c.bytes);
    ui.logged.clear();
    Table t = Read();
    EXPECT_TRUE(t.names.empty());
    EXPECT_TRUE(t.scores.empty());
    if (c.log) {
      ASSERT_EQ(ui.logged.size(), 1u);
      EXPECT_EQ(ui.logged[0], c.log);
    } else {
      EXPECT_TRUE(ui.logged.empty());
    }
  }
  // The counterpart to the cases above: the same entry with its checksum intact loads, so it was
  // the damage that got the others refused.
  folder.Write("BestPlayers.tbl", certified(oneEntry));
  Table t = Read();
  EXPECT_EQ(t.names, (std::vector<std::string>{"A"}));
  EXPECT_EQ(t.scores, (std::vector<int32_t>{7}));
}

TEST_F(BestTable, NoTableGivesTwentyRowsWithTheTotalFirst) {
  // The third argument is the name for the filler rows, which bring the table up to twenty with a
  // score of 0.
  BestPlayers::Insert("Anna", 300, "msg76");
  Table t = Read();
  ASSERT_EQ(t.names.size(), 20u);
  EXPECT_EQ(t.names[0], "Anna");
  EXPECT_EQ(t.scores[0], 300);
  for (size_t i = 1; i < 20; ++i) {
    EXPECT_EQ(t.names[i], "msg76");
    EXPECT_EQ(t.scores[i], 0);
  }
}

// The table before (entries, first score, step) and the total -> where it lands, or not at all.
TEST_F(BestTable, WhereATotalEnters) {
  struct Case {
    const char* what;
    int entries;
    int32_t first;
    int32_t step;
    int32_t total;
    int wantPlace;  // -1: the file is not written
  } cases[] = {
      {"equal to the tenth: after it", 20, 2000, 100, 1100, 10},
      {"above all", 20, 2000, 100, 5000, 0},
      {"below the lowest of a full table", 20, 2000, 50, 900, -1},
      {"equal to the lowest of a full table", 20, 2000, 50, 1050, -1},
      {"appended to five", 5, 500, 100, 10, 5},
      {"between in five", 5, 500, 100, 250, 3},
      {"a negative total enters as 0", 5, 500, 100, -700, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Traced: 20 entries from 2000 in steps of 100 have 1100 in row 9, and an equal total goes
    // behind it, to row 10. In steps of 50 the lowest is 2000 - 19 * 50 = 1050, which an equal
    // total does not displace. Five entries from 500 end at 100, so 250 lands between 300 and 200,
    // in row 3.
    WriteTable(c.entries, c.first, c.step);
    const std::string before = folder.Read("BestPlayers.tbl");
    BestPlayers::Insert("New", c.total, "msg76");
    if (c.wantPlace < 0) {
      EXPECT_EQ(folder.Read("BestPlayers.tbl"), before);
      continue;
    }
    Table t = Read();
    ASSERT_EQ(t.names.size(), 20u);
    EXPECT_EQ(t.names[c.wantPlace], "New");
    // Insert raises a negative total to 0. At place 5 it still stands before the filler rows,
    // which also have 0.
    EXPECT_EQ(t.scores[c.wantPlace], std::max(c.total, 0));
    for (size_t i = 1; i < 20; ++i) EXPECT_GE(t.scores[i - 1], t.scores[i]) << "row " << i;
    // Entries before it keep their places; the last of a full table drops out.
    for (int i = 0; i < c.wantPlace; ++i) EXPECT_EQ(t.names[i], "P" + std::to_string(i));
    // A short table ends in a filler row. In a full one the new entry pushes the others down by
    // one, so P19 drops out and P18 is last.
    if (c.entries < 20)
      EXPECT_EQ(t.names[19], "msg76");
    else
      EXPECT_EQ(t.names[19], "P18");
  }
}

TEST_F(BestTable, ACorruptedTableIsWrittenAnew) {
  folder.Write("BestPlayers.tbl", "garbage that fails its checksum");
  // A table that fails to load counts as empty, so the total comes first and the result has twenty
  // rows, as with no file.
  BestPlayers::Insert("Anna", 40, "msg76");
  Table t = Read();
  ASSERT_EQ(t.names.size(), 20u);
  EXPECT_EQ(t.names[0], "Anna");
}

TEST(BestScoreText, ThousandsFromSixDigits) {
  struct Case {
    // From 100000 in size the thousands are cut, not rounded: 999999 gives 999K. The sign does not
    // change the limit. INT32_MIN is included because its positive value does not fit in an
    // int32_t.
    int32_t score;
    const char* text;
  } cases[] = {{0, "0"},           {99999, "99999"},   {100000, "100K"},   {123456, "123K"},
               {999999, "999K"},   {1234567, "1234K"}, {-5, "-5"},         {-99999, "-99999"},
               {-123456, "-123K"}, {INT32_MIN, "-2147483K"}};
  for (const Case& c : cases) EXPECT_EQ(BestPlayers::ScoreText(c.score), c.text) << c.score;
}

}  // namespace
