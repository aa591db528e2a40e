// Demo recording and playback: play recorded into a file, and the demos of the demo list played back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DemoFile.h"
#include "EngineText.h"
#include "InputEvent.h"
#include "InputHandlerTable.h"

// A recording is the map's name, the input stamped with the step it came in and the
// drawn cursor's start. Playback resets the game as recording did, loads the same
// map (which restarts the random sequence) and hands the recorded pointer events
// to the input handlers at the same steps, so the game runs the same course.
class DemoManager {
 public:
  DemoManager() = default;
  ~DemoManager();  // a recording still running is saved
  DemoManager(const DemoManager&) = delete;
  DemoManager& operator=(const DemoManager&) = delete;

  // Recording (F5 in play, Esc or shutdown to stop).
  void StartRecording(const std::string& fileName);
  void RecordEvent(const InputEvent& event);
  void StopRecording();
  bool SaveDemo();  // true when the file was written

  // Playback (the main menu when idle).
  void StartDemos();
  void NextDemo(bool advance);
  void PlayDemo(const std::string& fileName);
  void LoadDemo();
  void Update();  // once per step, after the current screen has thought
  bool ProcessEvents(uint32_t elapsed);
  void DispatchEvent(const DemoEvent& event);

  bool Playing() const { return playing; }
  bool Recording() const { return recording; }

  InputHandlerTable inputHandlers;  // filled by the module's start-up
  EngineText demoList;
  int32_t currentDemo = -1;
  std::vector<DemoEvent> events;
  uint32_t nextEvent = 0;
  std::string demoFileName;
  std::string mapName;
  bool playing = false;
  bool recording = false;
  uint32_t startStep = 0;
  int32_t startX = 0;
  int32_t startY = 0;
};

// Made by the module's start-up after the other singletons, deleted first at shutdown;
// main thread only.
extern DemoManager* gDemoManager;

// The flags as everyone else reads them: false while there is no demo player.
bool DemoPlaying();
bool DemoRecording();

extern const char kDemoListFile[];       // "Data\demo\demolist.txt"
extern const char kDemoFolder[];         // "Data\Demo\", where the list's names are
extern const char kNewRecordingFile[];   // "Data\Demo\noname.dem"
