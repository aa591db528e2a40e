// The window backend in force, made at first use from the backend choice.
#include <mutex>

#include "common/window_backend.h"
#include "platform/backend.h"

namespace platform::detail {

WindowBackend& Backend() {
  static WindowBackend* sdl = nullptr;
  static WindowBackend* headless = nullptr;
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  // Never destroyed: threads and exit handlers may still reach them at the end.
  if (IsHeadless()) {
    if (!headless) headless = CreateHeadlessBackend();
    return *headless;
  }
  if (!sdl) sdl = CreateSdlBackend();
  return *sdl;
}

}  // namespace platform::detail
