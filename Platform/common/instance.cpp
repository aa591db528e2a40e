// The single-instance guard: an flock on a file in the runtime folder.
#include "platform/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {
namespace {

std::mutex gMutex;
std::vector<int> gHeld;

std::string RuntimeFolder() {
  if (const char* d = std::getenv("PLINKAR_RUNTIME_DIR"); d && *d) return d;
  // A session folder that is gone (a stale variable after changing user) is passed over.
  struct stat st;
  if (const char* d = std::getenv("XDG_RUNTIME_DIR"); d && *d && stat(d, &st) == 0 && S_ISDIR(st.st_mode)) return d;
  std::string dir = "/tmp/plinkar2-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  return dir;
}

// Only plain characters in the file name, whatever the guard is called.
std::string FileName(const std::string& name) {
  std::string out;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    out += plain ? c : '_';
  }
  return out + ".lock";
}

}  // namespace

std::string InstanceGuardPath(const std::string& name) {
  std::string dir = RuntimeFolder();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + FileName(name);
}

InstanceGuard AcquireInstanceGuard(const std::string& name) {
  std::string path = InstanceGuardPath(name);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return InstanceGuard::Failed;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    return err == EWOULDBLOCK ? InstanceGuard::AlreadyExists : InstanceGuard::Failed;
  }
  std::lock_guard<std::mutex> lock(gMutex);
  gHeld.push_back(fd);  // held until the process ends
  return InstanceGuard::Created;
}

void ReleaseInstanceGuards() {
  std::lock_guard<std::mutex> lock(gMutex);
  for (int fd : gHeld) close(fd);
  gHeld.clear();
}

}  // namespace platform
