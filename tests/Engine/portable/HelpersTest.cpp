// Checksums, random numbers, the frame clock, geometry and words.
#include <gtest/gtest.h>

#include "EngineStream.h"
#include "EngineUtils.h"
#include "TestSupport.h"
#include "platform/clock.h"

namespace {

// The plain bit-by-bit form of the same CRC, to hold the table-driven one against.
uint32_t BitwiseCrc(const std::string& s) {
  // The register starts at all ones and is returned without a final inversion, so a string of no
  // bytes gives 0xFFFFFFFF, the value Crc32 must also give for length 0.
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    crc ^= static_cast<uint32_t>(b) << 24;
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ kCrc32Polynomial : crc << 1;
  }
  return crc;
}

TEST(Crc32, MatchesTheBitwiseFormAndIsTheGamesOwn) {
  EXPECT_NE(kCrc32Polynomial, 0x04C11DB7u);
  EXPECT_EQ(Crc32("", 0), 0xFFFFFFFFu);
  EXPECT_EQ(Crc32("abc", -1), 0xFFFFFFFFu);
  // Fixed values: every file the player has saved depends on them never changing.
  EXPECT_EQ(Crc32("123456789", 9), 0x2EB14879u);
  EXPECT_EQ(Crc32("abc", 3), 0xDF0A1C09u);
  // The 0xA5 bytes have their top bit set, so a signed char that is widened before indexing the
  // table would show up here as a mismatch.
  for (std::string s : {std::string("a"), std::string("123456789"), std::string(1000, '\xA5')}) {
    EXPECT_EQ(Crc32(s.data(), static_cast<int32_t>(s.size())), BitwiseCrc(s)) << s.size();
  }
}

TEST(Checksum, TrailerGoldenBytesAndVerification) {
  testsupport::TempProgramFolder folder;
  ASSERT_TRUE(SaveWithChecksum("Profiles\\p\\pack.dat", "abc", 3));
  const std::string saved = folder.Read("Profiles/p/pack.dat");
  const std::string want("abc\x09\x1C\x0A\xDF", 7);  // the CRC, least significant byte first
  EXPECT_EQ(saved, want);
  EXPECT_TRUE(VerifyFileChecksum("Profiles\\p\\pack.dat"));

  folder.Write("plain.bin", "abc");
  ASSERT_TRUE(AppendFileChecksum("plain.bin"));
  EXPECT_EQ(folder.Read("plain.bin"), want);

  std::string changed = want;
  changed[1] = 'X';
  folder.Write("changed.bin", changed);
  EXPECT_FALSE(VerifyFileChecksum("changed.bin"));
  folder.Write("cut.bin", want.substr(0, want.size() - 1));
  EXPECT_FALSE(VerifyFileChecksum("cut.bin"));
  folder.Write("empty.bin", std::string(4, '\xFF'));  // the trailer of no bytes
  EXPECT_TRUE(VerifyFileChecksum("empty.bin"));
  EXPECT_FALSE(VerifyFileChecksum("missing.bin"));
  EXPECT_FALSE(AppendFileChecksum("missing.bin"));
  // Three bytes cannot hold the four-byte trailer; subtracting 4 from an unsigned length of 3
  // without a check would wrap to a huge size.
  EXPECT_FALSE(VerifyBufferChecksum("\xFF\xFF\xFF", 3));
  EXPECT_TRUE(VerifyBufferChecksum(want.data(), static_cast<uint32_t>(want.size())));
}

// Every entry, from a listing kept apart from the code's: demos replay only with this table.
TEST(RandomTable, EveryEntryIsAsListed) {
  const uint32_t listed[] = {
      41, 35, 190, 132, 225, 108, 214, 174, 82, 144, 73, 241, 241, 187, 233,
      235, 179, 166, 219, 60, 135, 12, 62, 153, 36, 94, 13, 28, 6, 183,
      71, 222, 179, 18, 77, 200, 67, 187, 139, 166, 31, 3, 90, 125, 9,
      56, 37, 31, 93, 212, 203, 252, 150, 245, 69, 59, 19, 13, 137, 10,
      28, 219, 174, 50, 32, 154, 80, 238, 64, 120, 54, 253, 18, 73, 50,
      246, 158, 125, 73, 220, 173, 79, 20, 242, 68, 64, 102, 208, 107, 196,
      48, 183, 50, 59, 161, 34, 246, 34, 145, 157, 225, 139, 31, 218, 176,
      202, 153, 2, 185, 114, 157, 73, 44, 128, 126, 197, 153, 213, 233, 128,
      178, 234, 201, 204, 83, 191, 103, 214, 191, 20, 214, 126, 45, 220, 142,
      102, 131, 239, 87, 73, 97, 255, 105, 143, 97, 205, 209, 30, 157, 156,
      22, 114, 114, 230, 29, 240, 132, 79, 74, 119, 2, 215, 232, 57, 44,
      83, 203, 201, 18, 30, 51, 116, 158, 12, 244, 213, 212, 159, 212, 164,
      89, 126, 53, 207, 50, 34, 244, 204, 207, 211, 144, 45, 72, 211, 143,
      117, 230, 217, 29, 42, 229, 192, 247, 43, 120, 129, 135, 68, 14, 95,
      80, 0, 212, 97, 141, 190, 123, 5, 21, 7, 59, 51, 130, 31, 24,
      112, 146, 218, 100, 84, 206, 177, 133, 62, 105, 21, 248, 70, 106, 4,
      150, 115, 14, 217, 22, 47, 103, 104, 212, 247, 74, 74, 208, 87, 104};
  static_assert(sizeof(listed) / sizeof(listed[0]) == kRandomTableSize);
  for (int i = 0; i < kRandomTableSize; ++i) EXPECT_EQ(RandomTable[i], listed[i]) << "entry " << i;
}

