// Resource packages and data lookup: loose files, packages made by respack, damaged packages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include <zlib.h>

#include "EngineGameres.h"
#include "EngineLog.h"
#include "EngineResources.h"
#include "ResPack.h"
#include "TestSupport.h"

namespace {

std::vector<uint8_t> V(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
std::string S(const ResBuffer& b) { return b.data ? std::string(reinterpret_cast<char*>(b.data), b.size) : "<none>"; }

struct Pack {
  respack::Writer writer;
  Pack& Add(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(writer.Add(name, V(bytes)));
    return *this;
  }
  std::string Bytes() const {
    std::vector<uint8_t> b = writer.Build();
    return std::string(b.begin(), b.end());
  }
};

// Where the fields of table entry I start, for a package made by respack.
size_t EntryAt(const std::string& package, int index) {
  // The table starts at 11: a four-byte length, the letters RES and the four-byte entry count.
  size_t pos = 7 + 4;
  for (int i = 0; i < index; ++i) {
    uint32_t n = static_cast<uint8_t>(package[pos]) | (static_cast<uint8_t>(package[pos + 1]) << 8);
    // An entry is a four-byte name length, the name and three four-byte numbers. With "a.txt"
    // first that is 4 + 5 + 12 = 21, so entry 1 starts at 32.
    pos += 4 + n + 12;
  }
  return pos;
}
void PutU32(std::string& s, size_t at, uint32_t v) {
  // The table's numbers are little-endian. They are overwritten in place, so no later offset
  // moves.
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
// Offsets of one entry's three numbers.
size_t UnpackedField(const std::string& p, int i) {
  size_t pos = EntryAt(p, i);
  // This points at the unpacked size; callers add 4 for the packed size and 8 for the data offset.
  return pos + 4 + (static_cast<uint8_t>(p[pos]) | (static_cast<uint8_t>(p[pos + 1]) << 8));
}
// The data begins where the entry after the last one would, so count has to be the number of
// entries in the package.
size_t DataStart(const std::string& p, int count) { return EntryAt(p, count); }

struct ResFixture : ::testing::Test {
  testsupport::TempProgramFolder folder;
  EngineLog log;
  ScopedFatalExitCatcher catcher;
  void SetUp() override { gLog = &log; }
  // TearDown runs before the members are destroyed, so gLog lets go of the log while it still
  // exists.
  void TearDown() override {
    gResManager = nullptr;
    gLog = nullptr;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < log.LineCount(); ++i) out.push_back(log.Line(i));
    return out;
  }
  bool Logged(const std::string& line) const {
    for (const std::string& l : Lines()) {
      if (l == line) return true;
    }
    return false;
  }
};

// A package laid out byte by byte as the format gives it, not by respack: the table lists the
// second item's data first, one name relative to the data folder, one absent entry.
TEST_F(ResFixture, AGoldenPackageIsReadByItsLayout) {
  auto u32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto str = [&](std::string& s, const std::string& v) {
    u32(s, static_cast<uint32_t>(v.size()));
    s += v;
  };
  auto packed = [](const std::string& text) {
    uLongf n = compressBound(text.size());
    std::string z(n, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(text.data()), text.size()), Z_OK);
    z.resize(n);
    const uint32_t len = static_cast<uint32_t>(text.size());  // big-endian length first
    // Unlike the table's numbers, the length in front of the zlib stream has its most significant
    // byte first: 30 is stored as 00 00 00 1E.
    return std::string{static_cast<char>(len >> 24), static_cast<char>(len >> 16), static_cast<char>(len >> 8),
                       static_cast<char>(len)} + z;
  };
  const std::string first = packed("first item, second in the data"), second = packed("second item, first in the data");
  std::string p;
  str(p, "RES");
  u32(p, 3);
  str(p, "DATA\\Text\\First.txt");
  u32(p, 30);
  // The packed size counts the four length bytes as well as the zlib stream.
  u32(p, static_cast<uint32_t>(first.size()));
  // Offsets count from the end of the table, not from the start of the file. The data is joined as
  // second + first, so first lies second.size() bytes in and second at 0.
  u32(p, static_cast<uint32_t>(second.size()));  // after the second item's data
  str(p, "text\\second.txt");                     // relative to the data folder
  u32(p, 30);
  u32(p, static_cast<uint32_t>(second.size()));
  u32(p, 0);
  str(p, "gone.txt");
  u32(p, 5);
  // A packed size of 0xFFFFFFFF marks the item as absent. It must not be taken as a real length,
  // which would make the package look damaged at opening.
  u32(p, 0xFFFFFFFF);
  u32(p, 0);
  p += second + first;
  folder.Write("Data/golden.res", p);
  EngineResManager res;
  res.OpenPackages();
  ResBuffer buf;
  ASSERT_TRUE(res.Extract("data\\text\\first.txt", buf));
  EXPECT_EQ(S(buf), "first item, second in the data");
  EXPECT_TRUE(buf.fromPackage);
  ASSERT_TRUE(res.Extract("Text\\First.txt", buf));  // found as "data\" + name
  EXPECT_EQ(S(buf), "first item, second in the data");
  ASSERT_TRUE(res.Extract("Text\\Second.txt", buf));
  EXPECT_EQ(S(buf), "second item, first in the data");
  EXPECT_FALSE(res.Extract("gone.txt", buf));
}

TEST_F(ResFixture, LooseFilesComeFirstThenPackagesInNameOrder) {
  // b.res is written first, and a.res still has to come first in the search: names decide, not
  // age.
  folder.Write("Data/b.res", Pack().Add("data\\text\\fonts.txt", "from b").Add("only_b.txt", "b only").Bytes());
  folder.Write("Data/a.res", Pack().Add("Data\\Text\\Fonts.txt", "from a").Bytes());
  folder.Write("Data/Text/fonts.txt", "loose");
  EngineResManager res;
  res.OpenPackages();
  ASSERT_EQ(res.SourceCount(), 3u);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"EngineResManager initialization...", "EngineResManager initialized.",
                                               "Open packages.", "Loaded package: Data\\a.res",
                                               "Loaded package: Data\\b.res"}));
  ResBuffer buf;
  ASSERT_TRUE(res.Extract("Data\\Text\\fonts.txt", buf));
  EXPECT_EQ(S(buf), "loose");
  EXPECT_FALSE(buf.fromPackage);
  ASSERT_TRUE(res.Extract("Text\\FONTS.TXT", buf));  // the loose file under "Data\"
  EXPECT_EQ(S(buf), "loose");

  // Removing the loose file takes effect without opening anything again, so loose files have to be
  // looked up afresh for each request.
  ASSERT_EQ(std::remove((folder.Path() + "Data/Text/fonts.txt").c_str()), 0);
  ASSERT_TRUE(res.Extract("data\\text\\fonts.txt", buf));
  EXPECT_EQ(S(buf), "from a");
  EXPECT_TRUE(buf.fromPackage);
  ASSERT_TRUE(res.Extract("Text\\fonts.txt", buf));  // found as "data\" + name
  EXPECT_EQ(S(buf), "from a");
  ASSERT_TRUE(res.Extract("only_b.txt", buf));
  EXPECT_EQ(S(buf), "b only");

  // buf still holds "b only" from the call before; a failed lookup must clear it.
  EXPECT_FALSE(res.Extract("nowhere.txt", buf));
  EXPECT_EQ(buf.data, nullptr);
  EXPECT_EQ(buf.size, 0xFFFFFFFFu);
}

