// The loader's log: one open, one line, one close, so the module's lines interleave.
#include "LoaderLog.h"

#include <cstdio>

#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/window.h"

std::string LoaderFolder() { return platform::ProgramFolder(); }

void ShowErrorBox(const std::string& text) {
  platform::ShowMessageBox(platform::GetActiveWindow(), text, "Application Error",
                           platform::mb::Topmost | platform::mb::IconWarning);
}

void Log(const std::string& text) {
  std::string path = LoaderFolder() + "log.txt";
  FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    ShowErrorBox(text);
    return;
  }
  // Text lines on disk end in CR LF, as the module's own lines do.
  std::fprintf(f, "%s\r\n", text.c_str());
  std::fclose(f);
}

void ResetLog(const std::string& name) { std::remove((LoaderFolder() + name).c_str()); }
