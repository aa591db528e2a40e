// Dynamic libraries: load by path, look up by name, unload.
#pragma once

#include <string>

namespace platform {

void* LoadLibrary(const std::string& path);  // null on failure
void* GetSymbol(void* library, const char* name);
void FreeLibrary(void* library);
std::string LastLibraryError();

}  // namespace platform
