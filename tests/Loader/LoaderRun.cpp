// Running the loader as a program of its own, and reading what it left behind.
#include "LoaderRun.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace {

// Treats the separator as the end of a line, so "a\r\nb\r\n" gives a and b with no empty entry
// after them. An unfinished last line is kept, and empty text gives no lines.
std::vector<std::string> Split(const std::string& text, const std::string& end) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = text.find(end, pos);
    if (e == std::string::npos) {
      out.push_back(text.substr(pos));
      break;
    }
    out.push_back(text.substr(pos, e - pos));
    pos = e + end.size();
  }
  return out;
}

}  // namespace

LoaderRun::LoaderRun() {
  std::string dist = testsupport::DistDir() + "/";
  // A copy, not a link: the program's folder is where its file really is.
  testsupport::WriteFile(Folder() + "plinkar2", testsupport::ReadFile(dist + "plinkar2"));
  chmod((Folder() + "plinkar2").c_str(), 0755);
  symlink((dist + "libplatform.so").c_str(), (Folder() + "libplatform.so").c_str());
  // These are only defaults held in the map: Start hands them to the child, so a test can still
  // replace them with Env before that.
  env_["PLINKAR_BACKEND"] = "headless";
  env_["PLINKAR_RUNTIME_DIR"] = Folder();
  env_["PLINKAR_HEADLESS_RECORD"] = Folder() + "record.txt";
  env_["PLINKAR_INPUT_SCRIPT"] = Folder() + "input.txt";
  // A script that ends the run in any case, unless a test says otherwise.
  Script("60000 close\n");
}

void LoaderRun::AddModule(const std::string& module, const std::string& as) {
  testsupport::WriteFile(Folder() + as,
                         testsupport::ReadFile(std::string(LOADER_TEST_MODULE_DIR) + "/" + module + ".so"));
}

void LoaderRun::Script(const std::string& text) { testsupport::WriteFile(Folder() + "input.txt", text); }

// The child sets up its own environment and folder, then becomes the loader. Exit code 126 means
// the folder couldn't be entered, 127 that the program couldn't be executed.
pid_t LoaderRun::Start(const std::vector<std::string>& args) {
  std::string program = Folder() + "plinkar2";
  pid_t pid = fork();
  if (pid == 0) {
    // Set after the fork, so the test process keeps its own environment.
    for (const auto& [name, value] : env_) setenv(name.c_str(), value.c_str(), 1);
    unsetenv("DISPLAY");
    if (chdir(Folder().c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// Polls every 5 ms, counting only the sleeps, so the limit is approximate: 30000 ms is 6000
// sleeps. Past it the child is killed and reaped, and the files it wrote are still collected.
LoaderResult LoaderRun::Wait(pid_t pid, int timeoutMs) {
  int status = 0;
  for (int waited = 0;; waited += 5) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (waited >= timeoutMs) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return Collect(-1);
    }
    usleep(5000);
  }
  // A death by signal is reported as a shell does it: SIGKILL, 9, becomes 137.
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return Collect(code);
}

LoaderResult LoaderRun::Run(const std::vector<std::string>& args, int timeoutMs) {
  return Wait(Start(args), timeoutMs);
}

// Reads the files as they stand at this moment, so a test can also call it with a made-up code
// while the loader still runs.
LoaderResult LoaderRun::Collect(int exitCode) const {
  LoaderResult r;
  r.exitCode = exitCode;
  r.logBytes = testsupport::ReadFile(Folder() + "log.txt");
  r.log = Split(r.logBytes, "\r\n");
  r.record = Split(testsupport::ReadFile(Folder() + "record.txt"), "\n");
  return r;
}

std::vector<std::string> Lines(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
  return out;
}

bool InOrder(const std::vector<std::string>& haystack, const std::vector<std::string>& needles) {
  // -1 means that no needle was missing.
  return testsupport::FirstMissingInOrder(haystack, needles) == -1;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}
