// Injected display failures: each operation asks here before it does its work.
#include <array>
#include <atomic>
#include <deque>
#include <mutex>

#include "platform/display.h"

namespace platform {
namespace {

// Keeps a queue of planned results for each operation, under a mutex, with an atomic flag that
// spares calls the lock until something is planned. InjectDisplayFailure appends a plan,
// CheckDisplayFailure uses up the front one, and ClearDisplayFailures drops them all.
struct Planned {
  DisplayResult result;
  int skip;
  int times;
};

struct Faults {
  std::mutex mutex;
  std::array<std::deque<Planned>, static_cast<size_t>(DisplayOp::Count)> plans;
  std::atomic<bool> any{false};  // read without the lock on every call
};
Faults& F() {
  static Faults* f = new Faults;
  return *f;
}

}  // namespace

void InjectDisplayFailure(DisplayOp op, DisplayResult result, int skip, int times) {
  if (op == DisplayOp::Count || times <= 0) return;
  std::lock_guard<std::mutex> lock(F().mutex);
  F().plans[static_cast<size_t>(op)].push_back({result, skip, times});
  F().any = true;
}

void ClearDisplayFailures() {
  std::lock_guard<std::mutex> lock(F().mutex);
  for (auto& q : F().plans) q.clear();
  F().any = false;
}

DisplayResult CheckDisplayFailure(DisplayOp op) {
  Faults& f = F();
  if (!f.any.load(std::memory_order_relaxed) || op == DisplayOp::Count) return DisplayResult::Ok;
  std::lock_guard<std::mutex> lock(f.mutex);
  auto& q = f.plans[static_cast<size_t>(op)];
  if (q.empty()) return DisplayResult::Ok;
  // With skip 1 and times 2, three calls give Ok, failure, failure. The next plan in the queue
  // starts counting only after this one is popped.
  Planned& p = q.front();
  if (p.skip > 0) {
    --p.skip;
    return DisplayResult::Ok;
  }
  DisplayResult r = p.result;
  if (--p.times <= 0) q.pop_front();
  return r;
}

}  // namespace platform
