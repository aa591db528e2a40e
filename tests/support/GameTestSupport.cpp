// The game started headless on a copy of the built data set, for the suites that play it.
#include "GameTestSupport.h"

#include <filesystem>

#include "ModuleLifecycle.h"
#include "platform/clock.h"
#include "platform/headless.h"

namespace testsupport {

BuiltGame::BuiltGame(const TempProgramFolder& folder, const std::string& config) {
  platform::ResetHeadless();
  platform::UseVirtualClock(true);
  platform::SetVirtualClock(10000);
  window_ = std::make_unique<HeadlessWindow>(105, 30);
  namespace fs = std::filesystem;
  fs::copy(fs::path(DistDir()) / "Data", fs::path(folder.Path()) / "Data", fs::copy_options::recursive);
  folder.Write("game.cfg", config);
  ModuleStartUp(window_->Id());
}

BuiltGame::~BuiltGame() {
  ModuleShutDown();
  platform::ResetHeadless();
}

}  // namespace testsupport
