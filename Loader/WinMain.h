// The loader's start and end.
#pragma once

#include <string>

// Runs the whole program for COMMANDLINE (the module's file name, or empty);
// returns the exit code.
int WinMain(const std::string& commandLine);

// Every start-up step up to and including loading the module; true when it is up.
bool InitApplication(const std::string& commandLine);

// The shutdown after the main loop.
void FreeApplication();
