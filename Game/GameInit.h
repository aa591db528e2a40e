// Framework start-up and release: the project hooks, then user classes from the class lists.
#pragma once

// The game's own start-up and release (kinds, script functions, screens). The
// game installs them before GameInit::Run; a missing hook is skipped.
struct ProjectHooks {
  void (*init)() = nullptr;
  void (*free)() = nullptr;
};
extern ProjectHooks gProjectHooks;

namespace GameInit {
// Runs the project start-up, then registers a user class for every line of
// "Data\Text\<kind>.txt" of every built-in kind.
void Run();
}  // namespace GameInit

// The framework's release hook: runs the project release.
void GameFree();
