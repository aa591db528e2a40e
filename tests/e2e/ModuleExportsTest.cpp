// The built module shows the loader its sixteen entry points and keeps everything else inside.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "TestSupport.h"

namespace {

TEST(ModuleExportsTest, OnlyTheSixteenEntryPoints) {
  const std::string path = testsupport::DistDir() + "/Game.so";
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, module) << dlerror();
  for (const char* name : {"ModuleInit", "ModuleFree", "ModuleThinking", "ModulePaint", "ModuleKeyUp",
                           "ModuleKeyDown", "ModuleLButtonDown", "ModuleLButtonUp", "ModuleDblClk",
                           "ModuleRButtonDown", "ModuleRButtonUp", "ModuleMouseMove", "ModuleMouseLeave",
                           "ModuleMouseWheel", "ModuleActivate", "ModuleDeactivate"})
    EXPECT_NE(nullptr, dlsym(module, name)) << name;
  // The game's own code, its globals and the start-up body stay hidden.
  for (const char* name : {"_Z13ModuleStartUpj", "gModuleInitialized", "gLog", "gInputQueue"})
    EXPECT_EQ(nullptr, dlsym(module, name)) << name;
  dlclose(module);
}

}  // namespace