TEST_F(ResFixture, EveryCopyIsVisitedInOrder) {
  folder.Write("Data/a.res", Pack().Add("x.txt", "a").Bytes());
  folder.Write("Data/b.res", Pack().Add("x.txt", "b").Bytes());
  folder.Write("x.txt", "loose");
  EngineResManager res(true);
  res.OpenPackages();
  ResBuffer buf;
  std::vector<std::string> seen;
  // The result says whether sources are left to ask, not whether this one was found. For the last
  // copy, b, it is false with the buffer filled, so the buffer has to be used before the result
  // ends the loop.
  bool more = res.ExtractFirst("X.TXT", buf);
  seen.push_back(S(buf));
  while (more) {
    more = res.ExtractNext("x.txt", buf);
    seen.push_back(S(buf));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"loose", "a", "b"}));
  EXPECT_FALSE(res.ExtractNext("x.txt", buf));
  EXPECT_FALSE(buf.Found());
  // Quiet keeps the manager's own lines out, not the packages'.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Loaded package: Data\\a.res", "Loaded package: Data\\b.res"}));
}

TEST_F(ResFixture, SingleSourceEnumerationEndsAtOnce) {
  folder.Write("Data/y.txt", "y");
  EngineResManager res(true);
  res.OpenPackages();
  ResBuffer buf;
  // Without packages, the loose files are the only source: the result is false although y.txt was
  // found. Found() is what tells a hit from a miss.
  EXPECT_FALSE(res.ExtractFirst("y.txt", buf));
  EXPECT_EQ(S(buf), "y");
}

