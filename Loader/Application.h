// The application: the loaded game module, its entry points and the calls into it.
#pragma once

#include <cstdint>
#include <string>

// The module's entry points; none returns a value, every argument is a 32-bit integer.
struct ModuleEntryPoints {
  void (*ModuleInit)(int window) = nullptr;
  void (*ModuleFree)() = nullptr;
  void (*ModuleThinking)() = nullptr;
  void (*ModulePaint)() = nullptr;
  void (*ModuleKeyUp)(int key) = nullptr;
  void (*ModuleKeyDown)(int key) = nullptr;
  void (*ModuleLButtonDown)(int x, int y) = nullptr;
  void (*ModuleLButtonUp)(int x, int y) = nullptr;
  void (*ModuleDblClk)(int x, int y) = nullptr;
  void (*ModuleRButtonDown)(int x, int y) = nullptr;
  void (*ModuleRButtonUp)(int x, int y) = nullptr;
  void (*ModuleMouseMove)(int x, int y) = nullptr;
  void (*ModuleMouseLeave)() = nullptr;
  void (*ModuleMouseWheel)(int x, int y, int delta) = nullptr;
  void (*ModuleActivate)() = nullptr;
  void (*ModuleDeactivate)() = nullptr;
};

class Application {
 public:
  static Application& Instance();

  // Loads and binds the module named by COMMANDLINE and calls ModuleInit; a module
  // that can't be loaded or bound ends the process with exit code 1.
  void Init(uint32_t window, const std::string& commandLine);
  // ModuleFree, then terminated: the main loop ends at its next test.
  void Terminate();
  // Unloads the module.
  void Free();
  bool IsTerminated() const { return terminated_; }

  // The calls into the module: each does nothing once terminated (and, but for
  // the activation pair, while the window is inactive) and catches what the module throws.
  void OnActivate();
  void OnDeactivate();
  void OnKeyUp(int key);
  void OnKeyDown(int key);
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  void OnDblClk(int x, int y);
  void OnRButtonDown(int x, int y);
  void OnRButtonUp(int x, int y);
  void OnMouseMove(int x, int y);
  void OnMouseLeave();
  void OnMouseWheel(int x, int y, int delta);
  void Thinking();
  void Paint();

 private:
  Application() = default;
  template <typename Call>
  void Forward(bool needsActive, const char* failure, Call call);

  bool terminated_ = false;
  void* module_ = nullptr;
  uint32_t window_ = 0;
  ModuleEntryPoints api_;
};
