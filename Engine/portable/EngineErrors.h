// The fatal exit: every path that ends the process goes through one replaceable hook.
#pragma once

// Receives the exit code of a fatal error. The game's hook ends the process at once,
// without running the module's destructors; a test's hook throws instead, so the
// fatal path can be checked without losing the test process. A hook that returns
// is not trusted: the process then ends anyway.
using FatalExitHook = void (*)(int exitCode);

// Installs HOOK (null: the default process exit) and returns the one it replaced.
FatalExitHook SetFatalExitHook(FatalExitHook hook);

// Ends the process with EXITCODE through the hook.
[[noreturn]] void EndProcess(int exitCode);

// Writes "Exit with error." when the log exists. It does not end the process;
// its callers do, with EndProcess(1), right after it.
void ExitWithError();

// The usual fatal tail: ExitWithError, then EndProcess(1).
[[noreturn]] void FatalExit();

// What the throwing hook (for tests) throws.
struct FatalExitSignal {
  int exitCode;
};
void ThrowingFatalExitHook(int exitCode);  // throws FatalExitSignal{exitCode}

// Installs the throwing hook for the life of the object (tests).
class ScopedFatalExitCatcher {
 public:
  ScopedFatalExitCatcher() : previous_(SetFatalExitHook(&ThrowingFatalExitHook)) {}
  ~ScopedFatalExitCatcher() { SetFatalExitHook(previous_); }
  ScopedFatalExitCatcher(const ScopedFatalExitCatcher&) = delete;
  ScopedFatalExitCatcher& operator=(const ScopedFatalExitCatcher&) = delete;

 private:
  FatalExitHook previous_;
};