TEST_F(ResFixture, EmptyLooseFilesAbsentItemsAndFoldersArePassedOver) {
  Pack a;
  a.Add("data\\e.txt", "packed e").Add("gone.txt", "never");
  std::string bytes = a.Bytes();
  // Entry 1 (gone.txt, in name order after data\e.txt) gets packed size 0: absent here.
  PutU32(bytes, UnpackedField(bytes, 1) + 4, 0);
  folder.Write("Data/a.res", bytes);
  folder.Write("Data/b.res", Pack().Add("gone.txt", "from b").Bytes());
  folder.Write("Data/e.txt", "");
  folder.Write("Data/z.txt", "");  // empty, and in no package: missing
  // A folder whose name ends in .res must not be opened as a package, so the count below is the
  // loose files, a.res and b.res.
  folder.Write("Data/folder.res/inside.txt", "not a package");
  EngineResManager res(true);
  res.OpenPackages();
  EXPECT_EQ(res.SourceCount(), 3u);
  ResBuffer buf;
  ASSERT_TRUE(res.Extract("e.txt", buf));
  EXPECT_EQ(S(buf), "packed e");
  ASSERT_TRUE(res.Extract("gone.txt", buf));
  EXPECT_EQ(S(buf), "from b");
  EXPECT_FALSE(res.Extract("z.txt", buf));
  EXPECT_EQ(buf.data, nullptr);
  EXPECT_EQ(buf.size, 0xFFFFFFFFu);
}

TEST_F(ResFixture, EmptyAndNegativeTablesOpenAndFindNothing) {
  const std::string magic("\x03\x00\x00\x00RES", 7);
  folder.Write("Data/a0.res", magic + std::string("\x00\x00\x00\x00", 4));
  // FB FF FF FF is 0xFFFFFFFB, which is -5 as a signed number. Read as unsigned it would stand for
  // over four billion entries.
  folder.Write("Data/a1.res", magic + std::string("\xFB\xFF\xFF\xFF", 4) + "anything after");  // count -5
  folder.Write("Data/b.res", Pack().Add("x.txt", "b").Bytes());
  EngineResManager res(true);
  res.OpenPackages();
  ASSERT_EQ(res.SourceCount(), 4u);
  EXPECT_TRUE(res.Source(1)->Items().empty());
  EXPECT_TRUE(res.Source(2)->Items().empty());
  ResBuffer buf;
  ASSERT_TRUE(res.Extract("x.txt", buf));
  EXPECT_EQ(S(buf), "b");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Loaded package: Data\\a0.res", "Loaded package: Data\\a1.res",
                                               "Loaded package: Data\\b.res"}));
}

TEST_F(ResFixture, LargePackageOpens) {
  // Bytes after the last item are nobody's; the file is sparse, so this costs no disk.
  folder.Write("Data/big.res", Pack().Add("x.txt", "big").Bytes());
  ASSERT_EQ(truncate((folder.Path() + "Data/big.res").c_str(), 600LL * 1024 * 1024), 0);
  EngineResManager res(true);
  res.OpenPackages();
  ResBuffer buf;
  ASSERT_TRUE(res.Extract("x.txt", buf));
  EXPECT_EQ(S(buf), "big");
}

TEST_F(ResFixture, LaterTableEntryOfTheSameNameWins) {
  std::string bytes = Pack().Add("a1.txt", "first").Add("a2.txt", "second").Bytes();
  // The writer keeps one entry per name, so the double is made by hand. Both names have six
  // characters, so neither the length field nor any offset has to change.
  const size_t name1 = EntryAt(bytes, 1) + 4;
  ASSERT_EQ(bytes.substr(name1, 6), "a2.txt");
  bytes.replace(name1, 6, "A1.TXT");  // names are lower-cased when read
  folder.Write("Data/a.res", bytes);
  EngineResManager res(true);
  res.OpenPackages();
  EXPECT_EQ(res.Source(1)->Items().size(), 1u);
  ResBuffer buf;
  ASSERT_TRUE(res.Extract("a1.txt", buf));
  EXPECT_EQ(S(buf), "second");
  EXPECT_FALSE(res.Extract("a2.txt", buf));
}

