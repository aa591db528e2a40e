// Helpers for the game's suites: a screen that stands in for another, and the game started on the built data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Screen.h"
#include "TestSupport.h"

namespace testsupport {

// Stands where another screen (the main menu, the next screen) would: it only notes that it
// is shown.
class StandInScreen : public Screen {
 public:
  void Create() override {}
  void Arrange() override {}
  void Show() override { active = true; }
  void Hide() override { active = false; }
  void Think() override {}
};

// The game started headless, as the program starts it, on a copy of the built data set in
// FOLDER with the settings CONFIG (the lines of "game.cfg"), on the virtual clock; shut down,
// with the headless state reset, by the destructor.
class BuiltGame {
 public:
  BuiltGame(const TempProgramFolder& folder, const std::string& config);
  ~BuiltGame();
  BuiltGame(const BuiltGame&) = delete;
  BuiltGame& operator=(const BuiltGame&) = delete;
  uint32_t Window() const { return window_->Id(); }

 private:
  std::unique_ptr<HeadlessWindow> window_;
};

}  // namespace testsupport
