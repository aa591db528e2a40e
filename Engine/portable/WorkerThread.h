// The small thread wrapper the loading clock runs on: created suspended, started, stopped and joined.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/thread.h"

class WorkerThread {
 public:
  using Callback = void (*)(void* argument);

  // Stores the fields and creates the thread suspended; it runs nothing until Start.
  WorkerThread(Callback callback, void* argument, bool repeat, uint32_t period);
  // Asks the thread to stop, wakes it from its sleep and waits until it has finished.
  virtual ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Resumes the thread; when no thread could be created, only marks it finished.
  void Start();

  bool Finished() const { return finished_.load(); }
  bool StopRequested() const { return stopRequested_.load(); }

  // Tests: the next WorkerThread behaves as if the system refused to create its thread.
  static void FailNextCreate();

 private:
  void Run();
  // Sleeps PERIOD ms, or less when a stop is asked for meanwhile.
  void SleepPeriod();

  Callback callback_;
  void* argument_;
  bool repeat_;
  // Written by one thread and polled by the other.
  std::atomic<bool> finished_{false};
  std::atomic<bool> stopRequested_{false};
  std::unique_ptr<platform::Thread> thread_;
  uint32_t period_;
  platform::Event wake_{true, false};
};