// The item's own big-endian length against the table and against what zlib makes of it.
TEST_F(ResFixture, ItemHeaderLengthTable) {
  // The table says 12 for "twelve bytes". A header of 20 or 5 is logged as a mismatch first and
  // becomes fatal only in unpacking: the 12 bytes do not fill 20 and do not fit in 5. A header of
  // 0 gives no message at all.
  struct Case {
    const char* what;
    uint32_t header;
    bool fatal;
    std::vector<std::string> lines;
  } cases[] = {
      {"zero: absent here, the next package is asked", 0, false, {}},
      {"longer than the data unpacks to", 20, true,
       {"Error unpacking: t.txt", "Wrong outbuf size! Res-file may be damaged.", "Size from item info: 12",
        "Size from buffer: 20", "Unpacking: t.txt", "Unpack of buffer failed.", "Exit with error."}},
      {"shorter than the data unpacks to", 5, true,
       {"Error unpacking: t.txt", "Wrong outbuf size! Res-file may be damaged.", "Size from item info: 12",
        "Size from buffer: 5", "Unpacking: t.txt", "Unpack of buffer failed.", "Exit with error."}},
  };
  folder.Write("Data/b.res", Pack().Add("t.txt", "next package").Bytes());
  for (const Case& c : cases) {
    // Stored under the data folder's name and asked for without it, in capitals:
    // the messages name the file as asked, lower-cased.
    std::string bytes = Pack().Add("data\\t.txt", "twelve bytes").Bytes();
    const size_t header = DataStart(bytes, 1);
    for (int i = 0; i < 4; ++i) bytes[header + i] = static_cast<char>(c.header >> (24 - 8 * i));
    folder.Write("Data/a.res", bytes);
    EngineResManager res(true);
    res.OpenPackages();
    // Drops the lines of opening and of the earlier cases, so that only those of the extraction
    // are compared.
    log.ClearLines();
    ResBuffer buf;
    try {
      // In a fatal case this throws and the two checks after it are skipped; reaching them at all
      // means the case must not be fatal.
      EXPECT_TRUE(res.Extract("T.TXT", buf)) << c.what;
      EXPECT_FALSE(c.fatal) << c.what;
      EXPECT_EQ(S(buf), "next package") << c.what;
    } catch (const FatalExitSignal& s) {
      EXPECT_TRUE(c.fatal) << c.what;
      EXPECT_EQ(s.exitCode, 1);
    }
    EXPECT_EQ(Lines(), c.lines) << c.what;
  }
}

TEST_F(ResFixture, PackageThatCannotBeOpenedFindsNothing) {
  folder.Write("Data/b.res", Pack().Add("x.txt", "b").Bytes());
  // A link to nowhere is listed in the folder but cannot be opened. Unlike damaged content, that
  // gives only a warning, and the package still counts as a source that has nothing.
  ASSERT_EQ(symlink("/nonexistent/plinkar.res", (folder.Path() + "Data/a.res").c_str()), 0);
  EngineResManager res(true);
  res.OpenPackages();
  EXPECT_EQ(res.SourceCount(), 3u);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "Warning, unable to open package from: Data\\a.res. Not fatal error.",
                         "Loaded package: Data\\b.res"}));
  ResBuffer buf;
  ASSERT_TRUE(res.Extract("x.txt", buf));
  EXPECT_EQ(S(buf), "b");
}

