// The headless input script: timed lines that become window messages.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "common/window_backend.h"
#include "headless/headless_state.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/messages.h"

namespace platform {
namespace headless {
namespace {

// Turns script text into a time-ordered queue of entries and plays them back as key states,
// pointer positions and posted messages. Loading parses the whole text first and then merges it
// into the queue; RunDueScript later takes out the entries that are due and hands them to Execute,
// which looks up the input window at that moment. The queue, the read position and the pointer
// share one non-recursive mutex, so it must be free while an entry executes, because mouse
// commands lock it again to move the pointer.
struct Entry {
  uint32_t time = 0;
  std::string command;
  std::vector<long> args;
  std::string text;  // "type"
};

struct ScriptState {
  std::mutex mutex;
  std::vector<Entry> entries;  // sorted by time, stable
  // Index of the first entry not yet run. Entries before it stay in the vector, and it never
  // exceeds the size, which PendingScriptEntries relies on for its subtraction.
  size_t next = 0;
  bool envLoaded = false;
  int pointerX = 0, pointerY = 0;
};

// Made on first use and never freed, so it stays usable while static objects are being destroyed.
ScriptState& S() {
  static ScriptState* s = new ScriptState;
  return *s;
}

struct CommandShape {
  const char* name;
  int minArgs;
  int maxArgs;
};

// Argument counts that Parse enforces. A new command needs a row here and a branch in Execute:
// without the row the script is rejected, without the branch the entry does nothing. "type" has
// zero counts because its text is not split into arguments.
const CommandShape kCommands[] = {
    {"keydown", 1, 2}, {"keyup", 1, 1}, {"syskeydown", 1, 1}, {"syskeyup", 1, 1}, {"char", 1, 1},
    {"key", 1, 1}, {"type", 0, 0}, {"mousemove", 2, 2}, {"lbuttondown", 2, 2}, {"lbuttonup", 2, 2},
    {"lbuttondblclk", 2, 2}, {"rbuttondown", 2, 2}, {"rbuttonup", 2, 2}, {"rbuttondblclk", 2, 2},
    {"wheel", 3, 3}, {"ncmousemove", 2, 2}, {"leave", 0, 0}, {"activate", 1, 1}, {"close", 0, 0},
    {"quit", 0, 0}, {"msg", 3, 3},
};

const CommandShape* FindCommand(const std::string& name) {
  for (const CommandShape& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

// Base 0 lets strtol accept decimal, 0x hex and octal with a leading 0: "0x10" gives 16 and "010"
// gives 8. The whole word must be used up, so "12a" fails, though *v has been written by then.
bool ParseNumber(const std::string& s, long* v) {
  if (s.empty()) return false;
  char* end = nullptr;
  *v = std::strtol(s.c_str(), &end, 0);
  return end && *end == '\0';
}

// Without a target window the message is dropped, but key and button states set by the caller
// before this remain changed.
void Post(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam) {
  if (window != 0) detail::PostInput(window, message, wParam, lParam);
}

// Reads the current key states, so a button's own state must be updated before this is called;
// that way a press carries its own bit and a release does not.
uint32_t MouseFlags() {
  uint32_t f = 0;
  if (detail::AsyncKeyDown(key::LButton)) f |= mk::LButton;
  if (detail::AsyncKeyDown(key::RButton)) f |= mk::RButton;
  if (detail::AsyncKeyDown(key::Shift)) f |= mk::Shift;
  if (detail::AsyncKeyDown(key::Control)) f |= mk::Control;
  return f;
}

// The state is set before Alt is tested, so pressing Alt itself already counts as a system key.
// System keys post no Char, and neither does a CH of 0.
void KeyDown(uint32_t w, int vk, int ch) {
  detail::SetAsyncKey(vk, true);
  bool sys = detail::AsyncKeyDown(key::Alt) || vk == key::F10;
  Post(w, sys ? msg::SysKeyDown : msg::KeyDown, static_cast<uint32_t>(vk), 1);
  if (!sys && ch) Post(w, msg::Char, static_cast<uint32_t>(ch), 1);
}

void KeyUp(uint32_t w, int vk) {
  // Tested before the state is cleared, and Alt is also named outright, so releasing Alt is a
  // system key even if it was not marked as down.
  bool sys = detail::AsyncKeyDown(key::Alt) || vk == key::F10 || vk == key::Alt;
  detail::SetAsyncKey(vk, false);
  Post(w, sys ? msg::SysKeyUp : msg::KeyUp, static_cast<uint32_t>(vk), static_cast<int32_t>(0xC0000001u));
}

// Finds the key that yields C, trying unshifted keys before shifted ones. Letters skip the search:
// 'a' is 97 and gives key 65, and 'A' gives the same key with *shift set. Returns 0 when no key
// fits, and "type" then skips the character.
int VkForChar(char c, bool* shift) {
  *shift = false;
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 'A' && c <= 'Z') { *shift = true; return c; }
  for (int vk = 1; vk < 256; ++vk) {
    if (CharForKey(vk, false) == c) return vk;
  }
  for (int vk = 1; vk < 256; ++vk) {
    if (CharForKey(vk, true) == c) { *shift = true; return vk; }
  }
  return 0;
}

void Key(uint32_t w, int vk, bool shift) {
  if (shift) KeyDown(w, key::Shift, 0);
  // A Shift held down by an earlier command also counts when the character is chosen, even if
  // SHIFT is false.
  KeyDown(w, vk, CharForKey(vk, shift || detail::AsyncKeyDown(key::Shift)));
  KeyUp(w, vk);
  if (shift) KeyUp(w, key::Shift);
}

// X and Y are client coordinates except for ncmousemove, whose values are taken as screen
// coordinates already. The message carries them as given, while the stored pointer is in screen
// pixels.
void Mouse(uint32_t message, long x, long y) {
  uint32_t w = detail::InputWindow();
  int vkButton = 0;
  bool down = false;
  switch (message) {
    case msg::LButtonDown: case msg::LButtonDblClk: vkButton = key::LButton; down = true; break;
    case msg::LButtonUp: vkButton = key::LButton; break;
    case msg::RButtonDown: case msg::RButtonDblClk: vkButton = key::RButton; down = true; break;
    case msg::RButtonUp: vkButton = key::RButton; break;
    default: break;
  }
  if (vkButton) detail::SetAsyncKey(vkButton, down);
  int sx = static_cast<int>(x), sy = static_cast<int>(y);
  if (message != msg::NcMouseMove) ClientToScreen(w, &sx, &sy);
  SetPointer(sx, sy);
  Post(w, message, MouseFlags(), MakePointParam(static_cast<int>(x), static_cast<int>(y)));
}

void Execute(const Entry& e) {
  uint32_t w = detail::InputWindow();
  const std::string& c = e.command;
  // Arguments left out read as 0, so "keydown 65" passes no character and posts no Char.
  auto a = [&](size_t i) { return i < e.args.size() ? e.args[i] : 0L; };
  if (c == "keydown") KeyDown(w, static_cast<int>(a(0)), static_cast<int>(a(1)));
  else if (c == "keyup") KeyUp(w, static_cast<int>(a(0)));
  else if (c == "syskeydown") {
    // Posts the system message whatever the state of Alt, unlike "keydown", which chooses by it.
    detail::SetAsyncKey(static_cast<int>(a(0)), true);
    Post(w, msg::SysKeyDown, static_cast<uint32_t>(a(0)), 1);
  } else if (c == "syskeyup") {
    detail::SetAsyncKey(static_cast<int>(a(0)), false);
    Post(w, msg::SysKeyUp, static_cast<uint32_t>(a(0)), static_cast<int32_t>(0xC0000001u));
  } else if (c == "char") Post(w, msg::Char, static_cast<uint32_t>(a(0)), 1);
  else if (c == "key") Key(w, static_cast<int>(a(0)), false);
  else if (c == "type") {
    for (char ch : e.text) {
      bool shift = false;
      int vk = VkForChar(ch, &shift);
      if (vk) Key(w, vk, shift);
    }
  } else if (c == "mousemove") Mouse(msg::MouseMove, a(0), a(1));
  else if (c == "lbuttondown") Mouse(msg::LButtonDown, a(0), a(1));
  else if (c == "lbuttonup") Mouse(msg::LButtonUp, a(0), a(1));
  else if (c == "lbuttondblclk") Mouse(msg::LButtonDblClk, a(0), a(1));
  else if (c == "rbuttondown") Mouse(msg::RButtonDown, a(0), a(1));
  else if (c == "rbuttonup") Mouse(msg::RButtonUp, a(0), a(1));
  else if (c == "rbuttondblclk") Mouse(msg::RButtonDblClk, a(0), a(1));
  else if (c == "ncmousemove") Mouse(msg::NcMouseMove, a(0), a(1));
  else if (c == "wheel") {
    SetPointer(static_cast<int>(a(0)), static_cast<int>(a(1)));
    // The wheel delta goes into the high word as 16 bits: -120 becomes 0xFF88, giving 0xFF880000
    // before the flags are added. The position is used as screen coordinates, without conversion.
    uint32_t wp = (static_cast<uint32_t>(a(2) & 0xFFFF) << 16) | MouseFlags();
    Post(w, msg::MouseWheel, wp, MakePointParam(static_cast<int>(a(0)), static_cast<int>(a(1))));
  } else if (c == "leave") detail::PointerLeft(w);
  else if (c == "activate") detail::SetFocusState(w ? w : detail::FirstWindow(), a(0) != 0);
  else if (c == "close") Post(w, msg::Close, 0, 0);
  else if (c == "quit") PostQuitMessage(0);
  else if (c == "msg") Post(w, static_cast<uint32_t>(a(0)), static_cast<uint32_t>(a(1)), static_cast<int32_t>(a(2)));
}

// Stops at the first bad line and names it in ERROR, which may be null. ENTRIES and ANSWERS may
// hold earlier lines by then, so callers must discard them on failure.
bool Parse(const std::string& text, std::vector<Entry>* entries, std::vector<int>* answers, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so error messages give the real line in
    // the text.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t hash = line.find('#');
    std::string body = line.substr(0, hash);
    std::istringstream words(body);
    std::string first;
    if (!(words >> first)) continue;
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    long v;
    if (first == "answer") {
      std::string n;
      if (!(words >> n) || !ParseNumber(n, &v)) return fail("answer needs a number");
      answers->push_back(static_cast<int>(v));
      continue;
    }
    if (!ParseNumber(first, &v) || v < 0) return fail("expected a time");
    Entry e;
    e.time = static_cast<uint32_t>(v);
    if (!(words >> e.command)) return fail("expected a command");
    const CommandShape* shape = FindCommand(e.command);
    if (!shape) return fail("unknown command " + e.command);
    if (e.command == "type") {
      std::string rest;
      std::getline(words, rest);
      size_t start = rest.find_first_not_of(' ');
      e.text = start == std::string::npos ? "" : rest.substr(start);
      // Comments can't hold '#' inside typed text, so take the raw line's rest.
      size_t at = line.find("type");
      if (at != std::string::npos) {
        // For "5 type a # b" the text is "a # b". Leading spaces are dropped and trailing ones
        // kept.
        std::string raw = line.substr(at + 4);
        size_t s = raw.find_first_not_of(' ');
        e.text = s == std::string::npos ? "" : raw.substr(s);
      }
    } else {
      std::string word;
      while (words >> word) {
        if (!ParseNumber(word, &v)) return fail("bad number " + word);
        e.args.push_back(v);
      }
      if (static_cast<int>(e.args.size()) < shape->minArgs || static_cast<int>(e.args.size()) > shape->maxArgs)
        return fail("wrong number of arguments for " + e.command);
    }
    entries->push_back(e);
  }
  return true;
}

}  // namespace

void RunDueScript(uint32_t now) {
  for (;;) {
    Entry e;
    {
      std::lock_guard<std::mutex> lock(S().mutex);
      if (S().next >= S().entries.size() || S().entries[S().next].time > now) return;
      // Copied out and stepped past under the lock, then executed after it is released. Holding
      // the lock would deadlock in SetPointer.
      e = S().entries[S().next++];
    }
    Execute(e);
  }
}

// The time may already have passed; nothing is taken from the queue.
bool NextScriptTime(uint32_t* time) {
  std::lock_guard<std::mutex> lock(S().mutex);
  if (S().next >= S().entries.size()) return false;
  *time = S().entries[S().next].time;
  return true;
}

void LoadScriptFromEnvironmentOnce() {
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    if (S().envLoaded) return;
    // Set before loading, so a script that fails to load is reported once and not tried again. The
    // lock ends here because LoadInputScript takes it.
    S().envLoaded = true;
  }
  const char* file = std::getenv("PLINKAR_INPUT_SCRIPT");
  if (!file || !*file) return;
  std::string error;
  if (!LoadInputScriptFile(file, &error)) std::fprintf(stderr, "input script %s: %s\n", file, error.c_str());
}

void ResetScript() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().entries.clear();
  S().next = 0;
  S().envLoaded = true;  // tests load their scripts themselves
  S().pointerX = S().pointerY = 0;
}