TEST(RandomBetween, TableOfRanges) {
  // Index forced to an entry with a known value: 0 at 211, 255 at 141, 128 at 113, 41 at 0.
  struct Case {
    // The results follow low + (high - low) * entry / 255, rounded to the nearest whole number.
    // Entry 41 over 0 to 999 gives 160.6, so 161; entry 128 gives 501.46, so 501. Entry 255
    // reaches high exactly, and with low above high the same sum runs downwards: 1000 - 2000 =
    // -1000.
    int32_t index, low, high, want;
  } cases[] = {
      {211, 0, 999, 0},    {141, 0, 999, 999}, {113, 0, 999, 501}, {141, -10, 0, 0},  {211, -10, 0, -10},
      {0, 5, 5, 5},        {0, 0, 999, 161},   {0, -100, 100, -68}, {113, -999, 0, -498}, {1, 1, 6, 2},
      {141, 1000, -1000, -1000},
  };
  for (const Case& c : cases) {
    gRandomIndex = c.index;
    EXPECT_EQ(RandomBetween(c.low, c.high), c.want) << c.index << " " << c.low << " " << c.high;
    // A call uses up one entry even for the range 5 to 5, where the result could not vary.
    // Skipping the step there would shift all later draws.
    EXPECT_EQ(gRandomIndex, (c.index + 1) % 255);
  }
}

TEST(RandomBetween, CyclesThroughTwoHundredFiftyFiveEntries) {
  ResetRandom();
  int32_t first = RandomBetween(0, 255);
  for (int i = 1; i < 255; ++i) RandomBetween(0, 255);
  EXPECT_EQ(gRandomIndex, 0);
  EXPECT_EQ(RandomBetween(0, 255), first);  // the 256th call uses entry 0 again
  // Wide ranges do not overflow.
  gRandomIndex = 141;
  // The span is 4000000000, more than an int32_t holds, so high - low has to be computed in a
  // wider type.
  EXPECT_EQ(RandomBetween(-2000000000, 2000000000), 2000000000);
}

TEST(ChanceInPercent, Limits) {
  ResetRandom();
  for (int i = 0; i < 300; ++i) {
    EXPECT_FALSE(ChanceInPercent(0));
    EXPECT_TRUE(ChanceInPercent(100));
    EXPECT_TRUE(ChanceInPercent(150));
    EXPECT_TRUE(ChanceInPercent(static_cast<uint32_t>(-1)));
  }
  gRandomIndex = 0;  // entry 41: RandomBetween(0, 999) = 161
  // The draw of 161 is held against ten times the percentage: 17 gives 170, which is above it, and
  // 16 gives 160, which is not.
  EXPECT_TRUE(ChanceInPercent(17));
  gRandomIndex = 0;
  EXPECT_FALSE(ChanceInPercent(16));
}

TEST(FrameClock, HoldsUntilSampled) {
  platform::UseVirtualClock(true);
  platform::SetVirtualClock(1000);
  // A held time of 0 stands for not sampled yet, so the next FrameClock() takes the time itself.
  // Left over from another test, a nonzero value would be returned instead of 1000.
  gFrameClock = 0;
  EXPECT_EQ(FrameClock(), 1000u);
  platform::AdvanceVirtualClock(16);
  EXPECT_EQ(FrameClock(), 1000u);
  EXPECT_EQ(SampleFrameClock(), 1016u);
  EXPECT_EQ(FrameClock(), 1016u);
}

TEST(Geometry, PointsAndRectangles) {
  const RECT r = SetRectangle(0, 0, 10, 20);
  // The right and bottom edges belong to the rectangle here, unlike in the Win32 PtInRect, yet
  // RectWidth is still plain right minus left: 10, although x from 0 to 10 is inside.
  EXPECT_TRUE(PointInRect(MakePoint(10, 20), r));
  EXPECT_FALSE(PointInRect(MakePoint(11, 20), r));
  EXPECT_EQ(RectWidth(r), 10);
  EXPECT_EQ(RectHeight(r), 20);
  const RECT a = RectAround(MakePoint(10, 10), 5, 5);
  EXPECT_TRUE(EqualRect(a, SetRectangle(8, 8, 12, 12)));
  // Fractions are cut toward zero: 3.9 gives 3 and -1.9 gives -1. Rounding would give 4 and -2.
  EXPECT_TRUE(PointsEqual(AddVector(MakePoint(1, 1), 2.9, -2.9), MakePoint(3, -1)));
  EXPECT_TRUE(PointsDiffer(OffsetPoint(MakePoint(1, 1), 1, 0), MakePoint(1, 1)));
  EXPECT_EQ(DegToRad(180), 3.14159265359);
  EXPECT_EQ(Distance(MakePoint(0, 0), MakePoint(3, 4)), 5);
  // A parked object far off the field: no overflow.
  EXPECT_EQ(Distance(MakePoint(0, 0), MakePoint(0x40000000, 0)), 0x40000000);
  // The squares add up to 2^61, so they need more than 32 bits; the root, 1518500249.99, is cut
  // and not rounded.
  EXPECT_EQ(Distance(MakePoint(0, 0), MakePoint(0x40000000, 0x40000000)), 1518500249);
}

