// Runs the built program as a child process in a throw-away program folder.
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace e2e {

// Fills the fresh folder that Run later starts the program from. Any of the three binaries missing
// from the dist folder makes copy_file throw, so the test fails here, while a missing Data folder
// is accepted.
ProgramRun::ProgramRun() {
  const fs::path dist = testsupport::DistDir();
  for (const char* name : {"plinkar2", "Game.so", "libplatform.so"})
    fs::copy_file(dist / name, fs::path(Folder()) / name, fs::copy_options::overwrite_existing);
  if (fs::exists(dist / "Data"))
    fs::copy(dist / "Data", fs::path(Folder()) / "Data", fs::copy_options::recursive);
}

// May be called again on one object: files an earlier run saved stay in the folder, so a second
// start finds them.
int ProgramRun::Run(const std::string& argument, const std::string& script, const std::string& answers,
                    int timeoutMs) {
  WriteFile("input.script", script);
  const std::string program = Folder() + "plinkar2";
  const std::string outputFile = Folder() + "output.txt";
  const std::string runtimeDir = Folder() + "runtime";
  fs::create_directories(runtimeDir);

  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    // Set after the fork, so the test process keeps its own environment.
    setenv("PLINKAR_BACKEND", "headless", 1);
    setenv("PLINKAR_INPUT_SCRIPT", (Folder() + "input.script").c_str(), 1);
    setenv("PLINKAR_MSGBOX_ANSWERS", answers.c_str(), 1);
    setenv("PLINKAR_RUNTIME_DIR", runtimeDir.c_str(), 1);
    setenv("PLINKAR_HEADLESS_RECORD", (Folder() + "record.txt").c_str(), 1);
    if (chdir("/") != 0) _exit(126);  // the program must not rely on the current folder
    if (argument.empty())
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    else
      execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl failed. _exit skips the exit handlers and buffered output the child
    // copied from the test process.
    _exit(127);
  }
  if (pid < 0) return -1;

  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // WNOHANG makes waitpid return 0 while the child still runs, which leaves room to check the
  // deadline between polls.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child, so no zombie stays and its output is complete before it is read.
      waitpid(pid, &status, 0);
      output_ = testsupport::ReadFile(outputFile);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  output_ = testsupport::ReadFile(outputFile);
  // A child ended by a signal has no exit code and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ProgramRun::Lines(const std::string& name) const {
  if (!Exists(name)) return {};
  return testsupport::SplitLines(ReadFile(name));
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

std::string Click(int t, int x, int y) {
  const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  // Click(8000, 700, 372) moves at 8000, presses at 8100 and releases at 8150.
  return std::to_string(t) + " mousemove" + at + std::to_string(t + 100) + " lbuttondown" + at +
         std::to_string(t + 150) + " lbuttonup" + at;
}

}  // namespace e2e
