// The one message queue that the loader and the module share.
#include "platform/messages.h"

#include <deque>
#include <mutex>

#include "common/window_backend.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace platform {
namespace {

// Guards gQueue. It is not recursive, so code holding it must not reach PostInput, HasQueued or
// ResetQueue, which lock it again.
std::mutex gQueueMutex;
std::deque<Message> gQueue;

// The pair 0, 0 means no filter; otherwise both ends are included. Quit gets no exemption from a
// filter.
bool Matches(const Message& m, uint32_t first, uint32_t last) {
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

}  // namespace

namespace detail {

void PostInput(const Message& m) {
  Message copy = m;
  // The time is stamped on posting, replacing whatever the caller's message held.
  copy.time = TickCount();
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gQueue.push_back(copy);
}

void PostInput(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam) {
  Message m;
  m.window = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  PostInput(m);
}

bool HasQueued(uint32_t window, uint32_t message) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  for (const Message& m : gQueue)
    if (m.window == window && m.message == message) return true;
  return false;
}

void ResetQueue() {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gQueue.clear();
}

}  // namespace detail

bool PeekMessage(Message* out, uint32_t first, uint32_t last, bool remove) {
  // Pumped before the lock is taken, since input posted from inside the pump goes through
  // PostInput and would deadlock.
  detail::Backend().Pump();
  bool found = false;
  Message m;
  {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    for (auto it = gQueue.begin(); it != gQueue.end(); ++it) {
      if (!Matches(*it, first, last)) continue;
      m = *it;
      if (remove) {
        // The iterator moves on to the following message, or to end(), which is where the check
        // below looks for the character. The second erase leaves it stale, which the break makes
        // harmless.
        it = gQueue.erase(it);
        // A key-down taken out by a filter that passes no characters takes its
        // character with it, as if it had never been translated.
        if (m.message == msg::KeyDown && (first || last) && !Matches(Message{0, msg::Char}, first, last) &&
            it != gQueue.end() && it->message == msg::Char && it->window == m.window)
          gQueue.erase(it);
      }
      found = true;
      break;
    }
  }
  if (!found) {
    detail::Backend().OnEmptyPeek();
    return false;
  }
  if (remove) detail::NoteMessageTaken(m);
  if (out) *out = m;
  return true;
}

// Messages leave strictly in queue order, so Quit returns 0 only once everything posted before it
// has been taken.
int GetMessage(Message* out) {
  for (;;) {
    detail::Backend().Pump();
    {
      std::lock_guard<std::mutex> lock(gQueueMutex);
      if (!gQueue.empty()) {
        Message m = gQueue.front();
        gQueue.pop_front();
        if (out) *out = m;
        detail::NoteMessageTaken(m);
        return m.message == msg::Quit ? 0 : 1;
      }
    }
    if (!detail::Backend().WaitForInput()) {
      // When the wait reports no input, the caller gets a blank message and 1, so its loop keeps
      // turning instead of ending as it would on Quit.
      if (out) *out = Message{};
      return 1;
    }
  }
}

void TranslateMessage(const Message&) {}

int32_t DispatchMessage(const Message& m) {
  if (m.window == 0) return 0;
  return SendMessage(m.window, m.message, m.wParam, m.lParam);
}

bool PostMessage(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam) {
  if (window != 0 && !IsWindow(window)) return false;
  detail::PostInput(window, message, wParam, lParam);
  return true;
}

int32_t SendMessage(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam) {
  // The handler is called from this local state with no queue lock held, so it may post or send
  // messages itself. An unknown window or one without a handler yields 0.
  detail::WindowState w;
  if (!detail::FindWindow(window, &w) || !w.proc) return 0;
  return w.proc(window, message, wParam, lParam);
}

void PostQuitMessage(int code) {
  Message m;
  m.message = msg::Quit;
  m.wParam = static_cast<uint32_t>(code);
  detail::PostInput(m);
}

}  // namespace platform
