// Streams: memory and file streams, the binary encoding and the path operations.
#include <gtest/gtest.h>

#include <cstring>

#include "EngineException.h"
#include "EnginePaths.h"
#include "EngineStream.h"
#include "TestSupport.h"
#include "platform/paths.h"

namespace {

// Pins down the byte-level behaviour of the memory and file streams, the encoding built on them
// and the path helpers. Values are written to a stream, the position is set back, and the same
// values are read in the same order, since the encoding carries no type marks. Errors travel
// through IsOk, which reports a failure once and then resets, so each check must directly follow
// the operation it is about. File tests run in a temporary program folder and close a stream,
// often by ending its block, before they compare the file.
std::string Bytes(const MemoryStream& s) { return std::string(reinterpret_cast<const char*>(s.Data()), s.Size()); }

TEST(MemoryStream, ConstructionChecksItsArguments) {
  const char b = 'x';
  // Turns a thrown EngineException into its text. Both returns build a std::string because a
  // lambda with a deduced return type needs the same type on each path.
  auto message = [](auto fn) {
    try {
      fn();
    } catch (const EngineException& e) {
      return std::string(e.message);
    }
    return std::string("no throw");
  };
  EXPECT_EQ(message([] { MemoryStream s(nullptr, 4); }), "NULL != pBuf");
  EXPECT_EQ(message([&] { MemoryStream s(&b, 0); }), "iSize");
  EXPECT_EQ(message([&] { MemoryStream s(&b, 1); s.Read(nullptr, 1); }), "NULL != pBuf");
  EXPECT_EQ(message([&] { MemoryStream s(&b, 1); s.Write(nullptr, 1); }), "NULL != pBuf");
}

TEST(MemoryStream, ShortReadCopiesNothingAndReportsOnce) {
  MemoryStream s("abc", 3);
  char out[4] = {'-', '-', '-', '-'};
  s.Seek(1, kSeekStart);
  // Two bytes remain from position 1 and three are asked for: nothing is copied and the position
  // stays, so a caller never sees half a value.
  s.Read(out, 3);
  EXPECT_EQ(out[0], '-');
  EXPECT_EQ(s.Tell(), 1u);
  EXPECT_FALSE(s.IsOk());
  // The call above cleared the failure by reporting it. Calling IsOk twice for one operation
  // therefore loses the error.
  EXPECT_TRUE(s.IsOk());
  s.Seek(100, kSeekStart);  // past the end: no wrap into a read
  s.Read(out, 1);
  EXPECT_FALSE(s.IsOk());
  // In 32 bits 0xFFFFFFFF + 2 wraps to 1, which would pass a plain "end <= size" test with a size
  // of 3.
  s.Seek(0xFFFFFFFF, kSeekStart);
  s.Read(out, 2);
  EXPECT_FALSE(s.IsOk());
}

TEST(MemoryStream, SeekOriginsAndSize) {
  MemoryStream s("abcdef", 6);
  s.Seek(0, kSeekEnd);
  EXPECT_EQ(s.Tell(), 6u);
  EXPECT_TRUE(s.Eof());
  // Offsets from the end are added to the size: 6 - 2 = 4, and the next seek gives 4 - 3 = 1.
  s.Seek(-2, kSeekEnd);
  EXPECT_EQ(s.Tell(), 4u);
  s.Seek(-3, kSeekCurrent);
  EXPECT_EQ(s.Tell(), 1u);
  s.Seek(5, 7);  // unknown origin: nothing
  EXPECT_EQ(s.Tell(), 1u);
}

TEST(MemoryStream, WritePastTheEndZeroFillsTheGap) {
  MemoryStream s;
  s.Seek(3, kSeekStart);
  s.Write("xy", 2);
  // The length 5 is given because the text starts with zero bytes, which would end a plain C
  // string at once.
  EXPECT_EQ(Bytes(s), std::string("\0\0\0xy", 5));
  EXPECT_EQ(s.Data()[s.Size()], 0);  // always one zero byte after the data
  // A position far beyond any sane size refuses instead of wrapping.
  s.Seek(-1, kSeekStart);
  s.Write("z", 1);
  EXPECT_FALSE(s.IsOk());
  EXPECT_EQ(s.Size(), 5u);
}

TEST(MemoryStream, ReadLineTable) {
  struct Case {
    std::string bytes;
    uint32_t max;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"ab\r\nc", 260, {"ab", "c"}},
      {"a\nb", 260, {"a", "b"}},        // a lone line feed ends a line
      {"a\rb", 260, {"a", "b"}},         // a lone carriage return ends it, nothing is lost
      {"x\r\n\r\ny\r\n", 260, {"x", "", "y"}},
      {"abcdef", 4, {"abcd", "ef"}},
      {"abcd\r\n", 4, {"abcd", ""}},     // the line end of a full chunk is a line of its own
  };
  for (const Case& c : cases) {
    MemoryStream s(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
    std::vector<std::string> got;
    std::string line;
    while (s.ReadLine(line, c.max)) got.push_back(line);
    EXPECT_EQ(got, c.lines) << c.bytes;
    // The loop stops on a read that found no more data, and that last read leaves the failure flag
    // set.
    EXPECT_FALSE(s.IsOk());
  }
  MemoryStream s("abc", 3);
  char buf[3] = {1, 1, 1};
  s.ReadLine(buf, 0);  // a maximum of 0 does nothing
  EXPECT_EQ(s.Tell(), 0u);
  EXPECT_TRUE(s.IsOk());
  EXPECT_EQ(buf[0], 1);
  s.ReadLine(buf, 2);
  // Two characters fill the maximum of 2, so no terminating zero fits within it; the text is built
  // with an explicit length.
  EXPECT_EQ(std::string(buf, 2), "ab");
  s.ReadLine(buf, 2);
  EXPECT_EQ(std::string(buf, 2), std::string("c\0", 2));  // the rest of the line buffer is zeroed
  std::memcpy(buf, "zzz", 3);
  s.ReadLine(buf, 2);  // at the end: ok cleared, the destination left alone
  EXPECT_FALSE(s.IsOk());
  EXPECT_EQ(std::string(buf, 3), "zzz");
  try {
    s.ReadLine(static_cast<char*>(nullptr), 2);
    ADD_FAILURE() << "no throw";
  } catch (const EngineException& e) {
    EXPECT_STREQ(e.message, "NULL != pBuf");
  }
}

TEST(Encoding, GoldenBytes) {
  MemoryStream s;
  WriteString(s, "RES");
  WriteUInt32(s, 0x01020304u);
  WriteInt32(s, -2);
  WriteU16(s, 0xBEEF);
  PackedRecord{1, 2, 3, 4, 5}.Write(s);
  // Numbers are little-endian, and a string is a 4-byte length followed by its bytes without a
  // terminator. The record takes three 4-byte and two 2-byte fields, 16 bytes. The explicit total
  // of 33 keeps the embedded zeros.
  const std::string want(
      "\x03\x00\x00\x00RES"
      "\x04\x03\x02\x01"
      "\xFE\xFF\xFF\xFF"
      "\xEF\xBE"
      "\x01\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00\x04\x00\x05\x00",
      7 + 4 + 4 + 2 + 16);
  EXPECT_EQ(Bytes(s), want);

  s.Seek(0, kSeekStart);
  std::string str;
  uint32_t u = 0;
  int32_t i = 0;
  uint16_t h = 0;
  PackedRecord r;
  ReadString(s, str);
  ReadUInt32(s, u);
  ReadInt32(s, i);
  ReadU16(s, h);
  r.Read(s);
  EXPECT_TRUE(s.IsOk());
  EXPECT_EQ(str, "RES");
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(h, 0xBEEF);
  EXPECT_EQ(r.c, 3u);
  EXPECT_EQ(r.e, 5);
}

TEST(Encoding, LongStringsAreCutToWhatAReaderTakes) {
  // A stored length of 300 reads 255 bytes and leaves 45 unread.
  MemoryStream s;
  WriteUInt32(s, 300);
  std::string body(300, 'q');
  s.Write(body.data(), 300);
  s.Seek(0, kSeekStart);
  std::string got;
  ReadString(s, got);
  EXPECT_EQ(got.size(), 255u);
  // 4 length bytes and 255 text bytes are consumed, so the position is 259 of 304. A reader can't
  // resume at the next value after such a string.
  EXPECT_EQ(s.Size() - s.Tell(), 45u);

  // The writer never stores more than 255, so what follows stays readable.
  MemoryStream w;
  WriteString(w, std::string(300, 'z'));
  WriteUInt32(w, 77);
  w.Seek(0, kSeekStart);
  uint32_t after = 0;
  ReadString(w, got);
  ReadUInt32(w, after);
  EXPECT_EQ(got, std::string(255, 'z'));
  // 77 comes back only if the stored length and the bytes written were both cut to 255.
  EXPECT_EQ(after, 77u);
}

TEST(Encoding, ZeroByteEndsAStringOnReadAndShortStreamGivesEmpty) {
  MemoryStream s;
  WriteString(s, std::string("ab\0cd", 5));
  // 4 length bytes plus all 5 characters: the writer keeps the zero byte, and only the reader
  // stops at it.
  EXPECT_EQ(s.Size(), 9u);
  s.Seek(0, kSeekStart);
  std::string got;
  ReadString(s, got);
  EXPECT_EQ(got, "ab");
  // The literal is split because "a", "b" and "c" are hex digits and would otherwise be drawn into
  // the \x00 escape. The length promises 9 bytes but 3 follow.
  MemoryStream cut("\x09\x00\x00\x00" "abc", 7);
  ReadString(cut, got);
  // got still held "ab" from the read before, so the failed read must have emptied it.
  EXPECT_EQ(got, "");
  EXPECT_FALSE(cut.IsOk());
}

TEST(FileStream, WritingAppendsTextModeWritesCrLfTruncateEmpties) {
  testsupport::TempProgramFolder folder;
  {
    // The second argument opens for writing, and false as the third selects text mode, where each
    // "\n" becomes CR LF. The two folders don't exist beforehand.
    FileStream f("Sub\\Deeper\\out.txt", true, false);
    ASSERT_TRUE(f.IsOpen());
    WriteText(f, "a\nb\n");
    EXPECT_TRUE(f.Close());
  }
  EXPECT_EQ(folder.Read("Sub/Deeper/out.txt"), "a\r\nb\r\n");
  {
    FileStream f("sub\\deeper\\OUT.TXT", true, true);  // case-blind, same file
    WriteText(f, "c\n");
  }
  // Opening an existing file for writing continues at its end. Binary mode leaves the last "\n" as
  // it is, hence the mixed line ends.
  EXPECT_EQ(folder.Read("Sub/Deeper/out.txt"), "a\r\nb\r\nc\n");
  {
    FileStream f("Sub\\Deeper\\out.txt", true, true);
    ASSERT_TRUE(f.Truncate());
    WriteText(f, "new");
  }
  EXPECT_EQ(folder.Read("Sub/Deeper/out.txt"), "new");
  FileStream r("Sub\\Deeper\\out.txt", false, true);
  r.Seek(0, kSeekEnd);
  EXPECT_EQ(r.Tell(), 3u);
  EXPECT_TRUE(r.IsOk());
  // 3 - 10 would be position -7. The failed seek doesn't spoil the stream: the next one from the
  // start works.
  r.Seek(-10, kSeekCurrent);  // before the start: the seek fails and says so
  EXPECT_FALSE(r.IsOk());
  r.Seek(1, kSeekStart);
  EXPECT_TRUE(r.IsOk());
  char c = 0;
  r.Read(&c, 1);
  EXPECT_EQ(c, 'e');
  r.Write("x", 1);  // open for reading: writing fails
  EXPECT_FALSE(r.IsOk());
}

TEST(FileStream, FailedOpenLeavesAStreamThatOnlyFails) {
  testsupport::TempProgramFolder folder;
  FileStream f("missing.bin", false, true);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_FALSE(f.IsOk());
  char c;
  f.Read(&c, 1);
  EXPECT_FALSE(f.IsOk());
  EXPECT_EQ(f.Tell(), 0xFFFFFFFFu);
  // A stream that isn't open counts as being at its end, so a loop that reads until Eof stops.
  EXPECT_TRUE(f.Eof());
  f.Write("x", 1);
  EXPECT_FALSE(f.IsOk());
  folder.Write("Data/inside.txt", "x");
  EXPECT_FALSE(f.Open("Data", false, true));  // a folder is not a file
  EXPECT_FALSE(f.IsOpen());
  EXPECT_FALSE(f.Open("Data", true, true));
}

TEST(FileStream, ShortReadIsReported) {
  testsupport::TempProgramFolder folder;
  folder.Write("two.bin", "ab");
  FileStream f("two.bin", false, true);
  char buf[4] = {};
  f.Read(buf, 4);
  EXPECT_FALSE(f.IsOk());
  // Unlike the memory stream, a short file read does hand over the bytes it found, here 2 of the 4
  // asked for.
  EXPECT_EQ(std::string(buf, 2), "ab");
  EXPECT_TRUE(f.Eof());
}

TEST(FileStream, WholeFileReplacesAtomically) {
  testsupport::TempProgramFolder folder;
  folder.Write("Profiles/p.bin", "old");
  EXPECT_TRUE(WriteWholeFile("Profiles\\p.bin", "newer", 5));
  EXPECT_EQ(folder.Read("Profiles/p.bin"), "newer");
  // The new content passes through a ".tmp" neighbour, which must not remain after a successful
  // write.
  EXPECT_FALSE(folder.Exists("Profiles/p.bin.tmp"));
  // A target that can't be replaced (a folder of that name) keeps what was there.
  folder.Write("Blocked/x/keep", "k");
  EXPECT_FALSE(WriteWholeFile("Blocked\\x", "data", 4));
  EXPECT_EQ(folder.Read("Blocked/x/keep"), "k");
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile("profiles\\P.BIN", bytes));
  EXPECT_EQ(bytes.size(), 5u);
}

