// The program's clock: monotonic milliseconds, or the virtual clock of tests.
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/backend.h"

namespace platform {
namespace {

std::atomic<int> gVirtual{-1};  // -1: not decided yet, follows the backend
std::atomic<uint32_t> gVirtualNow{0};

uint32_t RealTicks() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  auto ms = duration_cast<milliseconds>(steady_clock::now() - start).count();
  // Start at a non-zero value, as a system tick count would be.
  return static_cast<uint32_t>(ms) + 1000u;
}

}  // namespace

bool IsVirtualClock() {
  int v = gVirtual.load();
  if (v < 0) {
    v = IsHeadless() ? 1 : 0;
    int expected = -1;
    gVirtual.compare_exchange_strong(expected, v);
    v = gVirtual.load();
  }
  return v == 1;
}

void UseVirtualClock(bool on) { gVirtual.store(on ? 1 : 0); }

uint32_t TickCount() { return IsVirtualClock() ? gVirtualNow.load() : RealTicks(); }

void SleepMs(uint32_t ms) {
  if (IsVirtualClock()) {
    gVirtualNow.fetch_add(ms);
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void AdvanceVirtualClock(uint32_t ms) { gVirtualNow.fetch_add(ms); }
void SetVirtualClock(uint32_t now) { gVirtualNow.store(now); }

}  // namespace platform
