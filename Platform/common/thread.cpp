// Events and suspended threads over the standard library.
#include "platform/thread.h"

#include <chrono>

namespace platform {

void Event::Set() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = true;
  }
  // A manual event stays set and frees every waiter; otherwise one waiter is enough, as it takes
  // the signal.
  if (manual_) cv_.notify_all(); else cv_.notify_one();
}

void Event::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  signalled_ = false;
}

bool Event::Wait(unsigned ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto ready = [this] { return signalled_; };
  bool ok;
  if (ms == 0xFFFFFFFFu) {
    cv_.wait(lock, ready);
    ok = true;
  } else {
    ok = cv_.wait_for(lock, std::chrono::milliseconds(ms), ready);
  }
  // Cleared under the lock that saw it set, so one Set releases only one waiter.
  if (ok && !manual_) signalled_ = false;
  return ok;
}

Thread::Thread(std::function<void()> body) : body_(std::move(body)) {}

// Destroying a std::thread that is still joinable would terminate the program.
Thread::~Thread() { Join(); }

void Thread::Resume() {
  if (started_) return;
  started_ = true;
  thread_ = std::thread(body_);
}

void Thread::Join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform
