// The loading clock's worker thread.
#include "WorkerThread.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "platform/clock.h"

namespace {
std::atomic<bool> gFailNextCreate{false};
}

void WorkerThread::FailNextCreate() { gFailNextCreate.store(true); }

WorkerThread::WorkerThread(Callback callback, void* argument, bool repeat, uint32_t period)
    : callback_(callback), argument_(argument), repeat_(repeat), period_(period) {
  if (!gFailNextCreate.exchange(false)) {
    thread_ = std::make_unique<platform::Thread>([this] { Run(); });
  }
}

WorkerThread::~WorkerThread() {
  stopRequested_.store(true);
  wake_.Set();
  // A thread that never started has nothing to wait for; Join returns at once then.
  if (thread_) thread_->Join();
}

void WorkerThread::Start() {
  if (thread_) {
    // The system thread is made here; when it cannot be, the worker counts as
    // finished, as one that was never created, instead of throwing out of a load.
    try {
      thread_->Resume();
      return;
    } catch (const std::system_error&) {
      thread_.reset();
    }
  }
  finished_.store(true);
}

void WorkerThread::Run() {
  if (!repeat_) {
    callback_(argument_);
  } else {
    while (!stopRequested_.load()) {
      callback_(argument_);
      if (period_ != 0 && !stopRequested_.load()) SleepPeriod();
    }
  }
  finished_.store(true);
}

void WorkerThread::SleepPeriod() {
  if (!platform::IsVirtualClock()) {
    wake_.Wait(period_);
    return;
  }
  // On the virtual clock a sleep of this thread must not move the time of the main
  // thread: wait (in short real naps) until the clock has moved on by the period.
  const uint32_t start = platform::TickCount();
  while (!stopRequested_.load() && platform::TickCount() - start < period_) {
    wake_.Wait(1);
  }
}
