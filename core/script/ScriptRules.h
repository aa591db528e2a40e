// The rules every script function shares: the argument count, the map check, the result variables.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class GameMap;

namespace script {

using Args = std::vector<std::string>;

// The argument list of a call; a call without one has no arguments.
const Args& ArgsOf(const std::vector<std::string>* args);

// Logs "Invalid number of arguments, got: N, expected: M" and one
// "Param with index i is ..." line for every argument given.
void LogCountError(const Args& args, size_t expected);
// True when the count is EXPECTED; otherwise logs the count error.
bool CountIs(const Args& args, size_t expected);

// The map the in-game screen holds, or null.
GameMap* CurrentMap();
// The current map; logs "No map is available." when there is none.
GameMap* NeedMap();

// A result in the global variables, as text.
void SetResult(const std::string& name, const std::string& value);
void SetResult(const std::string& name, int value);

// A file named by a script must stay inside the program folder; a name that would
// reach outside it is refused with a log line.
bool SafeOutputName(const std::string& name);

}  // namespace script
