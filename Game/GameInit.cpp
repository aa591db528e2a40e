// Framework start-up: the project hook, then the class lists turned into user classes.
#include "GameInit.h"

#include <string>

#include "EngineLog.h"
#include "GameMapObject.h"
#include "SettingsFile.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Game\\GameInit";

void GameInit::Run(void (*projectInit)()) {
  LogAt(kLogSource, __LINE__, "Game Init...");
  // Runs before the loop so that kinds it adds to the factory map get their class lists read too.
  if (projectInit) projectInit();
  for (const auto& [kind, factory] : GetClassFactoryMap()) {
    const std::string path = "Data\\Text\\" + kind + ".txt";
    LogAt(kLogSource, __LINE__, "Looking for user classes definition: ", path);
    SettingsFile list;
    list.SetSeparator("=");
    // A kind without a readable list is skipped; the others still load.
    if (!list.LoadMerged(path)) continue;
    LogAt(kLogSource, __LINE__, "Processing AI..... ", kind);
    for (uint32_t i = 0; i < list.Count(); ++i) {
      std::string key, value;
      GetMapEntry(list, i, key, value);
      if (key.empty()) continue;
      // In Unit.txt, "Tank=Heavy" registers Tank with "Data\Objects\Unit\Heavy"; "Tank=" without a
      // value falls back to "Data\Objects\Unit".
      const std::string definition =
          value.empty() ? "Data\\Objects\\" + kind : "Data\\Objects\\" + kind + "\\" + value;
      if (gClassRegistry) gClassRegistry->Register(key, definition, factory);
    }
    LogAt(kLogSource, __LINE__, ".....Done.");
  }
  LogAt(kLogSource, __LINE__, "Done.");
}

void GameFree(void (*projectFree)()) {
  if (projectFree) projectFree();
}
