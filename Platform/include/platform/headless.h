// The headless backend's controls: scripted input and answers, and a record of
// what was shown. Tests use these directly; whole runs use the environment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// One line per thing shown or done: message boxes and window operations, e.g.
//   messagebox flags=0x40030 caption="Application Error" text="Failed to load module." answer=1
//   create window=1 class="Plinkar2_Loader" title="Plinkar 2" rect=460,369,105,30 style=0x80000000 exstyle=0x8
//   show window=1 command=5
// With PLINKAR_HEADLESS_RECORD set, each line is also appended to that file.
std::vector<std::string> HeadlessRecord();
void ClearHeadlessRecord();

struct ShownMessageBox {
  uint32_t owner = 0;
  std::string text;
  std::string caption;
  uint32_t flags = 0;
  int answer = 0;
};
std::vector<ShownMessageBox> HeadlessMessageBoxes();

// The next message box takes this answer (answers are used in order).
void PushMessageBoxAnswer(int answer);

// Input script: one entry per line, "<time> <command> <arguments>", where time is
// the virtual clock in ms at which the entry's messages are queued (numbers may be
// decimal or 0x hex; '#' starts a comment). The messages go to the active window.
//   keydown VK [CHAR]   key down (Alt held makes it a system key), then CHAR if given
//   keyup VK            syskeydown VK, syskeyup VK, char CODE
//   key VK              key down, its character (CharForKey) if it makes one, key up
//   type TEXT           "key" for every character of TEXT (the rest of the line)
//   mousemove X Y       lbuttondown X Y, lbuttonup X Y, lbuttondblclk X Y,
//                       rbuttondown X Y, rbuttonup X Y, rbuttondblclk X Y
//   wheel X Y DELTA     X, Y in screen pixels; DELTA 120 per notch
//   ncmousemove X Y     over the frame
//   leave               the pointer leaves (one MouseLeave when it was asked for)
//   activate 0|1        the window loses or gets the keyboard
//   close               the window is asked to close
//   quit                Quit
//   msg NUMBER WPARAM LPARAM   anything else
// Untimed lines: "answer N" queues a message-box answer.
// PLINKAR_INPUT_SCRIPT names a script file that is loaded at the first look at
// the queue. Returns false (and loads nothing) when a line is bad; ERROR tells which.
bool LoadInputScript(const std::string& text, std::string* error = nullptr);
bool LoadInputScriptFile(const std::string& path, std::string* error = nullptr);
// Entries not yet queued.
size_t PendingScriptEntries();

// The desktop the headless backend pretends to have (1024 x 768 by default, or
// PLINKAR_SCREEN="WxH").
void SetHeadlessScreen(int width, int height);

// Window system failures for tests: the next CreateWindow fails
// (PLINKAR_HEADLESS_FAIL=window: every one, for whole runs).
void FailNextCreateWindow();

// Forgets windows, classes, queue, script, answers, record and key state (tests only).
void ResetHeadless();

}  // namespace platform

#pragma GCC visibility pop
