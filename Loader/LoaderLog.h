// The loader's share of "log.txt" in its own folder.
#pragma once

#include <string>

// The loader's folder, ending in a separator.
std::string LoaderFolder();

// Appends TEXT and a line end to the loader's "log.txt"; when the file can't be
// opened, shows TEXT in a message box instead.
void Log(const std::string& text);

// Deletes NAME in the loader's folder; a failure is ignored.
void ResetLog(const std::string& name);

// The loader's message box: caption "Application Error", topmost, warning icon,
// owned by the active window.
void ShowErrorBox(const std::string& text);
