// Framework start-up and release: the game's own start-up, then user classes from the class lists.
#pragma once

namespace GameInit {
// Runs the game's own start-up PROJECT_INIT (its kinds, script functions and
// screens), then registers a user class for every line of "Data\Text\<kind>.txt"
// of every built-in kind. The game hands its start-up in, as the framework can't
// know it.
void Run(void (*projectInit)());
}  // namespace GameInit

// The framework's release: runs the game's own release PROJECT_FREE.
void GameFree(void (*projectFree)());
