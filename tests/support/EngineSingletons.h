// The engine's singletons a test stands on: log, resources, skins, classes and clean globals.
#pragma once

namespace testsupport {

// Makes, in the current program folder, the singletons the framework and the game reach
// through globals, and takes them down again (in the reverse order) on destruction, so
// each test starts from nothing the one before it left behind.
class EngineSingletons {
 public:
  struct Options {
    bool log = true;         // the log "log.txt" (off where another fixture keeps it)
    bool cacheSkins = true;  // what the skin manager is made with
    bool classes = true;     // the class registry, with the kinds' factories cleared
    bool globals = true;     // the global properties cleared and the object counter at 0
  };
  EngineSingletons();
  explicit EngineSingletons(const Options& options);
  ~EngineSingletons();
  EngineSingletons(const EngineSingletons&) = delete;
  EngineSingletons& operator=(const EngineSingletons&) = delete;

 private:
  Options options_;
};

}  // namespace testsupport