TEST_F(ResFixture, TwoThreadsTakeTurnsOnOnePackage) {
  folder.Write("Data/a.res", Pack().Add("one.txt", std::string(5000, '1')).Add("two.txt", std::string(7000, '2')).Bytes());
  EngineResManager res(true);
  res.OpenPackages();
  std::atomic<int> wrong{0};
  auto reader = [&](const char* name, size_t size, char c) {
    for (int i = 0; i < 200; ++i) {
      ResBuffer buf;
      // The two items differ in size and fill byte, so a read that mixes up the two threads shows.
      // The size is compared first, so the last byte is read only from a buffer of the right
      // length.
      if (!res.Extract(name, buf) || buf.size != size || buf.data[size - 1] != c) ++wrong;
    }
  };
  std::thread a(reader, "one.txt", 5000, '1');
  std::thread b(reader, "two.txt", 7000, '2');
  a.join();
  b.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(ResFixture, NamesOutsideTheProgramFolderAreRefused) {
  folder.Write("Data/ok.txt", "ok");
  EngineResManager res(true);
  res.OpenPackages();
  ResBuffer buf;
  EXPECT_FALSE(res.Extract("..\\..\\etc\\passwd", buf));
  EXPECT_FALSE(res.Extract("/etc/passwd", buf));
  EXPECT_FALSE(res.Extract("\\..\\secret.txt", buf));
  EXPECT_TRUE(Logged("Refused file name outside the program folder: /etc/passwd"));
  EXPECT_TRUE(res.Extract("ok.txt", buf));
  EXPECT_TRUE(res.Extract("\\Data\\ok.txt", buf));  // a leading '\' is the program folder
  EXPECT_EQ(S(buf), "ok");
}

TEST_F(ResFixture, HeaderSizeDisagreeingWithTheTableIsOnlyLogged) {
  std::string bytes = Pack().Add("t.txt", "twelve bytes").Bytes();
  // Only the table is changed to 99. The item's own header still says 12 and decides the size of
  // the result, so the difference is logged and the item is delivered.
  PutU32(bytes, UnpackedField(bytes, 0), 99);
  folder.Write("Data/a.res", bytes);
  EngineResManager res(true);
  res.OpenPackages();
  ResBuffer buf;
  ASSERT_TRUE(res.Extract("t.txt", buf));
  EXPECT_EQ(S(buf), "twelve bytes");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Loaded package: Data\\a.res", "Error unpacking: t.txt",
                                               "Wrong outbuf size! Res-file may be damaged.",
                                               "Size from item info: 99", "Size from buffer: 12"}));
}

TEST_F(ResFixture, ImpossibleHeaderSizeIsRefusedWithoutAllocating) {
  std::string bytes = Pack().Add("t.txt", "small").Bytes();
  const size_t header = DataStart(bytes, 1);
  // Only the top byte of the length changes, so 5 becomes 0x7F000005. Such a size is turned down
  // before unpacking and the next package is asked, whereas a length that is merely somewhat off
  // ends in a fatal exit.
  bytes[header] = '\x7F';  // about two billion bytes from a dozen packed ones
  folder.Write("Data/a.res", bytes);
  folder.Write("Data/b.res", Pack().Add("t.txt", "next package").Bytes());
  EngineResManager res(true);
  res.OpenPackages();
  ResBuffer buf;
  ASSERT_TRUE(res.Extract("t.txt", buf));
  EXPECT_EQ(S(buf), "next package");
  EXPECT_TRUE(Logged("Out of memory or wrong output size of buffer."));
}

// Packages that are fatal: the reason, "Exit with error." and exit code 1.
TEST_F(ResFixture, DamagedPackagesAreFatal) {
  const std::string good = Pack().Add("a.txt", "aaaa").Add("b.txt", "bbbb").Bytes();
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"not a package", "just some text"});
  cases.push_back({"empty file", ""});
  cases.push_back({"table cut short", good.substr(0, EntryAt(good, 1) + 6)});
  std::string lying = good;
  // Byte 7 is the entry count, after the length and the letters RES. The value is the largest
  // positive one; a negative count would only make an empty table.
  PutU32(lying, 7, 0x7FFFFFFF);  // a count far beyond the file
  cases.push_back({"lying count", lying});
  std::string tiny = good;
  PutU32(tiny, UnpackedField(tiny, 0) + 4, 3);  // packed size 1 to 3: no room for the header
  cases.push_back({"packed size 3", tiny});
  std::string far = good;
  PutU32(far, UnpackedField(far, 1) + 8, 1000);  // offset past the end
  cases.push_back({"offset past the end", far});
  cases.push_back({"data cut short", good.substr(0, good.size() - 3)});
  for (const Case& c : cases) {
    log.ClearLines();
    folder.Write("Data/bad.res", c.bytes);
    EngineResManager res(true);
    try {
      // Each of these has to be noticed at opening, before any item is asked for; ADD_FAILURE lets
      // the remaining cases run.
      res.OpenPackages();
      ADD_FAILURE() << c.what << ": not fatal";
    } catch (const FatalExitSignal& s) {
      EXPECT_EQ(s.exitCode, 1) << c.what;
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Corrupted resource file: Data\\bad.res", "Exit with error."}))
        << c.what;
  }
}

