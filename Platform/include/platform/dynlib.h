// Dynamic libraries: load by path, look up by name, unload.
#pragma once

#include <string>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

void* LoadLibrary(const std::string& path);  // null on failure
void* GetSymbol(void* library, const char* name);
void FreeLibrary(void* library);
std::string LastLibraryError();

}  // namespace platform

#pragma GCC visibility pop
