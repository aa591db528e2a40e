// The headless backend and the loader's window, for the tools that start the game module.
#include "HeadlessWindow.h"

#include <cstdlib>

#include "platform/backend.h"
#include "platform/window.h"

namespace toolgame {

namespace {
int32_t WindowProc(uint32_t, uint32_t, uint32_t, int32_t) { return 0; }
}  // namespace

void UseHeadlessBackend() {
  setenv("PLINKAR_BACKEND", "headless", 1);
  platform::ForceBackend(platform::Backend::Headless);
}

uint32_t CreateLoaderWindow(int width, int height) {
  platform::WindowClass wc;
  wc.name = "Plinkar2_Loader";
  wc.proc = &WindowProc;
  platform::RegisterWindowClass(wc);
  platform::WindowDesc desc;
  desc.className = wc.name;
  desc.title = "Plinkar 2";
  desc.width = width;
  desc.height = height;
  return platform::CreateWindow(desc);
}

}  // namespace toolgame
