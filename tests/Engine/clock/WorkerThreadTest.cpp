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

TEST(WorkerThread, RepeatsWithItsPeriodAndStopsWithinOnePeriod) {
  platform::UseVirtualClock(false);
  std::atomic<int> calls{0};
  auto begin = std::chrono::steady_clock::now();
  {
    WorkerThread thread(&Count, &calls, true, 300);
    thread.Start();
    for (int i = 0; i < 1000 && calls.load() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  auto took = std::chrono::steady_clock::now() - begin;
  EXPECT_EQ(calls.load(), 1);  // stopped in its first sleep, which the stop cuts short
  EXPECT_LT(took, std::chrono::milliseconds(250));
  platform::UseVirtualClock(true);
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