TEST(Geometry, RectsOverlapTable) {
  // In the cross no corner of either rectangle lies inside the other, so a test of corners alone
  // would miss it. Empty rectangles need their own check, because touching edges otherwise count
  // as overlap.
  struct Case {
    RECT a, b;
    bool want;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, true},    // touching along an edge
      {{0, 4, 20, 6}, {8, 0, 12, 20}, true},      // a cross
      {{8, 0, 12, 20}, {0, 4, 20, 6}, true},      // the same cross the other way round
      {{0, 0, 20, 20}, {5, 5, 6, 6}, true},       // one inside the other
      {{0, 0, 5, 5}, {6, 6, 9, 9}, false},        // apart
      {{3, 3, 3, 3}, {3, 3, 3, 3}, false},        // two equal empty rectangles
  };
  for (const Case& c : cases) EXPECT_EQ(RectsOverlap(c.a, c.b), c.want) << c.a.left << "," << c.b.left;
}

TEST(Geometry, ProjectOnLine) {
  EXPECT_TRUE(PointsEqual(ProjectOnLine({5, 7}, {2, 0}, {2, 10}), MakePoint(2, 7)));   // vertical
  EXPECT_TRUE(PointsEqual(ProjectOnLine({5, 7}, {0, 3}, {10, 3}), MakePoint(5, 3)));   // horizontal
  EXPECT_TRUE(PointsEqual(ProjectOnLine({5, 7}, {4, 4}, {4, 4}), MakePoint(4, 4)));    // a point
  EXPECT_TRUE(PointsEqual(ProjectOnLine({0, 10}, {0, 0}, {10, 10}), MakePoint(5, 5))); // diagonal
}

TEST(Words, NumbersAndCase) {
  EXPECT_EQ(StringToInt(" -12x"), -12);
  EXPECT_EQ(StringToInt("+5"), 5);
  EXPECT_EQ(StringToInt("abc"), 0);
  EXPECT_EQ(StringToInt("99999999999"), INT32_MAX);
  EXPECT_EQ(IntToString(-7), "-7");
  std::string s = "MiXeD 1\xC4";
  ToLower(s);
  EXPECT_EQ(s, "mixed 1\xC4");
  ToUpper(s);
  EXPECT_EQ(s, "MIXED 1\xC4");
}

TEST(Words, GetWordTable) {
  // Counting starts after the command, so word 1 is the first argument, and 0 gives nothing.
  // Quotes group blanks into one word and are dropped; a quote left open runs to the end of the
  // line.
  struct Case {
    std::string line;
    uint32_t n;
    std::string want;
  } cases[] = {
      {"cmd \"a b\" 7", 1, "a b"}, {"cmd \"a b\" 7", 2, "7"}, {"cmd \"a b\" 7", 0, ""}, {"cmd \"a b\" 7", 3, ""},
      {"cmd x  y z", 1, "x"},      {"cmd x  y z", 2, ""},      {"cmd x  y z", 3, "z"},  // two blanks: y is lost
      {"cmd \"unclosed", 1, "unclosed"}, {"cmd \"unclosed", 2, ""}, {"", 1, ""},
  };
  for (const Case& c : cases) {
    std::string word = "stale";
    GetWord(c.line, c.n, word);
    EXPECT_EQ(word, c.want) << c.line << " #" << c.n;
  }
}

TEST(Words, TokensAndCounts) {
  EXPECT_EQ(WordCount(" a\tbb  c "), 3u);
  EXPECT_EQ(WordCount(""), 0u);
  std::string text = " one\ttwo  ";
  uint32_t pos = 0;
  EXPECT_EQ(NextToken(text, pos), "one");
  EXPECT_EQ(pos, 5u);
  EXPECT_EQ(NextToken(text, pos), "two");
  EXPECT_EQ(pos, 9u);
  EXPECT_EQ(NextToken(text, pos), "");
  // One blank is left at index 9, yet the position stays there, so a loop has to stop on the empty
  // token and not wait for the end of the text.
  EXPECT_EQ(pos, 9u);
  pos = 0;
  std::string last = "end";
  EXPECT_EQ(NextToken(last, pos), "end");
  EXPECT_EQ(pos, 3u);
}

}  // namespace
