// Threads, locks and events in the shapes the game uses them.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// A lock that the same thread may take again (a critical section).
class CriticalSection {
 public:
  void Enter() { mutex_.lock(); }
  void Leave() { mutex_.unlock(); }
  bool TryEnter() { return mutex_.try_lock(); }
  std::recursive_mutex& Native() { return mutex_; }

 private:
  std::recursive_mutex mutex_;
};

class ScopedLock {
 public:
  explicit ScopedLock(CriticalSection& cs) : cs_(cs) { cs_.Enter(); }
  ~ScopedLock() { cs_.Leave(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

 private:
  CriticalSection& cs_;
};

// An event: manual reset stays signalled until Reset, auto reset wakes one waiter.
class Event {
 public:
  explicit Event(bool manualReset = false, bool signalled = false)
      : manual_(manualReset), signalled_(signalled) {}
  void Set();
  void Reset();
  // Waits at most MS milliseconds of real time (0xFFFFFFFF: forever); true when signalled.
  bool Wait(unsigned ms = 0xFFFFFFFFu);

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool manual_;
  bool signalled_;
};

// A thread created suspended: it starts running its body at Resume.
class Thread {
 public:
  explicit Thread(std::function<void()> body);
  ~Thread();  // joins
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  void Resume();
  void Join();
  bool Started() const { return started_; }

 private:
  std::function<void()> body_;
  std::thread thread_;
  bool started_ = false;
};

}  // namespace platform

#pragma GCC visibility pop
