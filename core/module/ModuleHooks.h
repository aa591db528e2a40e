// Where subsystems that the module drives but doesn't own plug into the step and the frame.
#pragma once

#include "InputEvent.h"

// Each pointer stays null until its subsystem is built into the game and the
// module's start-up installs it; a null hook is simply skipped. Tests install
// their own to watch the order of things.
struct ModuleHooks {
  // One game step, after the input and the step counter, in this order.
  void (*steerByKeyboard)() = nullptr;     // held arrow keys move the ship
  void (*thinkAreas)() = nullptr;          // the UI manager thinks every visible area
  void (*thinkCurrentScreen)() = nullptr;  // the current screen's Think

  // Demo recording and playback.
  bool (*demoPlaying)() = nullptr;
  bool (*demoRecording)() = nullptr;
  void (*recordDemoEvent)(const InputEvent& event) = nullptr;
  void (*stopDemoRecording)() = nullptr;
  void (*nextDemo)(bool advance) = nullptr;
  void (*updateDemos)() = nullptr;         // last in the step: replays what is due

  // One frame, between erasing and flipping.
  void (*paintAreas)() = nullptr;          // every visible area and its callbacks
  bool (*consoleOpen)() = nullptr;         // the in-game console slides or shows: no fps

  // Start-up and shutdown of the game proper.
  void (*gameInit)() = nullptr;            // object kinds, screens, user classes
  void (*gameFree)() = nullptr;            // the screens go
};

extern ModuleHooks gModuleHooks;

inline bool DemoPlaying() { return gModuleHooks.demoPlaying && gModuleHooks.demoPlaying(); }
inline bool DemoRecording() { return gModuleHooks.demoRecording && gModuleHooks.demoRecording(); }
