// The sixteen entry points of the game module, called by the loader on its one thread.
#include <cstdint>

#include "FramePaint.h"
#include "GameStep.h"
#include "ModuleInput.h"
#include "ModuleLifecycle.h"

// The module is built with hidden visibility; only these are seen by the loader.
#define MODULE_API extern "C" __attribute__((visibility("default")))

MODULE_API void ModuleInit(int window) { ModuleStartUp(static_cast<uint32_t>(window)); }
MODULE_API void ModuleFree() { ModuleShutDown(); }
MODULE_API void ModuleThinking() { ThinkModule(); }
MODULE_API void ModulePaint() { PaintModuleFrame(); }
MODULE_API void ModuleActivate() { ActivateModule(); }
MODULE_API void ModuleDeactivate() { DeactivateModule(); }
MODULE_API void ModuleKeyUp(int key) { InputKeyUp(key); }
MODULE_API void ModuleKeyDown(int key) { InputKeyDown(key); }
MODULE_API void ModuleLButtonDown(int x, int y) { InputLButtonDown(x, y); }
MODULE_API void ModuleLButtonUp(int x, int y) { InputLButtonUp(x, y); }
MODULE_API void ModuleDblClk(int x, int y) { InputDblClk(x, y); }
MODULE_API void ModuleRButtonDown(int x, int y) { InputRButtonDown(x, y); }
MODULE_API void ModuleRButtonUp(int x, int y) { InputRButtonUp(x, y); }
MODULE_API void ModuleMouseMove(int x, int y) { InputMouseMove(x, y); }
MODULE_API void ModuleMouseLeave() { InputMouseLeave(); }
MODULE_API void ModuleMouseWheel(int x, int y, int delta) { InputMouseWheel(x, y, delta); }
