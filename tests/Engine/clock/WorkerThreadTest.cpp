// The worker thread: runs once or repeatedly, starts only when told, and stops promptly.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "WorkerThread.h"
#include "platform/clock.h"

namespace {

void Count(void* counter) { static_cast<std::atomic<int>*>(counter)->fetch_add(1); }

TEST(WorkerThread, RunsNothingUntilStartedAndOnceWithoutRepeat) {
  std::atomic<int> calls{0};
  {
    WorkerThread thread(&Count, &calls, false, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls.load(), 0);  // created suspended
    thread.Start();
    for (int i = 0; i < 1000 && !thread.Finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(thread.Finished());
  }
  EXPECT_EQ(calls.load(), 1);
}

// On the virtual clock the thread's sleep waits for time to pass: each period that
// passes gives one more call, and a stop ends the sleep without any time passing.
TEST(WorkerThread, RepeatsOncePerPeriodAndAStopCutsTheSleepShort) {
  platform::UseVirtualClock(true);
  platform::SetVirtualClock(7000);
  std::atomic<int> calls{0};
  auto waitFor = [&](int n) {
    for (int i = 0; i < 5000 && calls.load() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return calls.load();
  };
  {
    WorkerThread thread(&Count, &calls, true, 300);
    thread.Start();
    EXPECT_EQ(waitFor(1), 1);
    platform::AdvanceVirtualClock(299);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls.load(), 1);
    platform::AdvanceVirtualClock(1);
    EXPECT_EQ(waitFor(2), 2);
  }
  EXPECT_EQ(calls.load(), 2);
  EXPECT_EQ(platform::TickCount(), 7300u);  // the thread never moved the clock
}

TEST(WorkerThread, ThreadThatCouldNotBeCreatedIsFinishedAtStart) {
  std::atomic<int> calls{0};
  WorkerThread::FailNextCreate();
  WorkerThread thread(&Count, &calls, true, 300);
  EXPECT_FALSE(thread.Finished());
  thread.Start();
  EXPECT_TRUE(thread.Finished());
  EXPECT_EQ(calls.load(), 0);
}

}  // namespace
