// The application: loading and binding the game module, and every call into it.
#include "Application.h"

#include <unistd.h>

#include "LoaderLog.h"
#include "LoaderState.h"
#include "platform/dynlib.h"
#include "platform/paths.h"

namespace {

// The platform's own form of the default module.
const char kDefaultModule[] = "Game.so";
// Longer names don't fit the path buffers the module and its data are reckoned with.
const size_t kMaxPath = 260;

// T is deduced from the slot, so the symbol is cast to the exact type of that ModuleEntryPoints
// field. Nothing checks the signature at run time: a field and the module's exported function must
// be changed together.
template <typename T>
void Bind(void* module, const char* name, T* slot) {
  *slot = reinterpret_cast<T>(platform::GetSymbol(module, name));
}

// Leaves by _exit, not by throwing, so the catch in Init can't swallow the failure and callers
// need no return after it.
[[noreturn]] void FailStart(const std::string& text) {
  ShowErrorBox(text);
  Log(text);
  _exit(1);  // nothing of the module may run its destructors now
}

}  // namespace

// The one instance is made on the first call; the private constructor keeps others from being made
// elsewhere.
Application& Application::Instance() {
  static Application app;
  return app;
}

// Works in a fixed order: choose the name, check its length, load, bind, test the required
// entries, and only then run module code through ModuleInit. An exception on the way is logged and
// not passed on; isInitialized then stays false.
void Application::Init(uint32_t window, const std::string& commandLine) {
  window_ = window;
  try {
    std::string name = commandLine;
    if (name.empty()) {
      name = kDefaultModule;
      Log("No params - using default module.");
    }
    std::string path = LoaderFolder() + name;
    Log("Loading module: " + path);
    // Both lengths must stay below 260, which leaves room for a closing null: a folder of 252
    // characters plus "Game.so" makes 259 and passes, one of 253 makes 260 and ends the process.
    if (name.size() >= kMaxPath || path.size() >= kMaxPath) FailStart("Failed to load module.");

    module_ = platform::LoadLibrary(platform::ResolvePath(path));
    if (!module_) FailStart("Failed to load module.");

    Bind(module_, "ModuleInit", &api_.ModuleInit);
    Bind(module_, "ModuleFree", &api_.ModuleFree);
    Bind(module_, "ModuleThinking", &api_.ModuleThinking);
    Bind(module_, "ModulePaint", &api_.ModulePaint);
    Bind(module_, "ModuleKeyUp", &api_.ModuleKeyUp);
    Bind(module_, "ModuleKeyDown", &api_.ModuleKeyDown);
    Bind(module_, "ModuleLButtonDown", &api_.ModuleLButtonDown);
    Bind(module_, "ModuleLButtonUp", &api_.ModuleLButtonUp);
    Bind(module_, "ModuleDblClk", &api_.ModuleDblClk);
    Bind(module_, "ModuleRButtonDown", &api_.ModuleRButtonDown);
    Bind(module_, "ModuleRButtonUp", &api_.ModuleRButtonUp);
    Bind(module_, "ModuleMouseMove", &api_.ModuleMouseMove);
    Bind(module_, "ModuleMouseLeave", &api_.ModuleMouseLeave);
    Bind(module_, "ModuleMouseWheel", &api_.ModuleMouseWheel);
    // These fourteen entries are required, and all are tested before the first is called, so a
    // module lacking one never starts running.
    if (!api_.ModuleInit || !api_.ModuleFree || !api_.ModuleThinking || !api_.ModulePaint || !api_.ModuleKeyUp ||
        !api_.ModuleKeyDown || !api_.ModuleLButtonDown || !api_.ModuleLButtonUp || !api_.ModuleDblClk ||
        !api_.ModuleRButtonDown || !api_.ModuleRButtonUp || !api_.ModuleMouseMove || !api_.ModuleMouseLeave ||
        !api_.ModuleMouseWheel)
      FailStart("API functions not found in module.");
    // Bound after the test because this pair is optional: a module without them still loads, and
    // OnActivate and OnDeactivate skip a null entry.
    Bind(module_, "ModuleActivate", &api_.ModuleActivate);
    Bind(module_, "ModuleDeactivate", &api_.ModuleDeactivate);

    // The handle crosses as a signed int and ModuleInit casts it back, so its 32 bits survive even
    // when the top one is set.
    api_.ModuleInit(static_cast<int>(window));
    isInitialized = true;
  } catch (...) {
    Log("Exception in Application::Init");
  }
}

