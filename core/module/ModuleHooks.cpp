// The hooks of subsystems the module drives, empty until each is installed.
#include "ModuleHooks.h"

ModuleHooks gModuleHooks;
