// The fatal exit and its hook.
#include "EngineErrors.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "EngineLog.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\portable\\EngineErrors";

namespace {

// The ordinary process exit: no static destructors, no clean-up of the singletons,
// which a dying process with a second thread could not run safely anyway.
void DefaultFatalExit(int exitCode) {
  std::fflush(nullptr);
  _exit(exitCode);
}

std::atomic<FatalExitHook> gFatalExitHook{&DefaultFatalExit};

}  // namespace

FatalExitHook SetFatalExitHook(FatalExitHook hook) {
  FatalExitHook previous = gFatalExitHook.exchange(hook ? hook : &DefaultFatalExit);
  return previous == &DefaultFatalExit ? nullptr : previous;
}

void EndProcess(int exitCode) {
  FatalExitHook hook = gFatalExitHook.load();
  hook(exitCode);
  std::fflush(nullptr);
  _exit(exitCode);
}

void ExitWithError() {
  if (!gLog) return;
  gLog->SetSource(kLogSource, __LINE__);
  gLog->Write("Exit with error.", "");
}

void FatalExit() {
  ExitWithError();
  EndProcess(1);
}

void ThrowingFatalExitHook(int exitCode) { throw FatalExitSignal{exitCode}; }
