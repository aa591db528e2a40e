// The operating system: its version, and how it reports faults.
#pragma once

#include <cstdint>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// Platform ids of the version record.
namespace os {
constexpr uint32_t Win32s = 0;
constexpr uint32_t Windows9x = 1;
constexpr uint32_t WindowsNt = 2;
constexpr uint32_t Other = 3;  // this system: neither of the above
}  // namespace os

struct OsVersion {
  uint32_t platformId = os::Other;
  uint32_t major = 0;
  uint32_t minor = 0;
};

// Fills V with the running system's version; false when it can't be read.
// This system reports os::Other with the kernel's major and minor numbers.
// PLINKAR_OS_VERSION="platform.major.minor" (for example "2.4.0"), or "fail",
// stands in for the answer, so each row of the loader's table can be run.
bool GetOsVersion(OsVersion* v);

// Tests may put their own query in place (null restores the real one).
using OsVersionQuery = bool (*)(OsVersion* v);
void SetOsVersionQuery(OsVersionQuery query);

// Error modes: fail critical errors, no fault box. Here the program never shows a
// system fault box, so this only remembers the value; returns the previous one.
namespace errormode {
constexpr uint32_t FailCriticalErrors = 0x0001;
constexpr uint32_t NoGpFaultErrorBox = 0x0002;
}  // namespace errormode
uint32_t SetErrorMode(uint32_t mode);

}  // namespace platform

#pragma GCC visibility pop