TEST_F(ResFixture, ItemThatDoesNotUnpackIsFatal) {
  std::string bytes = Pack().Add("d.txt", std::string(200, 'd')).Bytes();
  // Four bytes of length and four bytes of stream are passed over, so the length and the two-byte
  // zlib header stay as they were and only the packed data is spoilt. The size check therefore
  // passes and zlib has to notice.
  bytes[DataStart(bytes, 1) + 8] ^= 0x55;  // inside the zlib stream
  folder.Write("Data/a.res", bytes);
  EngineResManager res(true);
  res.OpenPackages();
  ResBuffer buf;
  try {
    res.Extract("d.txt", buf);
    ADD_FAILURE() << "not fatal";
  } catch (const FatalExitSignal& s) {
    EXPECT_EQ(s.exitCode, 1);
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Loaded package: Data\\a.res", "Unpacking: d.txt",
                                               "Unpack of buffer failed.", "Exit with error."}));
}

TEST_F(ResFixture, NoPackagesWithoutADataFolderAndFinalizeLogs) {
  EngineResManager res;
  // With no data folder there is nowhere to look for packages, so only the loose files remain as a
  // source.
  res.SetDataFolder("");
  res.OpenPackages();
  EXPECT_EQ(res.SourceCount(), 1u);
  res.Finalize();
  EXPECT_TRUE(Logged("EngineResManager finalization..."));
  EXPECT_TRUE(Logged("EngineResManager finalization done."));
}

TEST_F(ResFixture, ExtractFileWorksWithoutAManager) {
  folder.Write("Data/Text/t.txt", "t");
  ResBuffer buf;
  // gResManager is null here, so the loose file is read directly, still with the data folder tried
  // for the bare name.
  EXPECT_TRUE(ExtractFile("Text\\t.txt", buf));
  EXPECT_EQ(S(buf), "t");
  // Release hands the array to the caller, who must delete[] it; the buffer forgets it, so it is
  // not freed twice.
  uint8_t* owned = buf.Release();
  EXPECT_FALSE(buf.Found());
  delete[] owned;
}

TEST(UnpackBuffer, RefusesWhatDoesNotFit) {
  respack::Writer w;
  w.Add("x", V("hello"));
  std::vector<uint8_t> p = w.Build();
  // The sum comes to 28: 7 + 4 for the head and 4 + 1 + 12 for the entry named x. The rest of the
  // package is the one item, its length bytes included.
  const uint8_t* item = p.data() + (p.size() - (p.size() - 7 - 4 - (4 + 1 + 12)));
  const uint32_t packedLength = static_cast<uint32_t>(p.size() - (7 + 4 + 4 + 1 + 12));
  uint8_t out[8];
  // len goes in as the room in out and comes back as the unpacked length, so it is set again
  // before the later calls.
  uint32_t len = sizeof(out);
  EXPECT_EQ(UnpackBuffer(item, packedLength, out, len), 0);
  EXPECT_EQ(len, 5u);
  len = 4;
  EXPECT_EQ(UnpackBuffer(item, packedLength, out, len), -1);
  len = 8;
  EXPECT_EQ(UnpackBuffer(item, 3, out, len), -1);
  EXPECT_EQ(UnpackBuffer(nullptr, packedLength, out, len), -1);
}

