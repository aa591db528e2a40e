// The single-instance guard: one running copy of the game per user.
#pragma once

#include <string>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

enum class InstanceGuard { Created, AlreadyExists, Failed };

// Takes the guard named NAME for the life of the process. It is a lock file
// NAME + ".lock" in the runtime folder, held with flock: the system drops it when
// the process ends in any way, a crash included. The folder is
// $PLINKAR_RUNTIME_DIR, else $XDG_RUNTIME_DIR when it exists, else /tmp/plinkar2-<uid>.
// Taking the same name twice in one process answers AlreadyExists.
InstanceGuard AcquireInstanceGuard(const std::string& name);

// Lets go of every guard this process holds (tests only).
void ReleaseInstanceGuards();

// The file that stands for NAME.
std::string InstanceGuardPath(const std::string& name);

}  // namespace platform

#pragma GCC visibility pop
