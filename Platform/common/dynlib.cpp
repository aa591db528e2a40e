// Dynamic libraries over dlopen.
#include "platform/dynlib.h"

#include <dlfcn.h>

namespace platform {
namespace {
// Loads libraries and finds their symbols through dlopen, keeping the text of the last failed load
// for each thread.
thread_local std::string gLastError;
}

void* LoadLibrary(const std::string& path) {
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    // Copied at once because later dl calls may replace the text.
    const char* err = dlerror();
    gLastError = err ? err : "unknown error";
  }
  return lib;
}

void* GetSymbol(void* library, const char* name) {
  if (!library) return nullptr;
  dlerror();
  return dlsym(library, name);
}

void FreeLibrary(void* library) {
  if (library) dlclose(library);
}

std::string LastLibraryError() { return gLastError; }

}  // namespace platform
