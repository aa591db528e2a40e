// The single-instance guard and the system's version.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport.h"
#include "platform/instance.h"
#include "platform/system.h"

using namespace platform;

// Checks the lock-file guard across two processes, the path it builds from a name, and the sources
// of the reported system version. The guard test forks a child that takes the guard and waits, and
// a pipe tells the parent when to start. Environment variables choose the lock folder and the
// version, so each test unsets what it has set.
TEST(InstanceGuard, OneHolderAtATimeAndGoneWithACrashedProcess) {
  testsupport::TempProgramFolder folder;
  setenv("PLINKAR_RUNTIME_DIR", folder.Path().c_str(), 1);
  const std::string name = "GuardTest";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    char ok = AcquireInstanceGuard(name) == InstanceGuard::Created ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    pause();  // held until killed
    _exit(0);
  }
  char ok = 0;
  // The read blocks until the child has tried to take the guard, so the check below cannot run too
  // early.
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  // While the child holds it, nobody else gets it.
  EXPECT_EQ(AcquireInstanceGuard(name), InstanceGuard::AlreadyExists);
  kill(child, SIGKILL);  // no clean end: the system drops the lock anyway
  // Waits until the child is really gone; kill alone returns before its lock is sure to be
  // released.
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(AcquireInstanceGuard(name), InstanceGuard::Created);
  // A second request from the holding process is refused too.
  EXPECT_EQ(AcquireInstanceGuard(name), InstanceGuard::AlreadyExists);
  ReleaseInstanceGuards();

  setenv("PLINKAR_RUNTIME_DIR", (folder.Path() + "missing/").c_str(), 1);
  EXPECT_EQ(AcquireInstanceGuard(name), InstanceGuard::Failed);
  unsetenv("PLINKAR_RUNTIME_DIR");
}

TEST(InstanceGuard, NamesBecomePlainFileNames) {
  setenv("PLINKAR_RUNTIME_DIR", "/run/x", 1);
  EXPECT_EQ(InstanceGuardPath("Plinkar2_AppMainEvent"), "/run/x/Plinkar2_AppMainEvent.lock");
  // The two dots, the slash and the space each become an underscore, so a name cannot lead out of
  // the folder.
  EXPECT_EQ(InstanceGuardPath("../a b"), "/run/x/___a_b.lock");
  unsetenv("PLINKAR_RUNTIME_DIR");
}

namespace {
bool NtFour(OsVersion* v) {
  *v = OsVersion{os::WindowsNt, 4, 0};
  return true;
}
}  // namespace

TEST(OsVersionQuery, RealEnvironmentAndInjected) {
  OsVersion v;
  unsetenv("PLINKAR_OS_VERSION");
  ASSERT_TRUE(GetOsVersion(&v));
  EXPECT_EQ(v.platformId, os::Other);
  // The parts are platform, major and minor, so this is platform 1, version 4.90.
  setenv("PLINKAR_OS_VERSION", "1.4.90", 1);
  ASSERT_TRUE(GetOsVersion(&v));
  EXPECT_EQ(v.platformId, os::Windows9x);
  EXPECT_EQ(v.minor, 90u);
  setenv("PLINKAR_OS_VERSION", "fail", 1);
  EXPECT_FALSE(GetOsVersion(&v));
  unsetenv("PLINKAR_OS_VERSION");
  SetOsVersionQuery(NtFour);
  ASSERT_TRUE(GetOsVersion(&v));
  EXPECT_EQ(v.major, 4u);
  SetOsVersionQuery(nullptr);
  // Each call returns the mode set before it: 0 at first, then the 3 just set.
  EXPECT_EQ(SetErrorMode(3), 0u);
  EXPECT_EQ(SetErrorMode(0), 3u);
}
