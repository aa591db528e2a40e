// The program's entry: the command line, rejoined, names the game module.
#include <string>

#include "WinMain.h"

int main(int argc, char** argv) {
  // The whole command line after the program's own name, as one string.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return WinMain(commandLine);
}
