// The console: runs command lines and scripts, calls the registered script functions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class EngineText;

class GameConsole {
 public:
  GameConsole();
  ~GameConsole();
  GameConsole(const GameConsole&) = delete;
  GameConsole& operator=(const GameConsole&) = delete;

  // Runs one line; every result or error is a line of the log.
  void Execute(const std::string& line);
  // Runs the lines of a script with its loops; the creation test may drop lines.
  void RunScript(EngineText& script);
  // Runs "exec autoexec.con" the first time only.
  void RunAutoexec();
  // "!(name)" becomes the value of the global variable name.
  std::string ExpandArgument(const std::string& argument) const;

  EngineText& Recorder() { return *recorder_; }
  bool AutoexecDone() const { return autoexecDone_; }
  // The line last entered in the in-game console panel, kept for recall.
  std::string lastCommand;

  // What "exit" and "quit" do; by default the close request to the main window,
  // which start-up names here (nothing happens while there is none).
  static void SetQuitHandler(void (*handler)());
  static void SetQuitWindow(uint32_t window);

  // Scripts that run scripts are cut off at this depth, and one top-level run
  // executes at most this many lines (the lines every exec reads count too) and
  // reads at most this many script files, so a script can neither exhaust the
  // stack nor freeze the game.
  static constexpr int kMaxDepth = 32;
  static constexpr long kMaxLinesPerRun = 200000;
  static constexpr long kMaxExecsPerRun = 2000;

 private:
  bool Enter();
  void Leave();
  bool OverBudget();
  void RunMp3Command(const std::string& line);
  void CallFunctionLine(const std::string& line);
  std::string Word(const std::string& line, unsigned n) const;

  std::unique_ptr<EngineText> recorder_;
  bool autoexecDone_ = false;
  int depth_ = 0;
  long linesThisRun_ = 0;
  long execsThisRun_ = 0;
  bool budgetReported_ = false;
};
