// The choice of backend, made once per process.
#include "platform/backend.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {
// Keeps the backend choice in one atomic number: -1 while undecided, 0 for Sdl, 1 for Headless.
std::atomic<int> gBackend{-1};
}

Backend CurrentBackend() {
  int b = gBackend.load();
  if (b < 0) {
    const char* env = std::getenv("PLINKAR_BACKEND");
    int chosen = (env && std::strcmp(env, "headless") == 0) ? 1 : 0;
    int expected = -1;
    // Replaces only an undecided value, so if another thread or ForceBackend got in first, the
    // reload returns that choice.
    gBackend.compare_exchange_strong(expected, chosen);
    b = gBackend.load();
  }
  return b == 1 ? Backend::Headless : Backend::Sdl;
}

void ForceBackend(Backend backend) { gBackend.store(backend == Backend::Headless ? 1 : 0); }

}  // namespace platform
