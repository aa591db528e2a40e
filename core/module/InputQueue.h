// The input waiting for the next game step, in arrival order.
#pragma once

#include <cstddef>
#include <vector>

#include "InputEvent.h"

// Handlers may append while the queue is being drained (the Up key queues a wheel
// turn), so events are read back by index and by value, never by reference.
class InputQueue {
 public:
  void Append(const InputEvent& event) { events_.push_back(event); }
  size_t Size() const { return events_.size(); }
  InputEvent At(size_t index) const { return events_[index]; }
  void Clear() { events_.clear(); }

 private:
  std::vector<InputEvent> events_;
};

// Lives as long as the module; the input entry points append, the game step drains.
extern InputQueue gInputQueue;
