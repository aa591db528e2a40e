// The log: line format, in-memory lines, the fatal exit and two writing threads.
#include <gtest/gtest.h>

#include <thread>
#include <set>

#include "EngineException.h"
#include "EngineLog.h"
#include "TestSupport.h"

namespace {

// The log tests read back both places a line goes, the file "log.txt" and the lines held in
// memory, since the two can differ. The fixture's folder is declared before its log, so it exists
// first and outlives the log that writes into it. The later tests build their own logs, because
// the fatal exit reaches its log through the global gLog. They also need a catcher that turns the
// end of the process into a FatalExitSignal exception.
struct LogFixture : ::testing::Test {
  testsupport::TempProgramFolder folder;
  EngineLog log{"log.txt"};
};

TEST_F(LogFixture, LineIsTextAndExtraEndedByCrLf) {
  log.SetSource("Engine\\portable\\EngineGameres.cpp", 42);
  log.Write("Loaded package: ", "Data\\a.res");
  log.WriteNumber("Loaded text messages: ", 0);
  log.WriteNumber("Value: ", -17);
  // INT32_MIN has no positive counterpart in 32 bits, so formatting it by negating first would
  // overflow.
  log.WriteNumber("Low: ", INT32_MIN);
  EXPECT_EQ(folder.Read("log.txt"),
            "Loaded package: Data\\a.res\r\nLoaded text messages: 0\r\nValue: -17\r\nLow: -2147483648\r\n");
  ASSERT_EQ(log.LineCount(), 4u);
  EXPECT_EQ(log.Line(0), "Loaded package: Data\\a.res");
}

TEST_F(LogFixture, LocationSuffixGoesToTheFileOnly) {
  log.SetMsgLocation(true);
  log.SetSource("EngineText.cpp", 12);
  log.Write("Failed to open file: ", "x.txt");
  EXPECT_EQ(folder.Read("log.txt"), "Failed to open file: x.txt (EngineText.cpp, 12)\r\n");
  EXPECT_EQ(log.Line(0), "Failed to open file: x.txt");
}

TEST_F(LogFixture, LinesOutOfRangeAreEmptyAndClearKeepsTheFile) {
  log.Write("a");
  log.Write("b");
  // With two lines held, LineCount() is 2, the first index past the end.
  EXPECT_EQ(log.Line(log.LineCount()), "");
  EXPECT_EQ(log.Line(1000), "");
  log.ClearLines();
  EXPECT_EQ(log.LineCount(), 0u);
  EXPECT_EQ(folder.Read("log.txt"), "a\r\nb\r\n");
}

TEST_F(LogFixture, DisabledWritesNothing) {
  log.SetEnabled(false);
  log.Write("hidden");
  EXPECT_EQ(log.LineCount(), 0u);
  EXPECT_FALSE(folder.Exists("log.txt"));
  log.SetEnabled(true);
  log.Write("shown");
  EXPECT_EQ(folder.Read("log.txt"), "shown\r\n");
}

TEST_F(LogFixture, DeletedFileIsCreatedAgainByTheNextLine) {
  log.Write("one");
  ASSERT_EQ(std::remove((folder.Path() + "log.txt").c_str()), 0);
  log.Write("two");
  EXPECT_EQ(folder.Read("log.txt"), "two\r\n");
}

TEST_F(LogFixture, LinesFromTwoThreadsArriveWhole) {
  log.SetMsgLocation(true);
  auto writer = [this](const char* who, int line) {
    for (int i = 0; i < 200; ++i) {
      // SetSource and Write are separate calls, so the other thread can run between them. The
      // source must therefore be kept per thread, or a "main" line could end in "(clock, 2)".
      log.SetSource(who, line);
      log.Write(std::string(who) + " line ", std::to_string(i));
    }
  };
  std::thread a(writer, "main", 1);
  std::thread b(writer, "clock", 2);
  a.join();
  b.join();
  EXPECT_EQ(log.LineCount(), 400u);
  // Every file line is whole and carries its own thread's location.
  std::string text = folder.Read("log.txt");
  size_t pos = 0, count = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos);
    std::string line = text.substr(pos, end - pos);
    // rfind from position 0 tests for a prefix. Text and location must name the same thread, so a
    // mixed line matches neither case.
    bool fromMain = line.rfind("main line ", 0) == 0 && line.find(" (main, 1)") != std::string::npos;
    bool fromClock = line.rfind("clock line ", 0) == 0 && line.find(" (clock, 2)") != std::string::npos;
    EXPECT_TRUE(fromMain || fromClock) << line;
    pos = end + 2;
    ++count;
  }
  EXPECT_EQ(count, 400u);
}