TEST(Paths, Operations) {
  testsupport::TempProgramFolder folder;
  EXPECT_EQ(AbsolutePath("Data\\Text\\help.txt"), folder.Path() + "Data/Text/help.txt");
  EXPECT_EQ(AbsolutePath("\\log.txt"), folder.Path() + "log.txt");
  // A leading slash is an absolute path on this system and is kept, whereas a leading backslash
  // means the program folder.
  EXPECT_EQ(AbsolutePath("/tmp"), "/tmp");

  EXPECT_EQ(FileExtension("Data\\Sound\\HIT.WAV"), ".wav");
  EXPECT_EQ(FileExtension("Data\\noext"), "");
  // The extension starts at the dot even if a backslash follows, so a dotted folder name shows up
  // in the result.
  EXPECT_EQ(FileExtension("Data\\a.b\\file"), ".b\\file");

  folder.Write("Data/real.file", "x");
  EXPECT_EQ(FolderOfPath(""), "\\");
  EXPECT_EQ(FolderOfPath("Data\\Objects\\"), "Data\\Objects\\");
  EXPECT_EQ(FolderOfPath("Data\\Objects\\ball\\skin"), "Data\\Objects\\ball\\skin\\");
  EXPECT_EQ(FolderOfPath("Data\\Objects\\ball\\config.txt"), "Data\\Objects\\ball\\");
  EXPECT_EQ(FolderOfPath("Data\\real.file"), "Data\\");
  // The test creates neither "config.txt" nor "x.toolong", so their names decide: a short
  // extension marks a file and is cut off, a long one is taken as part of a folder name.
  EXPECT_EQ(FolderOfPath("Data\\x.toolong"), "Data\\x.toolong\\");
  EXPECT_EQ(FolderOfPath("config.txt"), "\\");

  std::string p = "Data";
  EnsureTrailingBackslash(p);
  // The second call must change nothing, or paths joined repeatedly would collect backslashes.
  EnsureTrailingBackslash(p);
  EXPECT_EQ(p, "Data\\");

  // Only the parts before the last backslash become folders; what follows is taken as a file name
  // and isn't created.
  EXPECT_TRUE(CreateFolders("A\\B\\file.txt"));
  EXPECT_TRUE(platform::FolderExists("A/B"));
  EXPECT_FALSE(folder.Exists("A/B/file.txt"));
  EXPECT_EQ(FileSize("Data\\real.file"), 1);
  EXPECT_EQ(FileSize("Data"), -1);  // a folder is not a file
  EXPECT_EQ(FileSize("nothing"), -1);
}

}  // namespace

namespace {

TEST(FileStream, ReplacingWriteKeepsTheOldFileUntilItIsWhole) {
  testsupport::TempProgramFolder folder;
  folder.Write("BestPlayers.tbl", "old table");
  {
    FileStream f;
    ASSERT_TRUE(f.OpenForReplace("BestPlayers.tbl", true));
    WriteText(f, "new");
    EXPECT_EQ(folder.Read("BestPlayers.tbl"), "old table");  // nothing replaced yet
    // While replacing, Truncate reports success but keeps what was already written to the new
    // file: "new" and " table" together give the final "new table".
    EXPECT_TRUE(f.Truncate());
    WriteText(f, " table");
  }
  // No Close was called, so ending the block is what puts the finished file in place of the old
  // one.
  EXPECT_EQ(folder.Read("BestPlayers.tbl"), "new table");
  EXPECT_FALSE(folder.Exists("BestPlayers.tbl.tmp"));
  {
    FileStream f;
    ASSERT_TRUE(f.OpenForReplace("Demos\\one.dem", false));
    WriteText(f, "a\n");
    EXPECT_TRUE(f.Close());
  }
  EXPECT_EQ(folder.Read("Demos/one.dem"), "a\r\n");
}

}  // namespace
