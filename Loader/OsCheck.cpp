// The system check: a table of platform and version, one line logged for each.
#include "OsCheck.h"

#include "LoaderLog.h"
#include "platform/system.h"

// Reads the system version, picks a log line and a verdict from the first branch that matches, and
// logs the line. If two attempts at reading the version fail, it answers false and logs nothing.
bool CheckOSVersion() {
  platform::OsVersion v;
  if (!platform::GetOsVersion(&v) && !platform::GetOsVersion(&v)) return false;
  using namespace platform::os;
  // These values stand when no branch matches: version 6.1 on the NT platform, for example, is
  // logged as unknown and allowed.
  const char* line = "Unknown OS, let's try to continue..";
  bool ok = true;
  if (v.platformId == Win32s) {
    line = "Microsoft Win32s";
    ok = false;
  } else if (v.platformId == Windows9x && v.major == 4 && v.minor == 0) {
    line = "Microsoft Windows 95";
    ok = false;
  } else if (v.platformId == Windows9x && v.major == 4 && v.minor == 10) {
    line = "Microsoft Windows 98";
  } else if (v.platformId == Windows9x && v.major == 4 && v.minor == 90) {
    line = "Microsoft Windows Me";
  } else if (v.platformId == WindowsNt && v.major <= 4) {
    line = "Microsoft Windows NT";
    ok = false;
  } else if (v.platformId == WindowsNt && v.major == 5 && v.minor == 0) {
    line = "Microsoft Windows 2000";
  } else if (v.platformId == WindowsNt && v.major == 5 && v.minor == 1) {
    line = "Whistler";
  }
  Log(line);
  return ok;
}
