// The system's version (real, from the environment, or from a test) and the error mode.
#include "platform/system.h"

#include <sys/utsname.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Null means that RealQuery answers.
std::atomic<OsVersionQuery> gQuery{nullptr};
std::atomic<uint32_t> gErrorMode{0};

bool RealQuery(OsVersion* v) {
  if (const char* env = std::getenv("PLINKAR_OS_VERSION")) {
    if (std::strcmp(env, "fail") == 0) return false;
    unsigned p = 0, maj = 0, min = 0;
    // All three numbers are needed: "2.5.1" gives platform 2, version 5.1, while "5.1" falls
    // through to uname.
    if (std::sscanf(env, "%u.%u.%u", &p, &maj, &min) == 3) {
      *v = OsVersion{p, maj, min};
      return true;
    }
  }
  utsname u;
  if (uname(&u) != 0) return false;
  unsigned maj = 0, min = 0;
  std::sscanf(u.release, "%u.%u", &maj, &min);
  *v = OsVersion{os::Other, maj, min};
  return true;
}

}  // namespace

bool GetOsVersion(OsVersion* v) {
  if (!v) return false;
  // Loaded once, so a query cleared by another thread between the test and the call cannot lead to
  // a null call.
  OsVersionQuery q = gQuery.load();
  return q ? q(v) : RealQuery(v);
}

void SetOsVersionQuery(OsVersionQuery query) { gQuery.store(query); }

// Returns the mode that was set before.
uint32_t SetErrorMode(uint32_t mode) { return gErrorMode.exchange(mode); }

}  // namespace platform