// Calls ModuleFree directly instead of through Forward, so the module is shut down even while the
// window is inactive.
void Application::Terminate() {
  try {
    Log("App terminating...");
    if (api_.ModuleFree) api_.ModuleFree();
    terminated_ = true;
    Log("..Done.");
  } catch (...) {
    Log("Exception in Application::Terminate");
    // The module may be half freed: calling on into it would be worse than stopping.
    terminated_ = true;
  }
}

// Terminate has to come first, since ModuleFree can't be reached once the table is cleared. The
// pointers are reset because they lead into the unloaded module.
void Application::Free() {
  Log("App freeing...");
  platform::FreeLibrary(module_);
  module_ = nullptr;
  api_ = ModuleEntryPoints{};
  terminated_ = true;
  Log("..Done.");
}

// The lambda runs before Forward returns, so its captures by reference stay valid.
template <typename Call>
void Application::Forward(bool needsActive, const char* failure, Call call) {
  // With the window inactive, a key event (needsActive true) is dropped here, while OnDeactivate
  // (false) still gets through.
  if (terminated_ || (needsActive && !isActive)) return;
  try {
    call();
  } catch (...) {
    Log(failure);
  }
}

// Passes false so that the module hears of the change whichever value isActive holds at that
// moment.
void Application::OnActivate() {
  Forward(false, "Exception in Application::OnActivate", [&] { if (api_.ModuleActivate) api_.ModuleActivate(); });
}
void Application::OnDeactivate() {
  Forward(false, "Exception in Application::OnDeactivate", [&] { if (api_.ModuleDeactivate) api_.ModuleDeactivate(); });
}
// A release that arrives while the window is inactive is dropped, not kept for later.
void Application::OnKeyUp(int key) {
  Forward(true, "Exception in Application::OnKeyUp", [&] { if (api_.ModuleKeyUp) api_.ModuleKeyUp(key); });
}
void Application::OnKeyDown(int key) {
  Forward(true, "Exception in Application::OnKeyDown", [&] { if (api_.ModuleKeyDown) api_.ModuleKeyDown(key); });
}
void Application::OnLButtonDown(int x, int y) {
  Forward(true, "Exception in Application::OnLButtonDown", [&] { if (api_.ModuleLButtonDown) api_.ModuleLButtonDown(x, y); });
}
void Application::OnLButtonUp(int x, int y) {
  Forward(true, "Exception in Application::OnLButtonUp", [&] { if (api_.ModuleLButtonUp) api_.ModuleLButtonUp(x, y); });
}
void Application::OnDblClk(int x, int y) {
  Forward(true, "Exception in Application::OnDblClk", [&] { if (api_.ModuleDblClk) api_.ModuleDblClk(x, y); });
}
void Application::OnRButtonDown(int x, int y) {
  Forward(true, "Exception in Application::OnRButtonDown", [&] { if (api_.ModuleRButtonDown) api_.ModuleRButtonDown(x, y); });
}
void Application::OnRButtonUp(int x, int y) {
  Forward(true, "Exception in Application::OnRButtonUp", [&] { if (api_.ModuleRButtonUp) api_.ModuleRButtonUp(x, y); });
}
void Application::OnMouseMove(int x, int y) {
  Forward(true, "Exception in Application::OnMouseMove", [&] { if (api_.ModuleMouseMove) api_.ModuleMouseMove(x, y); });
}
void Application::OnMouseLeave() {
  Forward(true, "Exception in Application::OnMouseLeave", [&] { if (api_.ModuleMouseLeave) api_.ModuleMouseLeave(); });
}
void Application::OnMouseWheel(int x, int y, int delta) {
  Forward(true, "Exception in Application::OnMouseWheel", [&] { if (api_.ModuleMouseWheel) api_.ModuleMouseWheel(x, y, delta); });
}
// The module doesn't think while the window is inactive, so whatever it advances per think stands
// still until activation.
void Application::Thinking() {
  Forward(true, "Exception in Application::Thinking", [&] { if (api_.ModuleThinking) api_.ModuleThinking(); });
}
void Application::Paint() {
  Forward(true, "Exception in Application::Paint", [&] { if (api_.ModulePaint) api_.ModulePaint(); });
}
