// The one sound output of the process, and the failures tests can ask of the sound calls.
#include <mutex>

#include "common/mixer.h"
#include "platform/backend.h"

namespace platform {
namespace {

// Keeps the process's one sound output with a count of its holders, and a table of failures to
// plant in sound calls. AcquireOutput opens the output on the first claim and ReleaseOutput closes
// it on the last, with the pointer and count under OutputLock. Planted failures wait in gFailures,
// one slot per SoundOp under FailureLock, until TakeSoundFailure hands them out.
struct Injected {
  SoundResult code = 0;
  int count = 0;
};

std::mutex& FailureLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
Injected gFailures[static_cast<int>(SoundOp::Count)];

std::mutex& OutputLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
detail::SoundOutput* gOutput = nullptr;
int gOutputRefs = 0;

}  // namespace

void InjectSoundFailure(SoundOp op, SoundResult code, int count) {
  std::lock_guard<std::mutex> lock(FailureLock());
  gFailures[static_cast<int>(op)] = Injected{code, count};
}

void ClearSoundFailures() {
  std::lock_guard<std::mutex> lock(FailureLock());
  for (Injected& f : gFailures) f = Injected{};
}

// Uses up one planted failure per call: with a count of 2, the next two calls for this op get the
// code and the third gets Ok.
SoundResult TakeSoundFailure(SoundOp op) {
  std::lock_guard<std::mutex> lock(FailureLock());
  Injected& f = gFailures[static_cast<int>(op)];
  if (f.count <= 0) return sounderr::Ok;
  --f.count;
  return f.code;
}

namespace detail {

SoundOutput* AcquireOutput() {
  std::lock_guard<std::mutex> lock(OutputLock());
  if (!gOutput) {
    if (IsHeadless()) {
      gOutput = OpenClockOutput(true);
    } else {
      gOutput = OpenSdlOutput();
      // No audio device: keep time silently, so sounds still end when they should.
      if (!gOutput) gOutput = OpenClockOutput(false);
    }
  }
  ++gOutputRefs;
  return gOutput;
}

void ReleaseOutput() {
  SoundOutput* closing = nullptr;
  {
    std::lock_guard<std::mutex> lock(OutputLock());
    if (gOutputRefs <= 0) return;
    if (--gOutputRefs == 0) {
      closing = gOutput;
      gOutput = nullptr;
    }
  }
  // Deleted after the lock is dropped, so closing the output does not hold up others who need
  // OutputLock.
  delete closing;
}

SoundOutput* CurrentOutput() {
  std::lock_guard<std::mutex> lock(OutputLock());
  return gOutput;
}

}  // namespace detail

void SyncSound() {
  if (detail::SoundOutput* out = detail::CurrentOutput()) out->Sync();
}

int PlayingSoundBuffers() {
  detail::SoundOutput* out = detail::CurrentOutput();
  if (!out) return 0;
  out->Sync();
  std::lock_guard<std::mutex> lock(out->mixer.Lock());
  return out->mixer.Playing();
}

}  // namespace platform
