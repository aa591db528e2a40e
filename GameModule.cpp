// The sixteen entry points of the game module, called by the loader.
#define MODULE_API extern "C" __attribute__((visibility("default")))

MODULE_API void ModuleInit(int /*window*/) {}
MODULE_API void ModuleFree() {}
MODULE_API void ModuleThinking() {}
MODULE_API void ModulePaint() {}
MODULE_API void ModuleActivate() {}
MODULE_API void ModuleDeactivate() {}
MODULE_API void ModuleKeyUp(int /*key*/) {}
MODULE_API void ModuleKeyDown(int /*key*/) {}
MODULE_API void ModuleLButtonDown(int /*x*/, int /*y*/) {}
MODULE_API void ModuleLButtonUp(int /*x*/, int /*y*/) {}
MODULE_API void ModuleDblClk(int /*x*/, int /*y*/) {}
MODULE_API void ModuleRButtonDown(int /*x*/, int /*y*/) {}
MODULE_API void ModuleRButtonUp(int /*x*/, int /*y*/) {}
MODULE_API void ModuleMouseMove(int /*x*/, int /*y*/) {}
MODULE_API void ModuleMouseLeave() {}
MODULE_API void ModuleMouseWheel(int /*x*/, int /*y*/, int /*delta*/) {}
