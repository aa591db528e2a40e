// The engine's singletons a test stands on, made and taken down in one place.
#include "EngineSingletons.h"

#include "EngineGameres.h"
#include "EngineLog.h"
#include "GameMapObject.h"
#include "GameSkin.h"
#include "GameVar.h"

namespace testsupport {

EngineSingletons::EngineSingletons() : EngineSingletons(Options{}) {}

EngineSingletons::EngineSingletons(const Options& options) : options_(options) {
  // The log is made first and deleted last, so it is there while the other singletons are made and
  // taken down.
  if (options_.log) gLog = new EngineLog("log.txt");
  gResManager = new EngineResManager(true);
  gResManager->OpenPackages();
  gSkinManager = new SkinManager(options_.cacheSkins);
  if (options_.classes) {
    gClassRegistry = new ClassRegistry();
    // Cleared here and again in the destructor, so factories registered by one test are not met by
    // the next.
    GetClassFactoryMap().clear();
  }
  if (options_.globals) {
    GetGlobalProperties().ClearVariables();
    gObjectCounter = 0;
  }
}

// Takes down just what the options made: with log off, gLog stays with the fixture that keeps it.
// Pointers are nulled so that no later test finds a deleted object.
EngineSingletons::~EngineSingletons() {
  if (options_.classes) {
    GetClassFactoryMap().clear();
    delete gClassRegistry;
    gClassRegistry = nullptr;
  }
  delete gSkinManager;
  gSkinManager = nullptr;
  delete gResManager;
  gResManager = nullptr;
  if (options_.log) {
    delete gLog;
    gLog = nullptr;
  }
  if (options_.globals) GetGlobalProperties().ClearVariables();
}

}  // namespace testsupport