void SetPointer(int x, int y) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().pointerX = x;
  S().pointerY = y;
}

void GetPointer(int* x, int* y) {
  std::lock_guard<std::mutex> lock(S().mutex);
  if (x) *x = S().pointerX;
  if (y) *y = S().pointerY;
}

}  // namespace headless

bool LoadInputScript(const std::string& text, std::string* error) {
  std::vector<headless::Entry> entries;
  std::vector<int> answers;
  // Parsing into local vectors makes loading all or nothing: a bad line leaves both the queue and
  // the answers untouched.
  if (!headless::Parse(text, &entries, &answers, error)) return false;
  for (int a : answers) PushMessageBoxAnswer(a);
  std::lock_guard<std::mutex> lock(headless::S().mutex);
  auto& all = headless::S().entries;
  // Entries already queued stay; the new ones join the rest in time order.
  std::vector<headless::Entry> rest(all.begin() + static_cast<long>(headless::S().next), all.end());
  // Only the part not yet run is cut off and sorted again, so the read position stays valid.
  all.erase(all.begin() + static_cast<long>(headless::S().next), all.end());
  rest.insert(rest.end(), entries.begin(), entries.end());
  // Stability keeps older entries first at equal times: with 50 and 100 waiting, adding 50 and 70
  // gives old 50, new 50, 70, 100.
  std::stable_sort(rest.begin(), rest.end(),
                   [](const headless::Entry& a, const headless::Entry& b) { return a.time < b.time; });
  all.insert(all.end(), rest.begin(), rest.end());
  return true;
}

bool LoadInputScriptFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "can't open " + path;
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return LoadInputScript(ss.str(), error);
}

size_t PendingScriptEntries() {
  std::lock_guard<std::mutex> lock(headless::S().mutex);
  return headless::S().entries.size() - headless::S().next;
}

}  // namespace platform