TEST(FatalExit, WritesExitWithErrorAndEndsWithCodeOne) {
  testsupport::TempProgramFolder folder;
  EngineLog log;
  // gLog points at a local, so it is set back to null before the test returns.
  gLog = &log;
  ScopedFatalExitCatcher catcher;
  try {
    FatalExit();
    FAIL() << "FatalExit returned";
  } catch (const FatalExitSignal& s) {
    EXPECT_EQ(s.exitCode, 1);
  }
  EXPECT_EQ(folder.Read("log.txt"), "Exit with error.\r\n");
  // It gives its own place as the source, whatever the caller set before.
  log.SetMsgLocation(true);
  log.SetSource("Caller.cpp", 99);
  // Unlike FatalExit, this call returns, and its line is the second in the same log.
  ExitWithError();
  gLog = nullptr;
  const std::string text = folder.Read("log.txt");
  // The expected text stops before the line number, so edits to that source file don't break the
  // test.
  EXPECT_EQ(text.rfind("Exit with error.\r\nExit with error. (Engine\\portable\\EngineErrors, ", 0), 0u) << text;
  EXPECT_EQ(log.Line(1), "Exit with error.");
  // Without a log, ExitWithError only skips its line.
  EXPECT_NO_THROW(ExitWithError());
}

TEST(FatalExit, UnwritableLogEndsTheProcess) {
  testsupport::TempProgramFolder folder;
  folder.Write("log.txt/blocker", "");  // a folder where the file should be
  EngineLog log;
  ScopedFatalExitCatcher catcher;
  EXPECT_THROW(log.Write("anything"), FatalExitSignal);
}

TEST(FatalExitDeathTest, DefaultHookEndsTheProcessWithCodeOne) {
  testsupport::TempProgramFolder folder;
  // The exit runs in a child process, with no catcher in place, so the real hook is exercised.
  EXPECT_EXIT(EndProcess(1), ::testing::ExitedWithCode(1), "");
}

TEST(CheckedPtr, ThrowsItsMessages) {
  try {
    CheckedPtr<int> p(nullptr);
    FAIL();
  } catch (const EngineException& e) {
    EXPECT_STREQ(e.message, "NULL != pPtr");
    EXPECT_GT(e.line, 0);
  }
  // An empty pointer may be default-constructed; only Get() throws.
  CheckedPtr<int> empty;
  try {
    empty.Get();
    FAIL();
  } catch (const EngineException& e) {
    EXPECT_STREQ(e.message, "NULL != m_pPtr");
  }
}

TEST(CheckedPtr, ResetMovesOwnershipAndIgnoresItself) {
  CheckedPtr<int> a(new int(1));
  CheckedPtr<int> b(new int(2));
  // Resetting from itself must neither free nor empty the pointer: the 1 is still readable.
  a.Reset(a);
  EXPECT_EQ(*a.Get(), 1);
  // Ownership moves: a now holds 2 and b is empty, so the integer has one owner.
  a.Reset(b);
  EXPECT_EQ(*a.Get(), 2);
  EXPECT_TRUE(b.IsEmpty());
  CheckedPtr<uint8_t, true> bytes(new uint8_t[8]);
  EXPECT_FALSE(bytes.IsEmpty());
}

TEST(EngineException, LongTextsAreCutInsideTheirFields) {
  std::string longText(400, 'x');
  EngineException e(longText.c_str(), longText.c_str(), 7);
  // Measuring up to the terminator shows that the 400 characters were cut to 255 and still end in
  // a zero.
  EXPECT_EQ(std::string(e.message).size(), 255u);
  EXPECT_EQ(std::string(e.file).size(), 255u);
}

}  // namespace
