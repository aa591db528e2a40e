// Small game modules for the loader's tests: they record every call into the
// headless record file, so the loader's and the platform's lines keep their order.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/display.h"
#include "platform/messages.h"
#include "platform/paths.h"

#define MODULE_API extern "C" __attribute__((visibility("default")))

namespace {

int gWindow = 0;
int gThinks = 0;
bool gInFrames = false;  // the last thing recorded was Thinking

void Record(const std::string& line) {
  const char* file = std::getenv("PLINKAR_HEADLESS_RECORD");
  if (!file) return;
  if (FILE* f = std::fopen(file, "a")) {
    std::fprintf(f, "call %s\n", line.c_str());
    std::fclose(f);
  }
}

void Call(const std::string& line) {
  gInFrames = false;
  Record(line);
#if defined(TEST_MODULE_THROWS)
  throw std::runtime_error(line);
#endif
}

// What the window has shown so far: the loader's plate before the module is up,
// and nothing of the loader's own once it is (this module draws nothing).
void RecordLine(const std::string& line) {
  const char* file = std::getenv("PLINKAR_HEADLESS_RECORD");
  if (!file) return;
  if (FILE* out = std::fopen(file, "a")) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fclose(out);
  }
}

void RecordFrames() {
  std::string line = "frames count=" + std::to_string(platform::HeadlessFrameCount());
  platform::RecordedFrame f;
  if (platform::HeadlessFrame(0, &f))
    line += " window=" + std::to_string(f.window) + " size=" + std::to_string(f.width) + "x" + std::to_string(f.height);
  RecordLine(line);
}

// Once freed, the module is unloaded by a loader that has ended: messages sent to
// its window now are answered with 1 and reach nobody.
bool gFreed = false;
struct AtUnload {
  ~AtUnload() {
    if (!gFreed || !gWindow) return;
    auto w = static_cast<uint32_t>(gWindow);
    int32_t close = platform::SendMessage(w, platform::msg::Close, 0, 0);
    int32_t press = platform::SendMessage(w, platform::msg::LButtonDown, 0, platform::MakePointParam(1, 1));
    RecordLine("unload close=" + std::to_string(close) + " lbuttondown=" + std::to_string(press));
  }
} gAtUnload;

std::string Two(const char* name, int x, int y) {
  return std::string(name) + " " + std::to_string(static_cast<int16_t>(x)) + " " + std::to_string(static_cast<int16_t>(y));
}

}  // namespace

MODULE_API void ModuleInit(int window) {
  gWindow = window;
  Record("Init " + std::to_string(window));
  RecordFrames();
#if defined(TEST_MODULE_THROWS) && defined(TEST_MODULE_THROWS_IN_INIT)
  throw std::runtime_error("init");
#endif
}

MODULE_API void ModuleFree() {
  gFreed = true;
  RecordFrames();
  Call("Free");
}

MODULE_API void ModuleThinking() {
  ++gThinks;
  // Frames are recorded once per run of them, not once each.
  if (!gInFrames) {
    Record("Thinking");
    gInFrames = true;
  }
  // Holding still: a second copy is started meanwhile.
  if (const char* hold = std::getenv("PLINKAR_TEST_HOLD")) {
    while (access(hold, F_OK) != 0) usleep(10000);
  }
#if defined(TEST_MODULE_CLOSES)
  if (gThinks == 3) platform::PostMessage(static_cast<uint32_t>(gWindow), platform::msg::Close, 0, 0);
#endif
#if defined(TEST_MODULE_THROWS)
  throw std::runtime_error("think");
#endif
}

MODULE_API void ModulePaint() {
#if defined(TEST_MODULE_THROWS)
  throw std::runtime_error("paint");
#endif
}

#if !defined(TEST_MODULE_NO_OPTIONAL)
MODULE_API void ModuleActivate() { Call("Activate"); }
MODULE_API void ModuleDeactivate() { Call("Deactivate"); }
#endif
MODULE_API void ModuleKeyUp(int key) { Call("KeyUp " + std::to_string(key)); }
MODULE_API void ModuleKeyDown(int key) { Call("KeyDown " + std::to_string(key)); }
MODULE_API void ModuleLButtonDown(int x, int y) { Call(Two("LButtonDown", x, y)); }
MODULE_API void ModuleLButtonUp(int x, int y) { Call(Two("LButtonUp", x, y)); }
MODULE_API void ModuleDblClk(int x, int y) { Call(Two("DblClk", x, y)); }
MODULE_API void ModuleRButtonDown(int x, int y) { Call(Two("RButtonDown", x, y)); }
MODULE_API void ModuleRButtonUp(int x, int y) { Call(Two("RButtonUp", x, y)); }
MODULE_API void ModuleMouseMove(int x, int y) { Call(Two("MouseMove", x, y)); }
MODULE_API void ModuleMouseLeave() { Call("MouseLeave"); }
#if !defined(TEST_MODULE_NO_WHEEL)
MODULE_API void ModuleMouseWheel(int x, int y, int delta) {
  Call(Two("MouseWheel", x, y) + " " + std::to_string(static_cast<int16_t>(delta)));
}
#endif