TEST(RespackTool, PacksListsAndExtracts) {
  testsupport::TempProgramFolder folder;
  folder.Write("src/Text/Hello.txt", "hello\r\n");
  folder.Write("src/Images/a.rgb", std::string(1000, '\x01'));
  const std::string tool = RESPACK_PATH;
  const std::string base = folder.Path();
  // The prefix Data stores Text/Hello.txt as data\text\hello.txt, the name the game looks it up
  // by. Path() ends in a separator, so names are simply joined on.
  ASSERT_EQ(std::system((tool + " pack " + base + "src " + base + "Data/game.res --prefix Data >/dev/null").c_str()), 0);
  ASSERT_EQ(std::system((tool + " list " + base + "Data/game.res > " + base + "list.txt").c_str()), 0);
  const std::string listing = folder.Read("list.txt");
  EXPECT_NE(listing.find("data\\text\\hello.txt"), std::string::npos);
  EXPECT_NE(listing.find("data\\images\\a.rgb"), std::string::npos);
  ASSERT_EQ(std::system((tool + " extract " + base + "Data/game.res " + base + "out").c_str()), 0);
  EXPECT_EQ(folder.Read("out/data/text/hello.txt"), "hello\r\n");

  // The game reads what the tool made.
  EngineResManager res(true);
  res.OpenPackages();
  ResBuffer buf;
  ASSERT_TRUE(res.Extract("Data\\Images\\A.rgb", buf));
  EXPECT_EQ(buf.size, 1000u);
  EXPECT_TRUE(buf.fromPackage);

  // A damaged package is refused by the tool with an error, not a crash.
  folder.Write("bad.res", "\x03\x00\x00\x00RES\x05\x00\x00\x00");
  EXPECT_NE(std::system((tool + " list " + base + "bad.res 2>/dev/null").c_str()), 0);
}

TEST(RespackTool, PackingItsOwnFolderLeavesThePackageOut) {
  testsupport::TempProgramFolder folder;
  folder.Write("Data/Text/a.txt", "a");
  const std::string cmd = std::string(RESPACK_PATH) + " pack " + folder.Path() + "Data " + folder.Path() +
                          "Data/all.res --prefix Data >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // Were the output not left out, this run would pack the first run's all.res into itself and give
  // two entries.
  ASSERT_EQ(std::system(cmd.c_str()), 0);  // again, with all.res now in the folder
  std::vector<uint8_t> p;
  ASSERT_TRUE(respack::ReadFileBytes(folder.Path() + "Data/all.res", p));
  std::vector<respack::Entry> entries;
  uint32_t dataStart = 0;
  std::string error;
  ASSERT_TRUE(respack::ReadTable(p, entries, dataStart, error)) << error;
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "data\\text\\a.txt");
}

TEST(RespackTool, ExtractRefusesNamesLeavingItsFolder) {
  testsupport::TempProgramFolder folder;
  respack::Writer w;
  // The writer refuses names with "..", so a name of equal length goes in and is patched
  // afterwards; the table stays valid.
  w.Add("aa\\evil.txt", V("outside"));
  w.Add("ok.txt", V("inside"));
  std::vector<uint8_t> p = w.Build();
  std::string bytes(p.begin(), p.end());
  const size_t name0 = EntryAt(bytes, 0) + 4;
  ASSERT_EQ(bytes.substr(name0, 2), "aa");
  bytes.replace(name0, 2, "..");  // a package made by someone else
  folder.Write("bad.res", bytes);
  const std::string base = folder.Path();
  // Extracting to out/in makes the first name point at out/evil.txt. The tool must report failure
  // but still write the other item.
  EXPECT_NE(std::system((std::string(RESPACK_PATH) + " extract " + base + "bad.res " + base + "out/in 2>/dev/null").c_str()), 0);
  EXPECT_FALSE(folder.Exists("out/evil.txt"));
  EXPECT_EQ(folder.Read("out/in/ok.txt"), "inside");
}

TEST(RespackWriter, RefusesNamesTheGameCouldNotStore) {
  respack::Writer w;
  EXPECT_FALSE(w.Add("", V("x")));
  EXPECT_FALSE(w.Add(std::string(256, 'n'), V("x")));
  EXPECT_FALSE(w.Add("..\\up.txt", V("x")));
  EXPECT_FALSE(w.Add("/abs.txt", V("x")));
  EXPECT_TRUE(w.Add("Data/Sub/OK.txt", V("x")));
  // Names are compared in lower case with backslashes, so both spellings are one entry.
  EXPECT_TRUE(w.Add("data\\sub\\ok.txt", V("y")));  // the same name: later bytes win
  EXPECT_EQ(w.Count(), 1u);
}

}  // namespace
