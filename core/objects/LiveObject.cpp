// The register of live objects by serial number.
#include "LiveObject.h"

#include <unordered_map>

namespace {
std::unordered_map<uint64_t, LiveObject*>& Register() {
  // Never destroyed: objects may outlive the statics at the end of the program.
  static auto* live = new std::unordered_map<uint64_t, LiveObject*>();
  return *live;
}
uint64_t gNextSerial = 0;
}  // namespace

LiveObject::LiveObject() : serial_(++gNextSerial) { Register().emplace(serial_, this); }

LiveObject::~LiveObject() { Register().erase(serial_); }

LiveObject* LiveObject::Find(uint64_t serial) {
  auto it = Register().find(serial);
  return it == Register().end() ? nullptr : it->second;
}
