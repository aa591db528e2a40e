// What the headless backend showed and did, kept for tests and written to a file for runs.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <vector>

#include "headless/headless_state.h"
#include "platform/headless.h"
#include "platform/msgbox.h"

namespace platform {
namespace headless {
namespace {

// Keeps the text lines of what the backend did, the message boxes it showed and the queue of
// scripted answers, all behind one mutex. A box first takes its answer from NextAnswer and then
// goes to NoteMessageBox, which stores it and writes a line through Record. Record locks the mutex
// itself and the mutex is not recursive, so code that holds it must not call Record.
struct RecordState {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::vector<ShownMessageBox> boxes;
  std::deque<int> answers;
  bool envAnswersLoaded = false;
};

RecordState& R() {
  static RecordState* r = new RecordState;
  return *r;
}

// Takes no lock itself: NextAnswer calls it with the mutex held. Parsing stops at the first item
// that is not a number, so "1, 0x6" queues 1 and 6, while "1,x,3" queues just 1.
void LoadEnvAnswers() {
  if (R().envAnswersLoaded) return;
  R().envAnswersLoaded = true;
  const char* env = std::getenv("PLINKAR_MSGBOX_ANSWERS");
  if (!env) return;
  const char* p = env;
  while (*p) {
    char* end = nullptr;
    long v = std::strtol(p, &end, 0);
    if (end == p) break;
    R().answers.push_back(static_cast<int>(v));
    p = end;
    while (*p == ',' || *p == ' ') ++p;
  }
}

}  // namespace

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '"' || c == '\\') { out += '\\'; out += c; }
    else out += c;
  }
  return out + "\"";
}

void Record(const std::string& line) {
  std::lock_guard<std::mutex> lock(R().mutex);
  R().lines.push_back(line);
  if (const char* file = std::getenv("PLINKAR_HEADLESS_RECORD"); file && *file) {
    // Opened and closed for each line, so lines already written survive if the process dies. The
    // held mutex keeps the file in the same order as the vector.
    if (FILE* f = std::fopen(file, "a")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  }
}

int NextAnswer(uint32_t flags) {
  std::lock_guard<std::mutex> lock(R().mutex);
  // The environment is read at the first box, so its answers queue behind those pushed before it.
  LoadEnvAnswers();
  if (!R().answers.empty()) {
    int a = R().answers.front();
    R().answers.pop_front();
    return a;
  }
  return DefaultAnswer(flags);
}

void NoteMessageBox(uint32_t owner, const std::string& text, const std::string& caption, uint32_t flags,
                    int answer) {
  {
    std::lock_guard<std::mutex> lock(R().mutex);
    R().boxes.push_back(ShownMessageBox{owner, text, caption, flags, answer});
  }
  char head[96];
  std::snprintf(head, sizeof head, "messagebox owner=%u flags=0x%x", owner, flags);
  Record(std::string(head) + " caption=" + Quote(caption) + " text=" + Quote(text) +
         " answer=" + std::to_string(answer));
}

void ResetRecord() {
  std::lock_guard<std::mutex> lock(R().mutex);
  R().lines.clear();
  R().boxes.clear();
  R().answers.clear();
  R().envAnswersLoaded = true;  // tests script their answers themselves
}

}  // namespace headless

std::vector<std::string> HeadlessRecord() {
  std::lock_guard<std::mutex> lock(headless::R().mutex);
  return headless::R().lines;
}

// Scripted answers stay queued here; ResetRecord drops them too.
void ClearHeadlessRecord() {
  std::lock_guard<std::mutex> lock(headless::R().mutex);
  headless::R().lines.clear();
  headless::R().boxes.clear();
}

std::vector<ShownMessageBox> HeadlessMessageBoxes() {
  std::lock_guard<std::mutex> lock(headless::R().mutex);
  return headless::R().boxes;
}

void PushMessageBoxAnswer(int answer) {
  std::lock_guard<std::mutex> lock(headless::R().mutex);
  headless::R().answers.push_back(answer);
}

}  // namespace platform
